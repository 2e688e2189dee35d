#include "vossel/App/AppModel.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/VosselGoal.h"
#include "VosselCore/Store/NoteStore.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vossel {

namespace {

const QString scheduleCanvasName = QStringLiteral("일자 캔버스");

// The model the day provider answers for; cleared when that model goes away.
QPointer<AppModel> &dayProviderModel()
{
    static QPointer<AppModel> model;
    return model;
}

bool isDiaryGoal(const GoalListItem &goal)
{
    return goal.id == VosselGoal::sampleDiaryID() || goal.templateID == QStringLiteral("diary");
}

} // namespace

// --- creating ---

std::optional<QUuid> AppModelCanvasOperations::createCanvas(const QString &name)
{
    assertMainThread();
    const QString trimmed = name.trimmed();
    if (!model().store || trimmed.isEmpty())
        return std::nullopt;
    const auto id = createListedCanvas();
    return id && renameCanvas(*id, trimmed) ? id : std::nullopt;
}

std::optional<QUuid> AppModelCanvasOperations::createScheduleCanvas()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    const auto id = createCanvas();
    if (!id || !renameCanvas(*id, scheduleCanvasName))
        return std::nullopt;
    std::set<QUuid> ids = m.scheduleCanvasIDs();
    ids.insert(*id);
    // The observer of the set refreshes the process-wide copy.
    m.scheduleCanvasIDs = std::move(ids);
    saveScheduleCanvasIDs();
    return id;
}

void AppModelCanvasOperations::saveScheduleCanvasIDs()
{
    AppModel &m = model();
    QStringList texts;
    for (const QUuid &id : m.scheduleCanvasIDs())
        texts.push_back(uuidText(id));
    texts.sort();
    QVariantList stored;
    for (const QString &text : texts)
        stored.push_back(text);
    m.preferences->setValue(AppModelSideData::scheduleCanvasIDsKey, stored);
}

void AppModelCanvasOperations::setScheduleCardIndex(const std::optional<QUuid> &folderID, const QUuid &noteID)
{
    AppModel &m = model();
    if (folderID)
        m.scheduleCardIndexes.insert_or_assign(noteID, *folderID);
    else
        m.scheduleCardIndexes.erase(noteID);
    QVariantMap stored;
    for (const auto &[note, folder] : m.scheduleCardIndexes)
        stored.insert(uuidText(note), uuidText(folder));
    m.preferences->setValue(AppModelSideData::scheduleCardIndexesKey, stored);
}

void AppModelCanvasOperations::renameLegacyScheduleCanvases()
{
    AppModel &m = model();
    dayProviderModel() = &m;
    QTimer::singleShot(0, &m, [&m] {
        if (!m.store)
            return;
        const auto ids = m.scheduleCanvasIDs();
        // A rename publishes a new list; walk a copy.
        const std::vector<MemoCanvas> canvases = m.canvases();
        for (const MemoCanvas &canvas : canvases) {
            if (ids.contains(canvas.id)
                && (canvas.name == QStringLiteral("일정 캔버스") || canvas.name == QStringLiteral("Schedule Canvas")))
                m.renameCanvas(canvas.id, scheduleCanvasName);
        }
    });
}

// --- schedule cards ---

bool AppModelCanvasOperations::isScheduleCard(const QUuid &noteID) const
{
    const auto note = model().note(noteID);
    return note && !note->archivedAt && model().scheduleCanvasIDs().contains(note->canvasID);
}

bool AppModelCanvasOperations::archiveScheduleCard(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || !isScheduleCard(noteID))
        return false;
    if (m.dirtyIDs.contains(noteID) && !m.saveNote(noteID))
        return false;
    std::optional<QUuid> folder;
    if (const auto found = m.scheduleCardIndexes.find(noteID); found != m.scheduleCardIndexes.end()) {
        const auto &folders = m.archiveFolders();
        if (std::any_of(folders.begin(), folders.end(), [&](const ArchiveFolder &f) { return f.id == found->second; }))
            folder = found->second;
    }
    // The archiving path files a memo without a folder into the base folder.
    if (!canvasServices.archiveNote || !canvasServices.archiveNote(noteID, folder.value_or(ArchiveFolder::baseID())))
        return false;
    setScheduleCardIndex(std::nullopt, noteID);
    return true;
}

