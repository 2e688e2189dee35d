#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Store/NoteStore.h"

#include <algorithm>

namespace vossel {

namespace {

bool onDay(Date date, Date day, const ModelCalendar &calendar)
{
    return calendar.startOfDay(date) == calendar.startOfDay(day);
}

bool isRecordOf(const NoteScheduleEvent &event, Date day, const ModelCalendar &calendar)
{
    return event.isManual && event.sourceText == AppModelPractice::practiceRecordMarker
           && onDay(event.end, day, calendar);
}

bool isBlank(const QString &body)
{
    const auto values = text::scalars(body);
    return std::all_of(values.begin(), values.end(),
                       [](char32_t c) { return text::isWhiteSpaceScalar(c) || text::isLineBreakScalar(c); });
}

} // namespace

AppModelPractice::AppModelPractice() = default;
AppModelPractice::~AppModelPractice() = default;

std::vector<NoteScheduleEvent> AppModelPractice::eventsByStart(const QUuid &noteID) const
{
    std::vector<NoteScheduleEvent> events;
    for (const auto &event : model().calendarEvents) {
        if (event.noteID == noteID)
            events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) { return a.start < b.start; });
    return events;
}

NoteScheduleEvent AppModelPractice::practiceRecordEvent(const VosselGoal &goal, const QUuid &noteID, Date at) const
{
    NoteScheduleEvent event;
    event.id = QStringLiteral("manual-") + uuidText(newUUID());
    event.noteID = noteID;
    event.title = text::prefixGraphemes(goal.title + QStringLiteral(" 실천"), AppModelEditing::calendarTitleLength);
    event.sourceText = practiceRecordMarker;
    event.start = at.addingSeconds(-3600);
    event.end = at;
    event.isManual = true;
    return event;
}

bool AppModelPractice::isKeptOnPracticeCancel(const NoteScheduleEvent &event, Date at, const ModelCalendar &calendar)
{
    return !isRecordOf(event, at, calendar);
}

bool AppModelPractice::isPracticeMemo(const Note &note, const std::set<QUuid> &linkedNoteIDs, Date at,
                                      const ModelCalendar &calendar) const
{
    if (!linkedNoteIDs.contains(note.id) || note.archivedAt)
        return false;
    const auto events = eventsByStart(note.id);
    return std::any_of(events.begin(), events.end(), [&](const NoteScheduleEvent &event) {
        return isRecordOf(event, at, calendar) && !event.dismissedAt;
    });
}

std::optional<QUuid> AppModelPractice::practiceMemoID(const VosselGoal &goal, Date at)
{
    AppModel &m = model();
    std::set<QUuid> linked;
    for (const auto &link : m.goals().linksByGoal(goal.id)) {
        if (!link.isDismissed)
            linked.insert(link.noteID);
    }
    for (const Note &note : m.notes()) {
        if (isPracticeMemo(note, linked, at, m.calendar))
            return note.id;
    }
    return std::nullopt;
}

std::optional<Note> AppModelPractice::publishPracticeMemo(const VosselGoal &goal, const QString &title, NoteStore &store)
{
    AppModel &m = model();
    Note note;
    note.id = newUUID();
    note.title = title;
    note.createdAt = m.clock->date();
    note.updatedAt = note.createdAt;
    std::optional<QUuid> canvas;
    for (const auto &c : m.canvases()) {
        if (c.goalID == goal.id) {
            canvas = c.id;
            break;
        }
    }
    note.canvasID = canvas.value_or(m.selectedCanvasID());
    try {
        store.saveNoteLinkedToGoal(note, goal.id);
    } catch (const std::exception &error) {
        m.reportActionError(practiceMemoFailureLead, error);
        return std::nullopt;
    }
    GoalController &goals = m.goals();
    auto links = goals.storedLinks;
    links.push_back(GoalNoteLink{note.id, goal.id, GoalLinkSource::manual, QString(), QString(), false, note.createdAt,
                                 note.updatedAt});
    goals.replaceLinks(std::move(links), true);
    m.publishNewNote(note);
    return note;
}

