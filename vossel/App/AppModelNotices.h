#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelClock.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

// A memo (and its linked companions) went to the archive.
struct AppModelArchiveNotice
{
    QUuid id;
    QUuid noteID;
    std::vector<QUuid> companionIDs;
    friend bool operator==(const AppModelArchiveNotice &, const AppModelArchiveNotice &) = default;
};

// Every memo of a canvas went to the archive with the canvas.
struct AppModelCanvasArchiveNotice
{
    QUuid id;
    MemoCanvas canvas;
    friend bool operator==(const AppModelCanvasArchiveNotice &, const AppModelCanvasArchiveNotice &) = default;
};

// Memos moved to another canvas: the memo first, then its companions. The undo puts each
// one still on `toCanvasID` back on `fromCanvasID` at its recorded position (members that
// had none are placed by the move itself).
struct AppModelMoveNotice
{
    QUuid id;
    std::vector<QUuid> noteIDs;
    QString toCanvasName;
    QUuid fromCanvasID{};
    QUuid toCanvasID{};
    std::map<QUuid, NoteCanvasPosition> originalPositions{};
    friend bool operator==(const AppModelMoveNotice &, const AppModelMoveNotice &) = default;
};

// Two memos were merged; the source waits in the archive until the notice goes.
struct AppModelMergeNotice
{
    QUuid id;
    QUuid targetID;
    QUuid sourceID;
    friend bool operator==(const AppModelMergeNotice &, const AppModelMergeNotice &) = default;
};

// A memo was split in two. The undo compares the halves with `head` and `tail` and puts
// `previousSource`'s text back.
struct AppModelSplitNotice
{
    QUuid id;
    QUuid sourceID;
    QUuid newNoteID;
    Note previousSource{};
    QString head{};
    QString tail{};
    friend bool operator==(const AppModelSplitNotice &, const AppModelSplitNotice &) = default;
};

// What undoing a notice does belongs to the operation that published it; its owner
// installs the step here. An unset step undoes nothing (the notice still goes away).
struct AppModelNoticeUndoSteps
{
    std::function<void(const AppModelArchiveNotice &)> undoArchive;
    std::function<void(const AppModelCanvasArchiveNotice &)> undoCanvasArchive;
    std::function<void(const AppModelMoveNotice &)> undoMove;
    std::function<void(const AppModelMergeNotice &)> undoMerge;
    std::function<void(const AppModelSplitNotice &)> undoSplit;
    // Dismissing a merge notice deletes the merged source for good.
    std::function<void(const AppModelMergeNotice &)> discardMergedSource;
};

// The undo notices of archiving, moving, merging and splitting memos. Each notice is
// published when its operation succeeds and removes itself 8 seconds later; undoing or
// dismissing it, or a newer notice of the same kind, ends that wait.
class AppModelNotices : public virtual AppModelFeature
{
public:
    using ArchiveNotice = AppModelArchiveNotice;
    using CanvasArchiveNotice = AppModelCanvasArchiveNotice;
    using MoveNotice = AppModelMoveNotice;
    using MergeNotice = AppModelMergeNotice;
    using SplitNotice = AppModelSplitNotice;

    static constexpr double noticeLifetime = 8;

    Published<std::optional<ArchiveNotice>> archiveNotice{&objectWillChange};
    Published<std::optional<CanvasArchiveNotice>> canvasArchiveNotice{&objectWillChange};
    Published<std::optional<MoveNotice>> moveNotice{&objectWillChange};
    Published<std::optional<MergeNotice>> mergeNotice{&objectWillChange};
    Published<std::optional<SplitNotice>> splitNotice{&objectWillChange};
    AppModelNoticeUndoSteps noticeUndoSteps;

    void showArchiveNotice(ArchiveNotice notice);
    void showCanvasArchiveNotice(CanvasArchiveNotice notice);
    void showMoveNotice(MoveNotice notice);
    void showMergeNotice(MergeNotice notice);
    void showSplitNotice(SplitNotice notice);

    void undoArchive();
    void dismissArchiveNotice();
    void undoCanvasArchive();
    void dismissCanvasArchiveNotice();
    // True when a memo went back. Without an installed step, the move's own undo runs.
    bool undoMove();
    void dismissMoveNotice();
    void undoMerge();
    void dismissMergeNotice();
    // True when the split was undone. Without an installed step, the split's own undo runs.
    bool undoSplit();
    void dismissSplitNotice();

protected:
    AppModelNotices();
    ~AppModelNotices();

private:
    std::unique_ptr<ModelTask> m_archiveNoticeTask;
    std::unique_ptr<ModelTask> m_canvasArchiveNoticeTask;
    std::unique_ptr<ModelTask> m_moveNoticeTask;
    std::unique_ptr<ModelTask> m_mergeNoticeTask;
    std::unique_ptr<ModelTask> m_splitNoticeTask;
};

} // namespace vossel