// --- which canvases show by day ---

bool AppModelCanvasOperations::showsByDay(const QUuid &canvasID) const
{
    if (model().scheduleCanvasIDs().contains(canvasID))
        return true;
    if (!isDiaryCanvas(canvasID))
        return false;
    const auto &choices = model().canvasSortSession->dayViewChoices;
    const auto found = choices.find(canvasID);
    return found == choices.end() || found->second;
}

bool AppModelCanvasOperations::isDiaryCanvas(const QUuid &canvasID) const
{
    const AppModel &m = model();
    if (m.scheduleCanvasIDs().contains(canvasID) || m.inboxCanvasID == canvasID)
        return false;
    const MemoCanvas *canvas = findCanvas(canvasID);
    if (!canvas || !canvas->goalID || m.readingGoalCanvasIDs().contains(canvasID))
        return false;
    return diaryGoalID(canvasID).has_value();
}

std::optional<QUuid> AppModelCanvasOperations::diaryGoalID(const QUuid &canvasID) const
{
    const MemoCanvas *canvas = findCanvas(canvasID);
    if (!canvas || !canvas->goalID)
        return std::nullopt;
    const auto &goals = const_cast<AppModel &>(model()).goals().goals();
    const auto goal = std::find_if(goals.begin(), goals.end(), [&](const GoalListItem &g) { return g.id == *canvas->goalID; });
    return goal != goals.end() && isDiaryGoal(*goal) ? std::optional<QUuid>(goal->id) : std::nullopt;
}

std::set<QUuid> AppModelCanvasOperations::diaryCanvasIDs() const
{
    std::set<QUuid> ids;
    const auto &canvases = model().canvases();
    for (const auto &goal : const_cast<AppModel &>(model()).goals().goals()) {
        if (!isDiaryGoal(goal))
            continue;
        const auto canvas = std::find_if(canvases.begin(), canvases.end(),
                                         [&](const MemoCanvas &c) { return c.goalID == goal.id; });
        if (canvas != canvases.end())
            ids.insert(canvas->id);
    }
    return ids;
}

// --- days of cards ---

std::optional<Date> AppModelCanvasOperations::scheduleDay(const QUuid &noteID) const
{
    const AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || note->archivedAt || !showsByDay(note->canvasID))
        return std::nullopt;
    std::optional<qint64> day;
    if (m.scheduleCanvasIDs().contains(note->canvasID))
        day = ScheduleCanvasLayout::day(note->canvasPosition);
    if (!day)
        day = ScheduleCanvasLayout::dayIndex(m.calendar, note->createdAt);
    return ScheduleCanvasLayout::date(m.calendar, *day);
}

std::optional<Date> AppModelCanvasOperations::providedScheduleDay(const QUuid &noteID)
{
    const QPointer<AppModel> &m = dayProviderModel();
    return m ? m->scheduleDay(noteID) : std::nullopt;
}

std::vector<ScheduleCanvasLayout::Item> AppModelCanvasOperations::scheduleItems(const QUuid &canvasID) const
{
    const AppModel &m = model();
    const std::map<QUuid, double> orders = m.canvasSortSession->dayOrder(canvasID);
    const bool schedule = m.scheduleCanvasIDs().contains(canvasID);
    std::vector<ScheduleCanvasLayout::Item> items;
    for (const Note &note : m.notes()) {
        if (note.canvasID != canvasID || note.archivedAt || m.shelfByNote.contains(note.id))
            continue;
        const auto legacy = schedule ? ScheduleCanvasLayout::day(note.canvasPosition) : std::nullopt;
        ScheduleCanvasLayout::Item item{note, legacy.value_or(ScheduleCanvasLayout::dayIndex(m.calendar, note.createdAt)),
                                        std::numeric_limits<double>::max()};
        if (const auto order = orders.find(note.id); order != orders.end())
            item.order = order->second;
        else if (legacy)
            item.order = note.canvasPosition->y;
        items.push_back(std::move(item));
    }
    return items;
}

// --- card date changes ---

