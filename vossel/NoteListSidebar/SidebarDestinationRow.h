#pragma once

#include <QAbstractButton>

namespace vossel {

// A full-width destination button: symbol, title, a number at the trailing end; filled
// with the accent colour while its destination is the current one.
class SidebarDestinationRow : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;

    SidebarDestinationRow(QString title, QString systemImage, QWidget *parent = nullptr);

    void setSystemImage(const QString &name);
    void setCount(qint64 count);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isHovering() const { return m_hovering; }
    qint64 count() const { return m_count; }
    QString systemImage() const { return m_systemImage; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_systemImage;
    qint64 m_count = 0;
    bool m_selected = false;
    bool m_hovering = false;
};

} // namespace vossel
