#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/LifeHistoryError.h"
#include "VosselCore/Store/NoteStore.h"

#include <algorithm>

namespace vossel {

namespace {

// The canvas operations select and make canvases once they are on the model; until then
// the selection is set directly and a canvas is made in the store here.
template<typename Model>
void selectShownCanvas(Model &m, const QUuid &canvasID)
{
    if constexpr (requires { m.selectCanvas(canvasID); })
        m.selectCanvas(canvasID);
    else
        m.selectedCanvasID = canvasID;
}

template<typename Model>
bool makeAndOpenCanvas(Model &m)
{
    if constexpr (requires { m.createCanvas(); }) {
        return static_cast<bool>(m.createCanvas());
    } else {
        try {
            const MemoCanvas canvas = m.store->createCanvas();
            auto canvases = m.canvases();
            canvases.push_back(canvas);
            m.canvases = std::move(canvases);
            m.selectedCanvasID = canvas.id;
            return true;
        } catch (const std::exception &error) {
            m.reportActionError(QStringLiteral("캔버스를 만들지 못했어요. "), error);
            return false;
        }
    }
}

std::optional<NoteCanvasPosition> validPosition(const std::optional<NoteCanvasPosition> &position)
{
    return position && position->isValid() ? position : std::nullopt;
}

} // namespace

AppModelCreation::AppModelCreation() = default;
AppModelCreation::~AppModelCreation() = default;

Note AppModelCreation::makeNewNote(const QUuid &canvasID, Date createdAt,
                                   const std::optional<NoteCanvasPosition> &position) const
{
    Note note;
    note.id = newUUID();
    note.createdAt = createdAt;
    note.updatedAt = model().clock->date();
    note.color = NoteColor::paper;
    note.canvasPosition = position;
    note.canvasID = canvasID;
    return note;
}

Date AppModelCreation::creationTime(const QUuid &canvasID) const
{
    const Date now = model().clock->date();
    const std::optional<Date> day = model().neighbours->dietMealDate(canvasID, now);
    return day ? model().calendar.combiningDay(*day, now) : now;
}

void AppModelCreation::publishNewNote(const Note &note)
{
    AppModel &m = model();
    m.tagCatalog.update(note);
    MemoCanvasState state = m.canvasState();
    state.noteDidChange(note);
    m.setCanvasState(std::move(state));
    {
        // One notice for the list, none while an outer batch is open.
        ContentBatch batch(*this);
        m.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
    }
    m.syncNoteLinks(note, true);
    ++canvasLayoutGeneration;
}

void AppModelCreation::publishNewMemoEvents(const Note &note, const std::vector<NoteScheduleEvent> &events)
{
    if (events.empty())
        return;
    AppModel &m = model();
    const auto oldEvents = m.calendarEvents;
    m.calendarEvents.insert(m.calendarEvents.end(), events.begin(), events.end());
    m.updateCalendarEvents(oldEvents);
    if (m.savedCalendarEventsDidChange)
        m.savedCalendarEventsDidChange(note.id, events);
}

void AppModelCreation::newMemoFromCommand()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    if (m.neighbours->inboxPanelIsKey()) {
        canvasNewMemoRequest = newUUID();
        return;
    }
    if (bookCanvasPresentation && m.libraryDestination() == LibraryDestination::canvas) {
        canvasNewMemoRequest = newUUID();
        return;
    }
    const std::optional<QString> setting = m.preferences->stringValue(newMemoDestinationKey);
    const bool windowPath = m.libraryDestination() != LibraryDestination::canvas
                            || setting == rawValue(CanvasNewMemoDestination::window);
    if (!windowPath) {
        canvasNewMemoRequest = newUUID();
        return;
    }
    const std::optional<NoteCanvasPosition> slot = m.neighbours->nextNoteSlot(m.selectedCanvasID());
    createMemo(slot ? std::optional(QPointF(slot->x, slot->y)) : std::nullopt, true, true);
}

std::optional<Note> AppModelCreation::createMemo(const std::optional<QPointF> &point, bool openingWindow,
                                                 bool withCalendarEntry)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    if (!m.visibleCanvasIDs.contains(m.selectedCanvasID())) {
        if (!m.visibleCanvases.empty())
            selectShownCanvas(m, m.visibleCanvases.front().id);
        else if (!makeAndOpenCanvas(m))
            return std::nullopt;
    }
    const QUuid canvasID = m.selectedCanvasID();
    const Date createdAt = creationTime(canvasID);

    const auto &canvases = m.canvases();
    const auto canvas =
        std::find_if(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    std::optional<QUuid> goalID;
    if (canvas != canvases.end() && canvas->goalID) {
        const auto &goals = m.goals().goals();
        if (std::any_of(goals.begin(), goals.end(), [&](const GoalListItem &g) { return g.id == *canvas->goalID; }))
            goalID = canvas->goalID;
    }

    const std::optional<NoteCanvasPosition> requested =
        point ? validPosition(NoteCanvasPosition{point->x(), point->y()}) : std::nullopt;
    Note note = makeNewNote(canvasID, createdAt, requested);
    if (goalID) {
        note.canvasPosition = validPosition(m.neighbours->layoutNewMemo(requested, canvasID, {}, newCardSize));
        note.title = m.calendar.shortTime(createdAt);
    }

    std::vector<NoteScheduleEvent> events;
    if (!goalID && withCalendarEntry) {
        if (auto event = m.neighbours->newMemoScheduleEvent(note, createdAt))
            events.push_back(std::move(*event));
    }
    try {
        m.store->save(note, events, std::nullopt);
    } catch (const std::exception &error) {
        m.reportActionError(newMemoFailureLead, error);
        return std::nullopt;
    }

    publishNewNote(note);
    m.selectNote(note.id);
    m.libraryDestination = LibraryDestination::canvas;
    m.search = QString();
    const std::optional<QString> oldTag = m.selectedTag();
    m.selectedTag = std::nullopt;
    m.selectedTagDidChange(oldTag);
    publishNewMemoEvents(note, events);
    if (openingWindow)
        m.stickyWindows->openWindow(note.id);
    return note;
}

