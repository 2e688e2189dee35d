#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelCalendar.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/Services/MemoEditingNeighbours.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// Editing a stored memo: the one update routine every change passes through, the save
// that writes a changed memo 3 seconds after its last change (with the busy retry and the
// texts that keep the user's input safe when a write fails), and the effects that follow
// an accepted change or the end of editing.
class AppModelEditing : public virtual AppModelFeature
{
public:
    static inline const QString saveFailureLead =
        QStringLiteral("저장하지 못했어요. 입력한 내용은 창에 남아 있어요. ");
    static inline const QString saveDelayedText =
        QStringLiteral("저장이 지연되고 있어요. 입력한 내용은 창에 남아 있어요. 잠시 뒤 다시 저장해 주세요.");
    // Seconds from a memo's last change to its write, and the pause typing keeps.
    static constexpr double saveDelay = 3;
    // Busy replies retried before the delay text is shown.
    static constexpr int busyRetryLimit = 32;
    // Characters of the display title given to manual calendar entries.
    static constexpr int calendarTitleLength = 256;

    // Time of the delayed steps; tests replace it with a ManualModelClock.
    std::shared_ptr<ModelClock> clock = std::make_shared<SystemModelClock>();
    // Day arithmetic and date texts in the user's locale and time zone.
    ModelCalendar calendar;
    // Neighbouring features reached from editing; tests replace them with their doubles.
    std::shared_ptr<MemoEditingNeighbours> neighbours = std::make_shared<MemoEditingNeighbours>();
    std::shared_ptr<StickyWindowService> stickyWindows = std::make_shared<StickyWindowService>();
    std::shared_ptr<SecureCardWindowCoordinator> secureCardWindows = std::make_shared<SecureCardWindowCoordinator>();
    std::shared_ptr<SameTagMemoBoard> sameTagMemoBoard = std::make_shared<SameTagMemoBoard>();
    std::optional<DietMemoAnalysisController> dietMemoController;
    std::map<QUuid, std::shared_ptr<NotePerspectiveController>> perspectiveStates;
    std::map<QUuid, std::shared_ptr<CanvasAIReplyController>> canvasAIReplyStates;
    std::map<QUuid, QString> analysisErrors;

    // The save state of each memo.
    std::map<QUuid, std::unique_ptr<ModelTask>> saveTasks;
    std::map<QUuid, int> storageRetryCounts;
    std::set<QUuid> storageWaitIDs;
    std::map<QUuid, QString> saveErrors;

    // Memos open in an active window, and memos edited inline on their cards.
    std::set<QUuid> activeNoteWindows;
    std::set<QUuid> canvasInlineEditingNoteIDs;
    // Work held back until a memo's editing ends.
    std::set<QUuid> pendingCalendarExportNoteIDs;
    std::set<QUuid> pendingDietAuthoring;
    // Told a memo's undismissed schedule events after its save (set by the calendar export).
    std::function<void(const QUuid &, const std::vector<NoteScheduleEvent> &)> savedCalendarEventsDidChange;

    // The one change path of a stored memo: `change` edits a copy; the hub writes it back
    // and runs the follow-ups its kind of difference calls for, then saves 3 s later.
    // `reconcilesChecklist` moves checklist items with a changed body; `isTyping` holds
    // the heavy follow-ups back until the save.
    void updateNote(const QUuid &id, bool reconcilesChecklist, bool isTyping,
                    const std::function<void(Note &)> &change);
    // Copies a memo's colour and pin into the suggestion and related-memo caches.
    void refreshSuggestionAppearance(const QUuid &id, NoteColor color, bool isPinned);
    // Writes a dirty memo now. True when written or nothing was due; false when the store
    // is closed, the memo is gone, or the write failed or was postponed (busy).
    bool saveNote(const QUuid &id);
    // Retries a write the store refused as busy, with a growing pause.
    void scheduleBusyRetry(const QUuid &id);
    // Seconds until 3 s after the memo's last input; zero without input.
    double remainingTypingPause(const QUuid &id) const;

    // Brings everything that depends on a memo's content in line with its new state.
    void noteDidChange(const Note &note);
    // The editing of a memo ended: delivers its held-back calendar hand-off and effects.
    void noteScheduleDidChange(const QUuid &id);

    // Puts `events` in place of every event of these memos: two assignments of the list,
    // each with its change handling.
    void replaceCalendarEvents(const std::set<QUuid> &noteIDs, const std::vector<NoteScheduleEvent> &events);

    // Closing a memo window unpins its memo, saving it when it is dirty.
    void unpinNote(const QUuid &id);
    // Ticking a to-do: the body and checklist of a memo as one change.
    void applyNoteText(const Note &note, bool reconcilesChecklist, bool isTyping, const QString &body,
                       const std::vector<NoteChecklistItem> &items);

protected:
    AppModelEditing();
    ~AppModelEditing();

private:
    void startDelayedSave(const QUuid &id);
    // The memo's undismissed schedule events, earliest first.
    std::vector<NoteScheduleEvent> undismissedEvents(const QUuid &id) const;
};

} // namespace vossel
