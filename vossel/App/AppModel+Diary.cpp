#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/VosselGoal.h"

#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

bool hasText(const QString &body)
{
    const auto values = text::scalars(body);
    return std::any_of(values.begin(), values.end(), [](char32_t c) { return !text::hasWhiteSpaceProperty(c); });
}

} // namespace

AppModelDiary::AppModelDiary() = default;
AppModelDiary::~AppModelDiary() = default;

QString AppModelDiary::diaryTitle(Date day, bool english) const
{
    const ModelCalendar &calendar = model().calendar;
    return english ? calendar.format(day, englishDiaryFormat, QStringLiteral("en_US"))
                   : calendar.format(day, koreanDiaryFormat, QStringLiteral("ko_KR"));
}

bool AppModelDiary::interfaceIsEnglish() const
{
    return model().parameters().languageCode.startsWith(QStringLiteral("en"));
}

std::optional<QUuid> AppModelDiary::diaryEntryID(const QUuid &goalID, Date day)
{
    AppModel &m = model();
    const GoalController &goals = m.goals();
    const auto &list = goals.goals();
    const auto goal = std::find_if(list.begin(), list.end(), [&](const GoalListItem &g) { return g.id == goalID; });
    if (goal == list.end())
        return std::nullopt;
    if (goal->id != VosselGoal::sampleDiaryID() && goal->templateID != QStringLiteral("diary"))
        return std::nullopt;
    const QString korean = diaryTitle(day, false);
    const QString english = diaryTitle(day, true);
    std::set<QUuid> linked;
    for (const auto &link : goals.linksByGoal(goalID)) {
        if (!link.isDismissed)
            linked.insert(link.noteID);
    }
    std::optional<QUuid> goalCanvas;
    for (const auto &canvas : m.canvases()) {
        if (canvas.goalID == goalID) {
            goalCanvas = canvas.id;
            break;
        }
    }
    const Date dayStart = m.calendar.startOfDay(day);
    std::optional<QUuid> first;
    for (const Note &note : m.notes()) {
        if (!linked.contains(note.id) || m.calendar.startOfDay(note.createdAt) != dayStart || note.archivedAt
            || note.aiOrigin || note.pairThoughtAdoption)
            continue;
        // A memo always names a canvas; the null id stands for none.
        const std::optional<QUuid> canvas = note.canvasID.isNull() ? std::nullopt : std::optional(note.canvasID);
        if (canvas != goalCanvas && note.title != korean && note.title != english)
            continue;
        if (hasText(note.body))
            return note.id;
        if (!first)
            first = note.id;
    }
    return first;
}

std::pair<Date, Date> AppModelDiary::diaryBlock(Date date) const
{
    const ModelCalendar &calendar = model().calendar;
    const double seconds = calendar.minute(date) * 60.0 + calendar.second(date);
    const double rounded = std::round(seconds / 1800) * 1800;
    const double fraction = date.secondsSince1970 - std::floor(date.secondsSince1970);
    const Date start = date.addingSeconds(-seconds - fraction + rounded);
    const Date dayEnd = calendar.addingDays(calendar.startOfDay(start), 1);
    const Date end = std::min(start.addingSeconds(3600), dayEnd);
    return {start, end};
}

std::optional<QUuid> AppModelDiary::startDiaryEntry(const QUuid &goalID, Date date)
{
    assertMainThread();
    AppModel &m = model();
    if (const std::optional<QUuid> existing = diaryEntryID(goalID, date)) {
        m.neighbours->focusNote(*existing);
        return existing;
    }
    const QString title = diaryTitle(date, interfaceIsEnglish());
    const std::optional<QUuid> id = m.createMemoLinkedToGoal(goalID, false, true);
    if (!id)
        return std::nullopt;
    m.updateNote(*id, true, false, [&](Note &note) { note.title = title; });
    m.saveNote(*id);
    const auto [start, end] = diaryBlock(date);
    m.neighbours->addManualSchedule(*id, start, end, true);
    return id;
}

bool AppModelDiary::hasWrittenDiary(const QUuid &goalID, Date date)
{
    AppModel &m = model();
    const DiaryWrittenKey key{m.browserNotesRevision, m.goals().revision, m.canvases().size(),
                              m.calendar.startOfDay(date)};
    if (!diaryWrittenCache || diaryWrittenCache->first != key)
        diaryWrittenCache.emplace(key, std::map<QUuid, bool>{});
    auto &answers = diaryWrittenCache->second;
    if (const auto known = answers.find(goalID); known != answers.end())
        return known->second;
    bool written = false;
    if (const std::optional<QUuid> entry = diaryEntryID(goalID, date)) {
        const std::optional<Note> note = m.note(*entry);
        written = note && hasText(note->body);
    }
    answers[goalID] = written;
    return written;
}

} // namespace vossel
