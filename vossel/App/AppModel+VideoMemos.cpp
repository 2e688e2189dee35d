#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"

namespace vossel {

QString AppModelVideoMemos::videoMemoTitle(const QString &title)
{
    const QString trimmed = text::trimmed(title);
    if (trimmed.isEmpty())
        return placeholderTitle;
    const auto bounds = text::graphemeBoundaries(trimmed);
    if (qsizetype(bounds.size()) - 1 <= maximumTitleCharacters)
        return trimmed;
    return trimmed.left(bounds[size_t(maximumTitleCharacters)]);
}

std::optional<QUuid> AppModelVideoMemos::createVideoMemo(const YouTubeVideo &video, const QString &title,
                                                         const QUuid &id,
                                                         const std::optional<NoteCanvasPosition> &position,
                                                         const std::optional<QUuid> &canvasID,
                                                         const std::optional<Date> &createdAt, bool selects)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    if (m.note(id))
        return std::nullopt; // a repeated hand-over never makes a second memo
    Note note;
    note.id = id;
    note.title = videoMemoTitle(title);
    note.body = video.watchURL().absoluteString();
    note.createdAt = note.updatedAt = Date::now();
    if (createdAt)
        note.createdAt = *createdAt;
    if (position && position->isValid())
        note.canvasPosition = position;
    note.canvasID = canvasID.value_or(m.selectedCanvasID());
    NoteTagRules::updateAttachmentTags(true, note);
    try {
        m.store->save(note, std::vector<NoteScheduleEvent>{});
    } catch (const std::exception &error) {
        m.reportActionError(failureLead, error);
        return std::nullopt;
    }
    m.tagCatalog.update(note);
    if (m.hasCanvasState()) {
        MemoCanvasState state = m.canvasState();
        state.noteDidChange(note);
        m.setCanvasState(std::move(state));
    }
    {
        ContentBatch batch(*this);
        m.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
        auto videos = m.knownVideos();
        videos.insert_or_assign(id, video);
        m.setKnownVideos(std::move(videos));
    }
    if (selects) {
        m.selectNote(id);
        m.libraryDestination = LibraryDestination::canvas;
        m.search = QString();
        const auto old = m.selectedTag();
        m.selectedTag = std::nullopt;
        m.selectedTagDidChange(old);
    }
    return id;
}

} // namespace vossel
