#pragma once

#include "VosselCore/Note/SidebarTagOrdering.h"
#include "vossel/App/AppModelLists.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QScrollArea;
class QLabel;

namespace vossel {

class SidebarFlowLayout;
class VosselTagChip;

// What the tag list shows; it rebuilds only when this changes.
struct SidebarTagListInputs
{
    SidebarTagList list;
    std::map<QString, int> counts;
    std::optional<QString> selectedTag;
    SidebarTagScope scope = SidebarTagScope::canvas;
    friend bool operator==(const SidebarTagListInputs &, const SidebarTagListInputs &) = default;
};

// The sidebar's tag chips, pinned ones first, each with its memo count, in a list at most
// 240 points high (shorter content makes it shorter, longer content scrolls). With no tags
// it says why, in words that depend on the scope.
class SidebarTagListView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maximumHeight = 240;

    explicit SidebarTagListView(QWidget *parent = nullptr);

    void setInputs(SidebarTagListInputs inputs);
    const SidebarTagListInputs &inputs() const { return m_inputs; }
    int rebuildCount() const { return m_rebuilds; }
    std::function<void(const QString &label)> onSelectTag;

    // "#L · 메모 C개", or for a group "#L · 태그 N개 · 메모 C개".
    static QString description(const SidebarTagEntry &entry, int count);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    int contentHeight(int width) const;

    SidebarTagListInputs m_inputs;
    bool m_built = false;
    int m_rebuilds = 0;
    QScrollArea *m_scroll;
    QWidget *m_content;
    SidebarFlowLayout *m_flow;
    QWidget *m_empty;
    QLabel *m_emptyFirst;
    QLabel *m_emptySecond;
};

} // namespace vossel
