#include "vossel/App/AppModel.h"

#include <cmath>

namespace vossel {

AppModelPanels::AppModelPanels() = default;
AppModelPanels::~AppModelPanels() = default;

double AppModelPanels::storedBoardSidebarWidthFraction(BoardSidebarMode mode, const UserDefaults &defaults)
{
    const bool today = mode == BoardSidebarMode::today;
    const double fallback = today ? 0 : 0.25;
    auto stored = defaults.doubleValue(widthFractionKeyPrefix + rawValue(mode));
    if (!stored && !today)
        stored = defaults.doubleValue(legacyWidthFractionKey);
    if (!stored || !std::isfinite(*stored))
        return fallback;
    if (today && *stored == 0)
        return 0;
    return std::clamp(*stored, 0.1, 0.8);
}

void AppModelPanels::syncVisibleBoardMode()
{
    boardPanelChanges.visibleMode = calendarVisible() ? std::optional(boardSidebarMode()) : std::nullopt;
}

void AppModelPanels::calendarVisibleDidChange()
{
    model().preferences->setBool(calendarVisibleKey, calendarVisible());
    syncVisibleBoardMode();
}

void AppModelPanels::saveBoardPanelState(BoardSidebarMode previousMode)
{
    model().preferences->setString(boardSidebarModeKey, rawValue(boardSidebarMode()));
    if (boardSidebarMode() != previousMode) {
        const double stored = storedBoardSidebarWidthFraction(boardSidebarMode(), *model().preferences);
        const double current = calendarWidthFraction();
        if (stored != current || std::isnan(stored) || std::isnan(current))
            calendarWidthFraction = stored;
    }
    syncVisibleBoardMode();
}

void AppModelPanels::calendarDraftCreatesNoteDidChange()
{
    model().preferences->setBool(draftCreatesNoteKey, calendarDraftCreatesNote());
    model().preferences->setBool(newMemoCalendarEntryKey, calendarDraftCreatesNote());
}

void AppModelPanels::setNoteSidebarVisible(bool visible)
{
    noteSidebarVisible = visible;
    model().preferences->setBool(noteSidebarVisibleKey, visible);
}

void AppModelPanels::todoMemoSortOrderDidChange()
{
    model().preferences->setString(todoMemoSortOrderKey, rawValue(todoMemoSortOrder()));
}

void AppModelPanels::tagSortDidChange()
{
    model().preferences->setString(tagSortKey, rawValue(tagSort()));
}

void AppModelPanels::setTagSortDescending(bool descending)
{
    tagSortDescending = descending;
    model().preferences->setBool(tagSortDescendingKey, descending);
}

void AppModelPanels::selectedTagDidChange(const std::optional<QString> &oldValue)
{
    if (selectedTag() != oldValue)
        selectedTagMember = std::nullopt;
}

void AppModelPanels::allPendingTodosDidChange(bool listChanged)
{
    if (listChanged) {
        ++todoEntriesRevision;
        boardPanelChanges.markChanged(BoardSidebarMode::todos);
    }
    sendContentChangeNotice();
}

void AppModelPanels::hideMinimap()
{
    if (minimapPinned())
        minimapPinned = false;
    if (minimapVisible())
        minimapVisible = false;
}

void AppModelPanels::clearTodoCanvasSelectionRequest(const std::optional<QUuid> &id)
{
    const auto &pending = todoCanvasSelectionRequest();
    if (!pending)
        return;
    if (!id || *id == pending->id)
        todoCanvasSelectionRequest = std::nullopt;
}

} // namespace vossel
