#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QPointer>
#include <algorithm>

namespace vossel {

AppModelContent::AppModelContent() = default;
AppModelContent::~AppModelContent() = default;

void AppModelContent::scheduleContentRefresh(const Note &note)
{
    assertMainThread();
    AppModel &m = model();
    const QUuid id = note.id;
    contentTasks.erase(id);
    pendingContent.insert(id);
    const QUuid generation = newUUID();
    contentGenerations[id] = generation;
    QPointer<AppModel> weak(&m);
    contentTasks[id] = m.clock->schedule(contentRefreshDelay, [weak, id, generation, body = note.body] {
        if (!weak || weak->isTerminating)
            return;
        const auto current = weak->contentGenerations.find(id);
        if (current == weak->contentGenerations.end() || current->second != generation || !weak->note(id))
            return;
        weak->startContentScan(id, generation, body);
    });
}

void AppModelContent::startContentScan(const QUuid &id, const QUuid &generation, const QString &body)
{
    AppModel &m = model();
    QPointer<AppModel> weak(&m);
    noteMatchingWorker.run<std::optional<YouTubeVideo>>(
        &m, [body] { return YouTubeVideo::first(body); },
        [weak, id, generation](std::optional<YouTubeVideo> video) {
            // A newer change, a save that flushed, a deletion or the quit dropped this scan.
            if (!weak || weak->isTerminating)
                return;
            const auto current = weak->contentGenerations.find(id);
            if (current == weak->contentGenerations.end() || current->second != generation || !weak->note(id))
                return;
            weak->applyContentSnapshot(video, id);
            weak->pendingContent.erase(id);
            weak->contentTasks.erase(id);
        });
}

void AppModelContent::flushContentRefresh(const Note &note)
{
    assertMainThread();
    if (pendingContent.erase(note.id) == 0)
        return;
    contentTasks.erase(note.id);
    contentGenerations.erase(note.id);
    applyContentSnapshot(YouTubeVideo::first(note.body), note.id);
}

void AppModelContent::applyContentSnapshot(const std::optional<YouTubeVideo> &video, const QUuid &noteID)
{
    AppModel &m = model();
    ContentBatch batch(*this);
    batch.keepChangeOwed();

    const auto &known = m.knownVideos();
    const auto entry = known.find(noteID);
    const std::optional<YouTubeVideo> before =
        entry == known.end() ? std::nullopt : std::optional<YouTubeVideo>(entry->second);
    if (before != video) {
        auto videos = known;
        if (video)
            videos.insert_or_assign(noteID, *video);
        else
            videos.erase(noteID);
        m.setKnownVideos(std::move(videos));
        m.neighbours->refreshVideoMetadata(noteID);
    }
    const bool holdsVideo = video.has_value();

    const auto &notes = m.notes();
    const auto found = notes.find(noteID);
    if (found == notes.end())
        return;
    const std::size_t index = std::size_t(found - notes.begin());
    Note copy = *found;
    NoteTagRules::updateAttachmentTags(holdsVideo, copy);
    if (copy.tags == found->tags && copy.tagPolicy == found->tagPolicy)
        return;
    m.tagCatalog.update(copy);
    m.changeNotes([&](NoteList &list) { list.replace(index, std::move(copy)); });
}

void AppModelContent::forgetContent(const QUuid &noteID)
{
    contentTasks.erase(noteID);
    contentGenerations.erase(noteID);
    pendingContent.erase(noteID);
    AppModel &m = model();
    if (m.knownVideos().contains(noteID)) {
        auto videos = m.knownVideos();
        videos.erase(noteID);
        m.setKnownVideos(std::move(videos));
    }
}

} // namespace vossel
