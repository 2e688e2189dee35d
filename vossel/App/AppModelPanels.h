#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Note/SidebarTagOrdering.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/BoardPanelChangeState.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

class UserDefaults;

// Order of memos in the to-do list.
enum class TodoMemoSortOrder { manual, name };

template<>
inline constexpr auto rawValueTable<TodoMemoSortOrder> = std::to_array<RawCase<TodoMemoSortOrder>>({
    {TodoMemoSortOrder::manual, u"manual"},
    {TodoMemoSortOrder::name, u"name"},
});

// A request of the to-do list to select a to-do's card on the canvas.
struct TodoCanvasSelectionRequest
{
    QUuid id;
    QUuid noteID;
    QUuid itemID;
    Date createdAt;
    friend bool operator==(const TodoCanvasSelectionRequest &, const TodoCanvasSelectionRequest &) = default;
};

// The side board's change markers and the panel state remembered across launches: which
// panels are shown, their widths, the side board's mode, the sort choices of the to-do
// list and the tag list, and the selected tag. The observers write each choice back to the
// preferences on every assignment.
class AppModelPanels : public virtual AppModelFeature
{
public:
    static inline const QString calendarVisibleKey = QStringLiteral("Wembi.calendarVisible");
    static inline const QString noteSidebarVisibleKey = QStringLiteral("Wembi.noteSidebarVisible");
    static inline const QString boardSidebarModeKey = QStringLiteral("Wembi.boardSidebarMode");
    static inline const QString boardPanelBeforeDietKey = QStringLiteral("Wembi.boardPanelBeforeDiet");
    static inline const QString minimapVisibleKey = QStringLiteral("Wembi.minimapVisible");
    static inline const QString todoMemoSortOrderKey = QStringLiteral("Wembi.todoMemoSortOrder.v1");
    static inline const QString widthFractionKeyPrefix = QStringLiteral("Ostrel.boardSidebar.widthFraction.v1.");
    static inline const QString legacyWidthFractionKey = QStringLiteral("Wembi.calendarWidthFraction");
    static inline const QString sidebarWidthScaleKey = QStringLiteral("Wembi.sidebarWidthScale");
    static inline const QString draftCreatesNoteKey = QStringLiteral("Wembi.calendar.draftCreatesNote.v1");
    static inline const QString newMemoCalendarEntryKey = QStringLiteral("Wembi.newMemoCalendarEntry");
    static inline const QString tagSortKey = QStringLiteral("Ostrel.tagSort");
    static inline const QString tagSortDescendingKey = QStringLiteral("Ostrel.tagSortDescending");

    BoardPanelChangeState boardPanelChanges;

    Published<bool> calendarVisible{&objectWillChange, false};
    Published<bool> noteSidebarVisible{&objectWillChange, true};
    Published<BoardSidebarMode> boardSidebarMode{&objectWillChange, BoardSidebarMode::calendar};
    Published<bool> minimapVisible{&objectWillChange, false};
    Published<bool> minimapPinned{&objectWillChange, false};
    Published<double> calendarWidthFraction{&objectWillChange, 0.25};
    Published<double> sidebarWidthScale{&objectWillChange, 1.0};
    Published<bool> calendarDraftCreatesNote{&objectWillChange, true};
    Published<TodoMemoSortOrder> todoMemoSortOrder{&objectWillChange, TodoMemoSortOrder::manual};
    Published<SidebarTagSort> tagSort{&objectWillChange, SidebarTagSort::name};
    Published<bool> tagSortDescending{&objectWillChange, false};
    Published<std::optional<QString>> selectedTag{&objectWillChange};
    Published<std::optional<QString>> selectedTagMember{&objectWillChange};
    Published<std::optional<TodoCanvasSelectionRequest>> todoCanvasSelectionRequest{&objectWillChange};

    // Raised when the open to-dos really change.
    quint64 todoEntriesRevision = 0;

    // Observers, run after the new value is stored.
    void calendarVisibleDidChange();
    void saveBoardPanelState(BoardSidebarMode previousMode);
    void calendarDraftCreatesNoteDidChange();
    void todoMemoSortOrderDidChange();
    void tagSortDidChange();
    void selectedTagDidChange(const std::optional<QString> &oldValue);
    // The observer of the open to-do list (`allPendingTodos`), told whether the new list
    // differs from the previous one element-wise.
    void allPendingTodosDidChange(bool listChanged);

    void setNoteSidebarVisible(bool visible);
    void setTagSortDescending(bool descending);
    void hideMinimap();
    void clearTodoCanvasSelectionRequest(const std::optional<QUuid> &id);

    // The side board's stored width for a mode: its own key, for the calendar and to-do
    // modes also the older shared key; 0.25 (0 for Today) when nothing usable is stored;
    // bounded to 0.1 ... 0.8, a Today width of 0 staying 0.
    static double storedBoardSidebarWidthFraction(BoardSidebarMode mode, const UserDefaults &defaults);
    // The visible mode follows the board: its mode while shown, none while closed.
    void syncVisibleBoardMode();

protected:
    AppModelPanels();
    ~AppModelPanels();
};

} // namespace vossel
