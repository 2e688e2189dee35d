#pragma once

#include <QLayout>
#include <vector>

namespace vossel {

// Lays its items out left to right at their natural sizes, wrapping onto a new line when
// the width runs out; spacing both ways.
class SidebarFlowLayout : public QLayout
{
public:
    explicit SidebarFlowLayout(QWidget *parent = nullptr, double spacing = 5);
    ~SidebarFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    std::vector<QLayoutItem *> m_items;
    int m_gap;
};

} // namespace vossel
