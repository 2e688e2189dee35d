#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteBook.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"

#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The services around memo editing that arrive with their own features (memo windows,
// secure cards, AI companions, diet log, video titles, book canvases, card landing). Each
// is the least the editing operations call; the defaults keep what they were told, so
// that the model works without the feature and tests can look at what was asked.

// Memo windows: one per memo, opened and refreshed from the memo; the shell's window
// coordinator serves it.
class StickyWindowService
{
public:
    virtual ~StickyWindowService() = default;
    virtual void refreshWindow(const Note &note) { refreshed.push_back(note.id); }
    virtual void openWindow(const QUuid &noteID) { opened.push_back(noteID); }
    virtual void closeWindow(const QUuid &noteID) { closed.push_back(noteID); }

    std::vector<QUuid> refreshed;
    std::vector<QUuid> opened;
    std::vector<QUuid> closed;
};

// An open secure card; saving encrypts and writes it.
class SecureCardSession
{
public:
    virtual ~SecureCardSession() = default;
    virtual bool save() = 0;
};

class SecureCardWindowCoordinator
{
public:
    std::map<QUuid, std::shared_ptr<SecureCardSession>> sessions;
};

// The AI perspective of a memo and the AI reply on its card.
class NotePerspectiveController
{
public:
    virtual ~NotePerspectiveController() = default;
    virtual void noteDidChange(bool markStale) { changes.push_back(markStale); }
    std::vector<bool> changes;
};

class CanvasAIReplyController
{
public:
    virtual ~CanvasAIReplyController() = default;
    virtual void cancel() { ++cancellations; }
    int cancellations = 0;
};

// The board of memos that share a tag: told each memo that was saved.
class SameTagMemoBoard
{
public:
    std::vector<std::function<void(const QUuid &)>> savedSubscribers;
    void sendSaved(const QUuid &noteID)
    {
        for (const auto &subscriber : savedSubscribers)
            subscriber(noteID);
    }
};

// The diet log's memo analysis; a new revision makes the log refresh.
class DietMemoAnalysisController
{
public:
    int revision = 0;
};

// Operations of neighbouring features that the editing operations call.
class MemoEditingNeighbours
{
public:
    virtual ~MemoEditingNeighbours() = default;