Date AppModelCanvasOperations::shiftedDate(Date date, qint64 day) const
{
    const ModelCalendar &calendar = model().calendar;
    const qint64 current = ScheduleCanvasLayout::dayIndex(calendar, date);
    if (current == day)
        return date;
    const qint64 difference = day - current;
    if (difference < INT_MIN || difference > INT_MAX)
        return date;
    const Date shifted = calendar.addingDays(date, static_cast<int>(difference));
    return std::isfinite(shifted.secondsSince1970) ? shifted : date;
}

CanvasDayChange AppModelCanvasOperations::dayChange(const ScheduleCanvasLayout::Item &item,
                                                    const std::map<QUuid, NoteCanvasPosition> &positions) const
{
    CanvasDayChange change{item.note.id, std::nullopt, std::nullopt, std::nullopt};
    if (const Date shifted = shiftedDate(item.note.createdAt, item.day); shifted != item.note.createdAt)
        change.createdAt = shifted;
    if (const auto found = positions.find(item.note.id); found != positions.end())
        change.position = found->second;
    return change;
}

bool AppModelCanvasOperations::applyCanvasDayChanges(const std::vector<CanvasDayChange> &changes, bool touchesUpdatedAt)
{
    assertMainThread();
    AppModel &m = model();
    if (changes.empty())
        return true;
    if (!m.store)
        return false;
    const Date now = m.clock->date();

    std::vector<Note> saves;
    std::vector<CanvasDayChange> deferred;
    for (const CanvasDayChange &change : changes) {
        const auto note = m.note(change.id);
        if (!note)
            continue;
        if (note->secureCard || m.dirtyIDs.contains(change.id) || m.pendingContent.contains(change.id)) {
            deferred.push_back(change);
            continue;
        }
        Note copy = *note;
        if (change.createdAt)
            copy.createdAt = *change.createdAt;
        if (change.title)
            copy.title = *change.title;
        if (change.position)
            copy.canvasPosition = change.position;
        if (copy == *note)
            continue;
        if (touchesUpdatedAt)
            copy.updatedAt = now;
        saves.push_back(std::move(copy));
    }

    if (!saves.empty()) {
        try {
            m.store->saveNotes(saves);
        } catch (const std::exception &error) {
            m.reportActionError(QStringLiteral("카드의 날짜를 바꾸지 못했어요. "), error);
            return false;
        }
    }

    ContentBatch batch(m);
    for (const Note &saved : saves) {
        bool replaced = false;
        m.changeNotes([&](NoteList &notes) {
            replaced = notes.updateID(saved.id, [&](Note &n) { n = saved; }) > 0;
        });
        if (!replaced)
            continue;
        m.noteDidChange(saved);
        bool hasOrigin = false;
        try {
            hasOrigin = m.store->hasCanvasOrigin(saved.id);
        } catch (const std::exception &) {
        }
        if (hasOrigin) {
            const auto &books = m.noteBooks();
            const auto book = books.find(saved.id);
            m.canvasCloudSync().noteSavedNearby(saved, book == books.end() ? std::nullopt
                                                                           : std::optional<NoteBook>(book->second));
        }
    }
    if (!saves.empty())
        ++m.canvasLayoutGeneration;

    for (const CanvasDayChange &change : deferred) {
        const auto note = m.note(change.id);
        if (!note)
            continue;
        if (note->secureCard) {
            if (change.position)
                m.moveNote(change.id, *change.position);
            continue;
        }
        const bool editing = m.canvasInlineEditingNoteIDs.contains(change.id) || m.activeNoteWindows.contains(change.id);
        m.changeNotes([&](NoteList &notes) {
            notes.updateID(change.id, [&](Note &n) {
                if (change.createdAt)
                    n.createdAt = *change.createdAt;
                if (change.title && !editing)
                    n.title = *change.title;
                if (change.position)
                    n.canvasPosition = change.position;
                if (touchesUpdatedAt)
                    n.updatedAt = now;
            });
        });
        ++m.canvasLayoutGeneration;
        m.dirtyIDs.insert(change.id);
        if (!m.lastInput.contains(change.id) || m.remainingTypingPause(change.id) <= 0)
            m.saveNote(change.id);
    }
    return true;
}

