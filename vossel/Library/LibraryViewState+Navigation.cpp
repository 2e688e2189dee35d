#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModel.h"
#include "vossel/Library/LibraryViewState.h"

#include <QTimer>
#include <algorithm>

namespace vossel {

void LibraryViewState::showCanvasDestination()
{
    todayBrowse = false;
    if (services.showCanvasDestination) {
        services.showCanvasDestination();
        return;
    }
    if (m_model.search() != QString())
        m_model.search = QString();
    if (m_model.libraryDestination() != LibraryDestination::canvas)
        m_model.libraryDestination = LibraryDestination::canvas;
}

void LibraryViewState::clearSearchAndTag()
{
    m_model.search = QString();
    // The tag's observer clears the member along with it.
    m_model.selectedTag = std::nullopt;
}

void LibraryViewState::requestFocus(const QUuid &noteID, CanvasFocusPosition position)
{
    canvasFocusRequest = CanvasFocusRequest{makeID(), noteID, position};
}

void LibraryViewState::revealOnCanvas(const QUuid &noteID, bool slides)
{
    const auto note = m_model.note(noteID);
    const std::optional<QUuid> canvasID = note ? std::optional(note->canvasID) : std::nullopt;
    const bool elsewhere = canvasID != m_model.selectedCanvasID()
                           || m_model.libraryDestination() != LibraryDestination::canvas;
    const CanvasFocusPosition position = elsewhere ? CanvasFocusPosition::trailingIfHidden
                                         : slides  ? CanvasFocusPosition::slideIntoView
                                                   : CanvasFocusPosition::revealFully;
    preservingSwitch(canvasID != m_model.selectedCanvasID(), [&] {
        showCanvasDestination();
        m_model.revealNote(noteID);
        return true;
    });
    requestFocus(noteID, position);
}

void LibraryViewState::revealActiveNote(const QUuid &noteID)
{
    const auto note = m_model.note(noteID);
    if (!note || note->isArchived())
        return;
    preservingSwitch(note->canvasID != m_model.selectedCanvasID(), [&] {
        m_model.revealNote(noteID);
        return true;
    });
    requestFocus(noteID, CanvasFocusPosition::trailing);
}

void LibraryViewState::openTodoLink(const QUuid &taskID, const QUuid &noteID)
{
    const AppModelBoardLink link{AppModelBoardLink::Source::task(taskID), noteID};
    if (m_model.boardLink() == link) {
        // The linked to-do clicked again: write in its memo.
        m_model.openNoteWithBodyFocus(taskID);
        return;
    }
    revealOnCanvas(noteID, true);
    m_model.setBoardLink(link);
}

void LibraryViewState::pickCalendarEvent(const NoteScheduleEvent &event)
{
    if (event.isCalendarOnly())
        return;
    const auto note = m_model.note(event.noteID);
    if (!note || note->isArchived()) {
        if (openNoteWindow)
            openNoteWindow(event.noteID);
        return;
    }
    m_model.highlightCalendarEvent(event);
    const std::optional<AppModelBoardLink> remembered = m_model.boardLink();
    const QUuid noteID = event.noteID;
    std::weak_ptr<int> alive = m_alive;
    auto step = [this, alive, remembered, noteID] {
        // A later pick that replaced the link wins.
        if (alive.lock() && m_model.boardLink() == remembered)
            revealOnCanvas(noteID, false);
    };
    if (services.runLater)
        services.runLater(calendarPickDelayMilliseconds, std::move(step));
    else
        QTimer::singleShot(calendarPickDelayMilliseconds, std::move(step));
}

void LibraryViewState::openCalendarNote(const QUuid &noteID)
{
    clearSearchAndTag();
    m_model.revealNote(noteID);
    requestFocus(noteID, CanvasFocusPosition::topLeading);
    m_model.selectNote(noteID);
    if (openNoteWindow)
        openNoteWindow(noteID);
}

void LibraryViewState::writeInNote(const QUuid &noteID)
{
    if (noteID == NoteScheduleEvent::calendarOnlyNoteID())
        return;
    const auto note = m_model.note(noteID);
    if (note && services.hasReadingGoal && services.hasReadingGoal(note->canvasID)) {
        m_model.beginCanvasWriting(noteID);
        return;
    }
    clearSearchAndTag();
    m_model.revealNote(noteID);
    requestFocus(noteID, CanvasFocusPosition::slideIntoView);
    canvasInlineEditRequest = CanvasInlineEditRequest{makeID(), noteID};
}

void LibraryViewState::continueTodayWriting(const QUuid &noteID)
{
    if (!m_model.store)
        return;
    const auto note = m_model.note(noteID);
    if (!note)
        return;
    if (m_model.libraryDestination() == LibraryDestination::canvas && !note->isArchived()) {
        preservingSwitch(note->canvasID != m_model.selectedCanvasID(), [&] {
            m_model.revealNote(noteID);
            return true;
        });
        requestFocus(noteID, CanvasFocusPosition::revealIfOutside);
    }
    if (services.focusNote)
        services.focusNote(noteID);
    else
        m_model.neighbours->focusNote(noteID);
}

bool LibraryViewState::deleteCanvasTab(const QUuid &canvasID)
{
    const int count = m_model.activeNoteCount(canvasID);
    const bool deleted = preservingSwitch(canvasID == m_model.selectedCanvasID(),
                                          [&] { return m_model.deleteCanvas(canvasID); });
    if (!deleted)
        preservesNextCanvasSwitch = false;
    else if (count > 0 && services.playTrashSound)
        services.playTrashSound();
    return deleted;
}

bool LibraryViewState::deleteGoalCanvas(const QUuid &goalID)
{
    auto request = [&] {
        return services.requestCanvasDeletion ? services.requestCanvasDeletion(goalID)
                                              : m_model.deleteGoalAndCanvas(goalID);
    };
    const auto &canvases = m_model.canvases();
    const auto it = std::find_if(canvases.begin(), canvases.end(),
                                 [&](const MemoCanvas &c) { return c.goalID == goalID; });
    if (it == canvases.end())
        return request();
    const QUuid canvasID = it->id;
    const int count = m_model.activeNoteCount(canvasID);
    const bool done = preservingSwitch(canvasID == m_model.selectedCanvasID(), request);
    if (!done) {
        preservesNextCanvasSwitch = false;
        return false;
    }
    const auto &after = m_model.canvases();
    const bool kept =
        std::any_of(after.begin(), after.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    if (kept)
        preservesNextCanvasSwitch = false;
    else if (count > 0 && services.playTrashSound)
        services.playTrashSound();
    return true;
}

bool LibraryViewState::openBook(const QUuid &bookNoteID, const QRectF &)
{
    auto presented = [this]() -> std::optional<QUuid> {
        if (m_model.bookCanvasPresentation)
            return m_model.bookCanvasPresentation->bookNoteID;
        return std::nullopt;
    };
    const auto before = presented();
    if (!m_model.openBookCanvas(bookNoteID))
        return false;
    // A new presentation gets its focus from the change handler.
    if (presented() == before)
        requestFocus(bookNoteID, CanvasFocusPosition::besideBookWorkspace);
    return true;
}

void LibraryViewState::attachCanvasScrollView(QObject *scrollView)
{
    bookCanvasBridge.parentScroll = scrollView;
}

void LibraryViewState::bookCanvasPresentationChanged()
{
    if (m_model.bookCanvasPresentation) {
        requestFocus(m_model.bookCanvasPresentation->bookNoteID, CanvasFocusPosition::besideBookWorkspace);
        return;
    }
    if (canvasFocusRequest && canvasFocusRequest->position == CanvasFocusPosition::besideBookWorkspace)
        canvasFocusRequest.reset();
}

void LibraryViewState::canvasWritingRequestDidChange(const std::optional<CanvasInlineEditRequest> &request)
{
    if (!request)
        return;
    showCanvasDestination();
    writeInNote(request->noteID);
}

void LibraryViewState::canvasTabStepRequestDidChange(const std::optional<QUuid> &canvasID)
{
    if (canvasID)
        selectCanvasTab(*canvasID);
}

void LibraryViewState::boardLinkDidChange()
{
    presentedCalendarLink.reset();
}

void LibraryViewState::boardLinkPresented(const AppModelBoardLink &link)
{
    if (link.source.kind == AppModelBoardLink::Source::Kind::event && m_model.boardLink() == link)
        presentedCalendarLink = link;
}

bool LibraryViewState::showsThoughtThreads() const
{
    const auto &link = m_model.boardLink();
    if (!link || link->source.kind != AppModelBoardLink::Source::Kind::event)
        return true;
    return presentedCalendarLink == link;
}

} // namespace vossel
