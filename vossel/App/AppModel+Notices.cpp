#include "vossel/App/AppModel.h"

namespace vossel {

AppModelNotices::AppModelNotices() = default;
AppModelNotices::~AppModelNotices() = default;

namespace {

// Publishes the notice and lets it remove itself after its lifetime, unless a newer
// notice or the user ended it first (dropping the task cancels the wait).
template<typename Notice, typename Dismiss>
void show(AppModel &m, Published<std::optional<Notice>> &slot, std::unique_ptr<ModelTask> &task, Notice notice,
          Dismiss dismiss)
{
    task.reset();
    const QUuid id = notice.id;
    slot = std::move(notice);
    task = m.clock->schedule(AppModelNotices::noticeLifetime, [&m, &slot, id, dismiss] {
        if (slot() && slot()->id == id)
            dismiss(m);
    });
}

// Takes the notice away, ending its wait; the notice taken, or none.
template<typename Notice>
std::optional<Notice> take(Published<std::optional<Notice>> &slot, std::unique_ptr<ModelTask> &task)
{
    task.reset();
    std::optional<Notice> notice = slot();
    if (notice)
        slot = std::nullopt;
    return notice;
}

template<typename Notice>
void run(const std::function<void(const Notice &)> &step, const std::optional<Notice> &notice)
{
    if (notice && step)
        step(*notice);
}

} // namespace

void AppModelNotices::showArchiveNotice(ArchiveNotice notice)
{
    show(model(), archiveNotice, m_archiveNoticeTask, std::move(notice), [](AppModel &m) { m.dismissArchiveNotice(); });
}

void AppModelNotices::showCanvasArchiveNotice(CanvasArchiveNotice notice)
{
    show(model(), canvasArchiveNotice, m_canvasArchiveNoticeTask, std::move(notice),
         [](AppModel &m) { m.dismissCanvasArchiveNotice(); });
}

void AppModelNotices::showMoveNotice(MoveNotice notice)
{
    show(model(), moveNotice, m_moveNoticeTask, std::move(notice), [](AppModel &m) { m.dismissMoveNotice(); });
}

void AppModelNotices::showMergeNotice(MergeNotice notice)
{
    show(model(), mergeNotice, m_mergeNoticeTask, std::move(notice), [](AppModel &m) { m.dismissMergeNotice(); });
}

void AppModelNotices::showSplitNotice(SplitNotice notice)
{
    show(model(), splitNotice, m_splitNoticeTask, std::move(notice), [](AppModel &m) { m.dismissSplitNotice(); });
}

void AppModelNotices::undoArchive()
{
    run(noticeUndoSteps.undoArchive, take(archiveNotice, m_archiveNoticeTask));
}

void AppModelNotices::dismissArchiveNotice()
{
    take(archiveNotice, m_archiveNoticeTask);
}

void AppModelNotices::undoCanvasArchive()
{
    run(noticeUndoSteps.undoCanvasArchive, take(canvasArchiveNotice, m_canvasArchiveNoticeTask));
}

void AppModelNotices::dismissCanvasArchiveNotice()
{
    take(canvasArchiveNotice, m_canvasArchiveNoticeTask);
}

bool AppModelNotices::undoMove()
{
    const std::optional<MoveNotice> notice = take(moveNotice, m_moveNoticeTask);
    if (!notice)
        return false;
    if (noticeUndoSteps.undoMove) {
        noticeUndoSteps.undoMove(*notice);
        return true;
    }
    return model().moveNotesBack(*notice);
}

void AppModelNotices::dismissMoveNotice()
{
    take(moveNotice, m_moveNoticeTask);
}

void AppModelNotices::undoMerge()
{
    run(noticeUndoSteps.undoMerge, take(mergeNotice, m_mergeNoticeTask));
}

void AppModelNotices::dismissMergeNotice()
{
    run(noticeUndoSteps.discardMergedSource, take(mergeNotice, m_mergeNoticeTask));
}

bool AppModelNotices::undoSplit()
{
    const std::optional<SplitNotice> notice = take(splitNotice, m_splitNoticeTask);
    if (!notice)
        return false;
    if (noticeUndoSteps.undoSplit) {
        noticeUndoSteps.undoSplit(*notice);
        return true;
    }
    return model().revertSplit(*notice);
}

void AppModelNotices::dismissSplitNotice()
{
    take(splitNotice, m_splitNoticeTask);
}

} // namespace vossel
