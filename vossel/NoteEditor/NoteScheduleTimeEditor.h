#pragma once

#include "VosselCore/Localization/AppDateFormat.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditorState.h"

#include <QWidget>
#include <functional>
#include <map>

class QDateEdit;
class QLabel;
class QAbstractButton;
class QPushButton;
class QTimeEdit;

namespace vossel {

// The small form that moves one timed schedule: day, start and end, duration presets,
// the message line, and "캘린더에서 보기", "취소", "저장". Nothing is written until a save
// succeeds.
class NoteScheduleTimeEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int formWidth = 340;

    NoteScheduleTimeEditor(const NoteScheduleEvent &event, AppDateFormat format,
                           std::function<bool(const QString &, Date, Date)> reschedule, std::function<void()> onReveal,
                           std::function<void()> onClose, QWidget *parent = nullptr,
                           QTimeZone timeZone = QTimeZone::systemTimeZone());

    const NoteScheduleTimeEditorState &state() const { return m_state; }
    // The form's actions, as its controls run them.
    void setStartTime(const QTime &time);
    void setEndTime(const QTime &time);
    void pickDay(const QDate &day);
    void applyPreset(int minutes);
    void save();
    void cancel();
    void reveal();

    // The header's date: the full date, a space and the weekday in parentheses.
    static QString dateLabel(AppDateFormat format, Date start, const QTimeZone &timeZone);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();

    NoteScheduleEvent m_event;
    AppDateFormat m_format;
    QTimeZone m_timeZone;
    NoteScheduleTimeEditorState m_state;
    std::function<bool(const QString &, Date, Date)> m_reschedule;
    std::function<void()> m_onReveal;
    std::function<void()> m_onClose;
    bool m_rendering = false;

    QLabel *m_dateLabel;
    QDateEdit *m_day;
    QTimeEdit *m_start;
    QTimeEdit *m_end;
    std::map<int, QPushButton *> m_presets;
    QLabel *m_message;
    QAbstractButton *m_saveButton = nullptr;
};

} // namespace vossel
