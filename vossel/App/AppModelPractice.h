#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Goal/VosselGoal.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class ModelCalendar;
class NoteStore;

// Practice check-ins of routine goals as one-hour calendar entries that end at the
// practice: in one shared log memo per goal, or in a memo per practice day; withdrawn
// again when the check-in is.
class AppModelPractice : public virtual AppModelFeature
{
public:
    static inline const QString practiceRecordMarker = QStringLiteral("루틴 실천 기록");
    static inline const QString practiceMemoFailureLead = QStringLiteral("실천 기록 메모를 만들지 못했어요. ");
    static inline const QString scheduleFailureLead =
        QStringLiteral("일정을 저장하지 못했어요. 원본 메모는 그대로 남아 있어요. ");

    void recordRoutinePractice(const VosselGoal &goal, Date at);
    void cancelRoutinePractice(const VosselGoal &goal, Date at);
    void createPracticeMemo(const VosselGoal &goal, Date at, NoteStore &store);
    std::optional<QUuid> practiceMemoID(const VosselGoal &goal, Date at);
    bool isPracticeMemo(const Note &note, const std::set<QUuid> &linkedNoteIDs, Date at,
                        const ModelCalendar &calendar) const;
    static bool isKeptOnPracticeCancel(const NoteScheduleEvent &event, Date at, const ModelCalendar &calendar);
    // The record event of a practice: the hour that ends at it.
    NoteScheduleEvent practiceRecordEvent(const VosselGoal &goal, const QUuid &noteID, Date at) const;

    // Stores exactly these schedule events for a memo (its unsaved edits first) and
    // brings the calendar in line; a failure is shown in `actionError`.
    void saveSchedule(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID);

protected:
    AppModelPractice();
    ~AppModelPractice();

private:
    // Stores a practice memo with its goal link and publishes it; none when refused.
    std::optional<Note> publishPracticeMemo(const VosselGoal &goal, const QString &title, NoteStore &store);
    std::vector<NoteScheduleEvent> eventsByStart(const QUuid &noteID) const;
};

} // namespace vossel