void AppModelCanvasOperations::applyDayOrder(qint64 day, const std::vector<QUuid> &orderedIDs)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || orderedIDs.empty())
        return;
    const auto first = m.note(orderedIDs.front());
    if (!first)
        return;
    const QUuid canvasID = first->canvasID;
    const bool schedule = m.scheduleCanvasIDs().contains(canvasID);
    const bool diary = diaryGoalID(canvasID).has_value();

    struct Shift
    {
        QUuid id;
        qint64 days;
        std::optional<QString> title;
    };
    std::map<QUuid, double> orders;
    std::vector<CanvasDayChange> changes;
    std::vector<Shift> shifts;
    for (std::size_t i = 0; i < orderedIDs.size(); ++i) {
        const auto note = m.note(orderedIDs[i]);
        if (!note)
            continue;
        orders[note->id] = double(i + 1) * 10;
        const auto legacy = schedule ? ScheduleCanvasLayout::day(note->canvasPosition) : std::nullopt;
        const qint64 current = legacy.value_or(ScheduleCanvasLayout::dayIndex(m.calendar, note->createdAt));
        if (current == day)
            continue;
        const Date created = shiftedDate(note->createdAt, day);
        std::optional<QString> title;
        if (diary) {
            for (const auto &[format, locale] : {std::pair{AppModelDiary::koreanDiaryFormat, QStringLiteral("ko_KR")},
                                                 std::pair{AppModelDiary::englishDiaryFormat, QStringLiteral("en_US")}}) {
                if (m.calendar.format(note->createdAt, format, locale) != note->title)
                    continue;
                if (QString renamed = m.calendar.format(created, format, locale); renamed != note->title)
                    title = std::move(renamed);
                break;
            }
        }
        changes.push_back({note->id, created, title, std::nullopt});
        shifts.push_back({note->id, day - current, title});
    }

    std::set<QUuid> active;
    for (const Note &n : m.notes()) {
        if (n.canvasID == canvasID && !n.archivedAt)
            active.insert(n.id);
    }
    m.canvasSortSession->setDayOrder(orders, canvasID, active);
    m.sendContentChangeNotice();

    if (!applyCanvasDayChanges(changes, true))
        return;
    for (const Shift &shift : shifts)
        shiftScheduleEvents(shift.id, shift.days, shift.title);
}

void AppModelCanvasOperations::moveScheduleCard(const QUuid &noteID, const QUuid &canvasID, qint64 day, qsizetype index)
{
    if (!model().store)
        return;
    std::vector<ScheduleCanvasLayout::Item> items = scheduleItems(canvasID);
    std::erase_if(items, [&](const auto &item) { return item.day != day || item.note.id == noteID; });
    ScheduleCanvasLayout::sortWithinDay(items);
    std::vector<QUuid> ids;
    for (const auto &item : items)
        ids.push_back(item.note.id);
    ids.insert(ids.begin() + std::clamp<qsizetype>(index, 0, qsizetype(ids.size())), noteID);
    applyDayOrder(day, ids);
}

std::optional<qint64> AppModelCanvasOperations::moveScheduleCardByDays(const QUuid &noteID, const QUuid &canvasID, qint64 days)
{
    if (!model().store)
        return std::nullopt;
    std::vector<ScheduleCanvasLayout::Item> items = scheduleItems(canvasID);
    const auto card = std::find_if(items.begin(), items.end(), [&](const auto &item) { return item.note.id == noteID; });
    if (card == items.end())
        return std::nullopt;
    const qint64 from = card->day;
    std::erase_if(items, [&](const auto &item) { return item.day != from; });
    ScheduleCanvasLayout::sortWithinDay(items);
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto &item) { return item.note.id == noteID; });
    const qsizetype index = at == items.end() ? 0 : at - items.begin();
    moveScheduleCard(noteID, canvasID, from + days, index);
    return from + days;
}

