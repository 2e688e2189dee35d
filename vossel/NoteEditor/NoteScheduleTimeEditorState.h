#pragma once

#include "VosselCore/Base/Date.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <array>
#include <optional>

namespace vossel {

// The form state of a timed schedule's editor: the day, start and end it shows, the
// duration presets, whether the range may be saved and the refused-save message.
class NoteScheduleTimeEditorState
{
public:
    struct Preset
    {
        int minutes;
        const char16_t *label;
    };
    static constexpr std::array<Preset, 5> presets{{
        {15, u"15분"}, {30, u"30분"}, {60, u"1시간"}, {90, u"1시간 30분"}, {120, u"2시간"},
    }};
    static inline const QString invalidRangeText = QStringLiteral("끝은 시작보다 뒤여야 하고 같은 날 안이어야 해요.");
    static inline const QString failedText =
        QStringLiteral("시간을 바꾸지 못했어요. 메모가 저장된 뒤 다시 시도해 주세요.");

    NoteScheduleTimeEditorState(Date start, Date end, QTimeZone timeZone = QTimeZone::systemTimeZone());

    Date start() const { return m_start; }
    Date end() const { return m_end; }
    bool failed() const { return m_failed; }

    // Moving the start moves the end with it, keeping the duration.
    void setStart(Date start);
    // The end picker and the presets change only the end.
    void setEnd(Date end);
    void applyPreset(int minutes);
    // The picked day keeps the start's hour and minute (the next existing time in a gap);
    // a day without such a time changes nothing.
    void pickDay(const QDate &day);
    void saveFailed() { m_failed = true; }

    // The end is after the start, and at most the next midnight.
    bool isValid() const;
    bool canSave() const { return isValid() && (m_start != m_originalStart || m_end != m_originalEnd); }
    // Whole minutes of the range, truncated towards zero.
    qint64 durationMinutes() const;
    std::optional<int> selectedPreset() const;
    // The message line: the invalid range first, then a refused save; empty otherwise.
    QString message() const;

    QDateTime local(Date date) const;
    Date date(const QDateTime &moment) const;

private:
    Date m_originalStart, m_originalEnd;
    Date m_start, m_end;
    bool m_failed = false;
    QTimeZone m_timeZone;
};

} // namespace vossel
