#pragma once

#include "vossel/App/ModelCalendar.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/SidebarMemoRow.h"
#include "vossel/NoteListSidebar/SidebarMemoSections.h"

#include <QAbstractScrollArea>
#include <QTextLayout>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace vossel {

class SidebarScrollActivity;

// What the memo list shows; the list rebuilds only when this changes.
struct SidebarMemoListInputs
{
    std::vector<SidebarMemoRow> rows;
    bool isSearching = false;
    std::optional<QUuid> linkedMemoID;
    QString highlight;
    friend bool operator==(const SidebarMemoListInputs &, const SidebarMemoListInputs &) = default;
};

// The memo rows of the sidebar in day sections: one self-painting scroll area that lays
// out only the first `shownCount` rows (ten more whenever the end comes into view), keeps
// each row's text layout per width, pins the current section's header on top and does its
// own hit-testing. A click reveals a memo, a double click edits it.
class SidebarMemoList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr double rowSpacing = 4;
    static constexpr double horizontalInset = 7;
    static constexpr double bottomInset = 4;
    static constexpr int maximumLines = 5;

    SidebarMemoList(std::shared_ptr<ModelClock> clock, ModelCalendar calendar, QWidget *parent = nullptr);
    ~SidebarMemoList() override;

    // Takes new inputs; equal inputs change nothing (no layout, no repaint).
    void setInputs(SidebarMemoListInputs inputs);
    const SidebarMemoListInputs &inputs() const { return m_inputs; }

    std::function<void(const QUuid &)> onReveal;
    std::function<void(const QUuid &)> onEdit;

    int shownCount() const { return m_shownCount; }
    bool isScrolling() const { return m_scrolling; }
    std::optional<QUuid> hoveredRow() const { return m_hovered; }
    const std::vector<SidebarMemoSections::DaySection> &sections() const { return m_sections; }
    // How often the inputs were taken over (a changed value).
    int inputChangeCount() const { return m_inputChanges; }
    // A row's rectangle in content coordinates; none when the row is not laid out.
    std::optional<QRectF> rowRect(const QUuid &id) const;
    // The row under a viewport point.
    std::optional<QUuid> rowAt(QPointF viewportPoint) const;
    // Scrolls so that the row is in view.
    void scrollToRow(const QUuid &id);
    // Runs the sentinel check now (normally after every scroll and layout).
    void revealMoreIfAtEnd();
    // The accessibility label of a row: its preview, then its canvas name.
    static QString accessibleLabel(const SidebarMemoRow &row);
    static QString rowIdentifier(const QUuid &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Item
    {
        enum class Kind { header, row } kind = Kind::row;
        int section = 0;
        int row = 0; // within the section
        QRectF rect; // content coordinates
    };
    struct RowLayout
    {
        QString preview;
        QString highlight;
        double width = 0;
        bool archived = false;
        std::shared_ptr<QTextLayout> text;
        double textHeight = 0;
    };

    void rebuild();
    void relayout();
    const RowLayout &layoutFor(const SidebarMemoRow &row, double textWidth);
    void setHovered(std::optional<QUuid> id);
    void setScrolling(bool scrolling);
    double headerHeight() const;
    void paintHeader(QPainter &painter, const SidebarMemoSections::DaySection &section, const QRectF &rect) const;
    void paintRow(QPainter &painter, const SidebarMemoRow &row, const QRectF &rect);

    std::shared_ptr<ModelClock> m_clock;
    ModelCalendar m_calendar;
    SidebarMemoListInputs m_inputs;
    int m_shownCount = SidebarMemoSections::pageSize;
    bool m_scrolling = false;
    bool m_shownOnce = false;
    std::optional<QUuid> m_hovered;
    int m_inputChanges = 0;
    std::vector<SidebarMemoSections::DaySection> m_sections;
    std::vector<Item> m_items;
    double m_contentHeight = 0;
    std::map<QUuid, RowLayout> m_layouts;
    SidebarScrollActivity *m_activity;
    QLabel *m_empty;
};

} // namespace vossel