bool AppModelCanvasOperations::moveScheduleCardWithinDay(const QUuid &noteID, const QUuid &canvasID, int step)
{
    if (!model().store)
        return false;
    std::vector<ScheduleCanvasLayout::Item> items = scheduleItems(canvasID);
    const auto card = std::find_if(items.begin(), items.end(), [&](const auto &item) { return item.note.id == noteID; });
    if (card == items.end())
        return false;
    const qint64 day = card->day;
    std::erase_if(items, [&](const auto &item) { return item.day != day; });
    ScheduleCanvasLayout::sortWithinDay(items);
    std::vector<QUuid> ids;
    for (const auto &item : items)
        ids.push_back(item.note.id);
    const qsizetype index = std::find(ids.begin(), ids.end(), noteID) - ids.begin();
    const qsizetype target = index + step;
    if (target < 0 || target >= qsizetype(ids.size()))
        return false;
    std::swap(ids[index], ids[target]);
    applyDayOrder(day, ids);
    return true;
}

bool AppModelCanvasOperations::shiftScheduleEvents(const QUuid &noteID, qint64 days, const std::optional<QString> &title)
{
    AppModel &m = model();
    std::vector<NoteScheduleEvent> events;
    for (const auto &event : m.calendarEvents) {
        if (event.noteID == noteID)
            events.push_back(event);
    }
    if (!m.store || days == 0
        || std::all_of(events.begin(), events.end(), [](const NoteScheduleEvent &e) { return e.isDismissed(); }))
        return false;
    if (days < INT_MIN || days > INT_MAX)
        return false;
    for (auto &event : events) {
        if (event.isDismissed())
            continue;
        const Date start = m.calendar.addingDays(event.start, static_cast<int>(days));
        const Date end = m.calendar.addingDays(event.end, static_cast<int>(days));
        if (!std::isfinite(start.secondsSince1970) || !std::isfinite(end.secondsSince1970))
            continue;
        event.start = start;
        event.end = end;
        const bool fromAI = event.isFromAI();
        event.isManual = true;
        if (title && !fromAI)
            event.title = text::prefixGraphemes(*title, AppModelEditing::calendarTitleLength);
    }
    if (!saveSchedule(events, noteID))
        return false;
    // The board follows an event of this memo that it shows.
    const auto &link = m.boardLink();
    if (link && link->noteID == noteID && link->source.kind == AppModelBoardLink::Source::Kind::event) {
        const auto shown = std::find_if(m.calendarEvents.begin(), m.calendarEvents.end(), [&](const NoteScheduleEvent &e) {
            return e.id == link->source.eventID && e.noteID == noteID;
        });
        if (shown != m.calendarEvents.end() && !shown->isDismissed()) {
            const Date start = shown->start;
            m.setCalendarDate(start);
            m.calendarFocusRequest = CalendarFocusRequest::make(CalendarVerticalTarget::at(start));
        }
    }
    return true;
}

bool AppModelCanvasOperations::saveSchedule(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!m.store || !note)
        return false;
    try {
        m.store->save(*note, events);
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("일정을 저장하지 못했어요. 원본 메모는 그대로 남아 있어요. "), error);
        return false;
    }
    m.replaceCalendarEvents({noteID}, events);
    m.refreshTodoProjection();
    return true;
}

std::optional<QUuid> AppModelCanvasOperations::createScheduleMemo(qint64 day, double order)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    const QUuid canvasID = m.selectedCanvasID();
    const QPointF free = freeCanvasPosition(canvasID, {}, std::nullopt, std::nullopt,
                                            QSizeF(newCardWidth, newCardHeight), QPointF(24, 24));
    const auto coordinate = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 100000.0) : 24.0; };
    const auto created = m.createMemo(QPointF(coordinate(free.x()), coordinate(free.y())), false, false);
    if (!created)
        return std::nullopt;
    const Date target = shiftedDate(m.clock->date(), day);
    const bool diary = diaryGoalID(canvasID).has_value();
    if (!(created->createdAt == target && !diary)) {
        const bool english = m.interfaceIsEnglish();
        m.updateNote(created->id, false, false, [&](Note &note) {
            note.createdAt = target;
            if (diary)
                note.title = m.diaryTitle(target, english);
        });
        m.saveNote(created->id);
    }
    m.canvasSortSession->setDayOrder({{created->id, order}}, canvasID, std::nullopt);
    m.sendContentChangeNotice();
    return created->id;
}

} // namespace vossel