    // Secure cards: takes over what a secure card lets change in the clear; the default
    // accepts without writing.
    virtual bool saveSecureCardNote(const Note &stored, const Note &edited)
    {
        Q_UNUSED(stored);
        secureCardSaves.push_back(edited.id);
        return true;
    }
    // The mascot's record of the user's writing.
    virtual void recordClimberAuthoringEdit(const QUuid &noteID, const Note &previous)
    {
        Q_UNUSED(previous);
        climberAuthoringEdits.push_back(noteID);
    }
    // Diet log: the meal-analysis queue, the creation time on a canvas (none: now), the
    // landing point on a goal canvas (default: the point asked for) and the diet goal a
    // memo belongs to.
    virtual void queueDietMemoAnalysis(const QUuid &noteID) { dietAnalyses.push_back(noteID); }
    virtual std::optional<Date> dietMealDate(const QUuid &canvasID, Date now)
    {
        Q_UNUSED(canvasID);
        Q_UNUSED(now);
        return std::nullopt;
    }
    virtual std::optional<NoteCanvasPosition> layoutNewMemo(const std::optional<NoteCanvasPosition> &point,
                                                            const QUuid &canvasID,
                                                            const std::vector<QRectF> &occupied, QSizeF size)
    {
        Q_UNUSED(canvasID);
        Q_UNUSED(occupied);
        Q_UNUSED(size);
        return point;
    }
    virtual std::optional<QUuid> dietGoalID(const Note &note)
    {
        Q_UNUSED(note);
        return std::nullopt;
    }
    // Video titles: restart the title loading of a memo.
    virtual void refreshVideoMetadata(const QUuid &noteID) { videoMetadataRefreshes.push_back(noteID); }
    // Memo operations: where a new card of this size lands on the canvas.
    virtual std::optional<NoteCanvasPosition> landingPoint(const QUuid &canvasID, const std::set<QUuid> &excluding,
                                                           QSizeF size)
    {
        Q_UNUSED(canvasID);
        Q_UNUSED(excluding);
        Q_UNUSED(size);
        return std::nullopt;
    }
    // Memo schedules: the calendar entry a new memo gets at `time`, or none.
    virtual std::optional<NoteScheduleEvent> newMemoScheduleEvent(const Note &note, Date time)
    {
        Q_UNUSED(note);
        Q_UNUSED(time);
        return std::nullopt;
    }
    // Canvas geometry: the place of the next new memo on a canvas.
    virtual std::optional<NoteCanvasPosition> nextNoteSlot(const QUuid &canvasID)
    {
        Q_UNUSED(canvasID);
        return std::nullopt;
    }
    // Bookshelves: the book memo whose canvas this is, and opening that book's canvas.
    virtual std::optional<QUuid> readingGoalLink(const QUuid &bookCanvasID)
    {
        Q_UNUSED(bookCanvasID);
        return std::nullopt;
    }
    // Memo operations: show a memo for writing where it is, or in its own window.
    virtual void focusNote(const QUuid &noteID) { focusedNotes.push_back(noteID); }
    virtual void openNoteWindowForWriting(const QUuid &noteID) { windowsForWriting.push_back(noteID); }
    // Memo schedules: gives a memo its new-memo calendar entry at `time`.
    virtual void addNewMemoScheduleEvent(const QUuid &noteID, Date time)
    {
        Q_UNUSED(time);
        scheduleEventsAdded.push_back(noteID);
    }
    // Memo schedules: a manual block [start, end) for a memo; false when refused.
    virtual bool addManualSchedule(const QUuid &noteID, Date start, Date end, bool reveal)
    {
        Q_UNUSED(reveal);
        manualSchedules.push_back({noteID, start, end});
        return true;
    }
    struct ManualSchedule
    {
        QUuid noteID;
        Date start;
        Date end;
    };
    std::vector<ManualSchedule> manualSchedules;
    // Canvas operations: opens a canvas in the main window.
    virtual void openCanvas(const QUuid &canvasID) { openedCanvases.push_back(canvasID); }
    // What goes with a deleted memo: its card's playback, the mascot's record of it, its
    // image data and stored file (in the background), the archive counts of its folder and
    // the daily paper's memory of it.
    virtual void stopMediaPlayback(const QUuid &noteID) { stoppedPlayback.push_back(noteID); }
    virtual void clearClimberAuthoring(const QUuid &noteID) { Q_UNUSED(noteID); }
    virtual void removeImages(const std::vector<NoteImageAttachment> &images) { imageRemovals.push_back(images); }
    virtual void deleteCanvasFileData(const CanvasFile &file, const QUuid &noteID)
    {
        Q_UNUSED(file);
        fileRemovals.push_back(noteID);
    }
    virtual void adjustArchiveNoteCounts(const QUuid &fromFolder) { Q_UNUSED(fromFolder); }
    virtual void forgetDailyPaperMemo(const QUuid &noteID) { Q_UNUSED(noteID); }
    std::vector<QUuid> stoppedPlayback;
    std::vector<std::vector<NoteImageAttachment>> imageRemovals;
    std::vector<QUuid> fileRemovals;

    // The inbox panel is the key window.
    virtual bool inboxPanelIsKey() { return false; }
    // Memo kind index: refreshes its reading of a memo when it holds one.
    virtual void refreshNoteKindReading(const Note &note) { Q_UNUSED(note); }

    std::vector<QUuid> secureCardSaves;
    std::vector<QUuid> climberAuthoringEdits;
    std::vector<QUuid> dietAnalyses;
    std::vector<QUuid> videoMetadataRefreshes;
    std::vector<QUuid> focusedNotes;
    std::vector<QUuid> windowsForWriting;
    std::vector<QUuid> scheduleEventsAdded;
    std::vector<QUuid> openedCanvases;
};

} // namespace vossel
