#include "vossel/NoteEditor/NoteScheduleTimeEditorState.h"

#include <cmath>

namespace vossel {

NoteScheduleTimeEditorState::NoteScheduleTimeEditorState(Date start, Date end, QTimeZone timeZone)
    : m_originalStart(start), m_originalEnd(end), m_start(start), m_end(end), m_timeZone(std::move(timeZone))
{
}

QDateTime NoteScheduleTimeEditorState::local(Date date) const
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(date.secondsSince1970 * 1000)), m_timeZone);
}

Date NoteScheduleTimeEditorState::date(const QDateTime &moment) const
{
    return Date::fromSecondsSince1970(double(moment.toMSecsSinceEpoch()) / 1000);
}

void NoteScheduleTimeEditorState::setStart(Date start)
{
    const double duration = m_end.secondsSince(m_start);
    m_start = start;
    m_end = start.addingSeconds(duration);
    m_failed = false;
}

void NoteScheduleTimeEditorState::setEnd(Date end)
{
    m_end = end;
}

void NoteScheduleTimeEditorState::applyPreset(int minutes)
{
    m_end = m_start.addingSeconds(minutes * 60.0);
    m_failed = false;
}

void NoteScheduleTimeEditorState::pickDay(const QDate &day)
{
    if (!day.isValid())
        return;
    const QTime clock = local(m_start).time();
    const QTime wanted(clock.hour(), clock.minute(), 0);
    // In a daylight-saving gap the clock time does not exist: take the next one that does.
    for (int minutes = 0; minutes <= 24 * 60; ++minutes) {
        const QDateTime candidate(day, wanted.addSecs(minutes * 60), m_timeZone);
        if (wanted.addSecs(minutes * 60) < wanted && minutes > 0)
            break; // past midnight of the picked day
        if (candidate.isValid() && candidate.date() == day
            && candidate.time() == wanted.addSecs(minutes * 60)) {
            setStart(date(candidate));
            return;
        }
    }
}

bool NoteScheduleTimeEditorState::isValid() const
{
    if (!(m_end.secondsSince1970 > m_start.secondsSince1970))
        return false;
    return local(m_start).date() == local(m_end.addingSeconds(-1)).date();
}

qint64 NoteScheduleTimeEditorState::durationMinutes() const
{
    return qint64(std::trunc(m_end.secondsSince(m_start) / 60));
}

std::optional<int> NoteScheduleTimeEditorState::selectedPreset() const
{
    const qint64 minutes = durationMinutes();
    for (const Preset &preset : presets)
        if (preset.minutes == minutes)
            return preset.minutes;
    return std::nullopt;
}

QString NoteScheduleTimeEditorState::message() const
{
    if (!isValid())
        return invalidRangeText;
    return m_failed ? failedText : QString();
}

} // namespace vossel