std::optional<Note> AppModelCreation::createNewMemo(const QUuid &canvasID, bool openingWindow)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    const auto canvas = std::find_if(m.archivedCanvases.begin(), m.archivedCanvases.end(),
                                     [&](const MemoCanvas &c) { return c.id == canvasID && !c.deletedAt; });
    if (canvas == m.archivedCanvases.end()) {
        m.actionError = archivedCanvasMissingText;
        return std::nullopt;
    }
    const Date createdAt = creationTime(canvasID);
    Note note = makeNewNote(canvasID, createdAt, m.neighbours->landingPoint(canvasID, {}, newCardSize));
    std::vector<NoteScheduleEvent> events;
    if (auto event = m.neighbours->newMemoScheduleEvent(note, createdAt))
        events.push_back(std::move(*event));
    try {
        m.store->save(note, events, std::nullopt);
    } catch (const std::exception &error) {
        m.reportActionError(newMemoFailureLead, error);
        return std::nullopt;
    }
    publishNewNote(note);
    publishNewMemoEvents(note, events);
    if (openingWindow)
        m.stickyWindows->openWindow(note.id);
    return note;
}

std::optional<QUuid> AppModelCreation::createMemoLinkedToGoal(const QUuid &goalID, bool addingCalendarEntry,
                                                              bool focusingInPlace)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    GoalController &goals = m.goals();
    const auto &list = goals.goals();
    if (std::none_of(list.begin(), list.end(), [&](const GoalListItem &g) { return g.id == goalID; }))
        return std::nullopt;
    Note note;
    try {
        const std::optional<MemoCanvas> canvas = m.store->canvas(goalID);
        if (!canvas)
            throw GoalStoreError(GoalStoreErrorCase::invalidGoal);
        const Date now = m.clock->date();
        note = makeNewNote(canvas->id, now, m.neighbours->landingPoint(canvas->id, {}, newCardSize));
        note.updatedAt = now;
        m.store->saveNoteLinkedToGoal(note, goalID);
    } catch (const std::exception &error) {
        m.reportActionError(goalMemoFailureLead, error);
        return std::nullopt;
    }
    auto links = goals.storedLinks;
    links.push_back(GoalNoteLink{note.id, goalID, GoalLinkSource::manual, QString(), QString(), false, note.createdAt,
                                 note.updatedAt});
    goals.replaceLinks(std::move(links), true);
    publishNewNote(note);
    m.neighbours->openCanvas(note.canvasID);
    if (addingCalendarEntry)
        m.neighbours->addNewMemoScheduleEvent(note.id, m.clock->date());
    if (focusingInPlace)
        m.neighbours->focusNote(note.id);
    else
        m.neighbours->openNoteWindowForWriting(note.id);
    return note.id;
}

std::optional<QUuid> AppModelCreation::createMemoLinkedToPastPlanet(const QUuid &historyID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    LifeHistoryController &history = m.goals().timeline.lifeHistory;
    const auto &entries = history.entries();
    if (std::none_of(entries.begin(), entries.end(), [&](const LifeHistoryEntryItem &e) { return e.id == historyID; }))
        return std::nullopt;
    Note note;
    try {
        const std::optional<MemoCanvas> canvas = m.store->canvasForLifeHistory(historyID);
        if (!canvas)
            throw LifeHistoryError(LifeHistoryErrorCase::invalidEntry);
        const Date now = m.clock->date();
        note = makeNewNote(canvas->id, now, m.neighbours->landingPoint(canvas->id, {}, newCardSize));
        note.updatedAt = now;
        m.store->saveNoteLinkedToLifeHistory(note, historyID);
    } catch (const std::exception &error) {
        m.reportActionError(pastPlanetMemoFailureLead, error);
        return std::nullopt;
    }
    history.setHistory(historyID, note.id);
    publishNewNote(note);
    m.neighbours->openCanvas(note.canvasID);
    m.neighbours->addNewMemoScheduleEvent(note.id, m.clock->date());
    m.neighbours->openNoteWindowForWriting(note.id);
    return note.id;
}

std::optional<QUuid> AppModelCreation::createMemoLinkedToBirth()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    LifeHistoryController &history = m.goals().timeline.lifeHistory;
    if (!history.profile)
        return std::nullopt;
    const Date now = m.clock->date();
    Note note = makeNewNote(m.selectedCanvasID(), now, std::nullopt);
    note.updatedAt = now;
    try {
        m.store->saveNoteLinkedToLifeBirth(note);
    } catch (const std::exception &error) {
        m.reportActionError(birthMemoFailureLead, error);
        return std::nullopt;
    }
    history.linkNoteToBirth(note.id);
    publishNewNote(note);
    m.neighbours->openNoteWindowForWriting(note.id);
    return note.id;
}

void AppModelCreation::beginCanvasWriting(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    if (const std::optional<QUuid> book = m.neighbours->readingGoalLink(note->canvasID)) {
        if (m.openBookCanvas(*book)) {
            if (bookCanvasPresentation) {
                bookCanvasPresentation->selection.select(noteID);
                bookCanvasPresentation->writingRequest = CanvasInlineEditRequest{newUUID(), noteID};
            }
            return;
        }
    }
    canvasWritingRequest = CanvasInlineEditRequest{newUUID(), noteID};
}

} // namespace vossel