void AppModelPractice::recordRoutinePractice(const VosselGoal &goal, Date at)
{
    AppModel &m = model();
    if (goal.tracking.kind != GoalProgressKind::routine && !goal.tracking.practicePlan)
        return;
    if (!goal.tracking.routineCalendarEnabled || !m.store)
        return;
    if (goal.tracking.routineNewNotePerPractice) {
        createPracticeMemo(goal, at, *m.store);
        return;
    }
    std::optional<QUuid> logID = goal.tracking.routineLogNoteID;
    if (logID && !m.note(*logID))
        logID.reset();
    if (!logID) {
        const std::optional<Note> log = publishPracticeMemo(goal, goal.title + QStringLiteral(" 실천 기록"), *m.store);
        if (!log)
            return;
        logID = log->id;
        VosselGoal changed = goal;
        changed.tracking.routineLogNoteID = log->id;
        m.goals().saveGoal(changed);
    }
    std::vector<NoteScheduleEvent> events = eventsByStart(*logID);
    if (std::any_of(events.begin(), events.end(), [&](const NoteScheduleEvent &event) {
            return !event.dismissedAt && onDay(event.end, at, m.calendar);
        }))
        return;
    events.push_back(practiceRecordEvent(goal, *logID, at));
    saveSchedule(events, *logID);
}

void AppModelPractice::createPracticeMemo(const VosselGoal &goal, Date at, NoteStore &store)
{
    AppModel &m = model();
    if (const std::optional<QUuid> existing = practiceMemoID(goal, at)) {
        m.beginCanvasWriting(*existing);
        return;
    }
    ModelCalendar dayCalendar(m.interfaceIsEnglish() ? QStringLiteral("en_US") : QStringLiteral("ko_KR"),
                              m.calendar.timeZone());
    const QString title = goal.title + QStringLiteral(" 실천 · ") + dayCalendar.formatSkeleton(at, QStringLiteral("MMMd"));
    const std::optional<Note> note = publishPracticeMemo(goal, title, store);
    if (!note)
        return;
    saveSchedule({practiceRecordEvent(goal, note->id, at)}, note->id);
    m.beginCanvasWriting(note->id);
}

void AppModelPractice::cancelRoutinePractice(const VosselGoal &goal, Date at)
{
    AppModel &m = model();
    const auto keptOf = [&](const QUuid &noteID) {
        std::vector<NoteScheduleEvent> kept;
        for (const auto &event : eventsByStart(noteID)) {
            if (isKeptOnPracticeCancel(event, at, m.calendar))
                kept.push_back(event);
        }
        return kept;
    };
    const std::optional<QUuid> dayMemo = practiceMemoID(goal, at);
    if (dayMemo && goal.tracking.routineLogNoteID != dayMemo) {
        const std::vector<NoteScheduleEvent> kept = keptOf(*dayMemo);
        saveSchedule(kept, *dayMemo);
        const std::optional<Note> note = m.note(*dayMemo);
        if (!note || !isBlank(note->body) || !kept.empty())
            return;
        m.stickyWindows->closeWindow(*dayMemo);
        m.deleteNote(*dayMemo);
        return;
    }
    const std::optional<QUuid> logID = goal.tracking.routineLogNoteID;
    if (!logID || !m.note(*logID))
        return;
    const std::vector<NoteScheduleEvent> kept = keptOf(*logID);
    if (kept.size() == eventsByStart(*logID).size())
        return;
    saveSchedule(kept, *logID);
}

void AppModelPractice::saveSchedule(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID)
{
    AppModel &m = model();
    if (!m.store || !m.note(noteID))
        return;
    if (m.dirtyIDs.contains(noteID) && !m.saveNote(noteID))
        return;
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    try {
        m.store->save(*note, events, m.todoProjection.order);
    } catch (const std::exception &error) {
        m.reportActionError(scheduleFailureLead, error);
        return;
    }
    m.replaceCalendarEvents({noteID}, events);
}

} // namespace vossel
