#include "vossel/App/AppModel.h"

#include "VosselCore/Store/NoteStore.h"

#include <QMetaObject>
#include <QPointer>

namespace vossel {

AppModelLibrary::AppModelLibrary() = default;
AppModelLibrary::~AppModelLibrary() = default;

void AppModelLibrary::setNotes(std::vector<Note> notes)
{
    m_notes = std::move(notes);
    notesDidChange();
}

void AppModelLibrary::notesDidChange()
{
    ++browserNotesRevision;
    sendContentChangeNotice();
}

void AppModelLibrary::setKnownVideos(std::map<QUuid, YouTubeVideo> videos)
{
    m_knownVideos = std::move(videos);
    sendContentChangeNotice();
}

void AppModelLibrary::setConnections(std::map<QUuid, std::vector<NoteConnection>> connections)
{
    m_connections = std::move(connections);
    ++savedConnectionRevision;
    sendContentChangeNotice();
}

void AppModelLibrary::rebuildSuggestionNotes()
{
    std::vector<Note> copies;
    copies.reserve(m_notes.size());
    std::map<QUuid, Note> byID;
    for (const auto &note : m_notes) {
        const Note *kept = nullptr;
        if (pendingPresentationNoteIDs.contains(note.id)) {
            const auto it = suggestionNotesByID.find(note.id);
            if (it != suggestionNotesByID.end())
                kept = &it->second;
        }
        copies.push_back(kept ? *kept : note);
        byID.emplace(note.id, copies.back());
    }
    suggestionNotes = std::move(copies);
    suggestionNotesByID = std::move(byID);
    ++savedNotesRevision;
}

void AppModelLibrary::loadConnections(bool onlyDismissals, const std::optional<std::set<QUuid>> &noteIDs)
{
    Q_UNUSED(onlyDismissals);
    rebuildSuggestionNotes();
    NoteStore *store = model().store.get();
    if (!store)
        return;
    try {
        auto all = noteIDs ? m_connections : std::map<QUuid, std::vector<NoteConnection>>{};
        for (const auto &note : m_notes) {
            if (noteIDs && !noteIDs->contains(note.id))
                continue;
            auto list = store->connections(note.id);
            if (list.empty())
                all.erase(note.id);
            else
                all[note.id] = std::move(list);
        }
        setConnections(std::move(all));
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("메모 연결을 읽지 못했어요. "), error);
    }
}

void AppModelLibrary::loadRecentMemoMarks(bool atStart)
{
    Q_UNUSED(atStart);
    // Read on the next turn of the main queue so that the first window is not held up.
    QPointer<AppModel> weak(&model());
    QMetaObject::invokeMethod(
        &model(),
        [weak] {
            if (!weak || !weak->store)
                return;
            try {
                weak->recentMemoMarks = weak->store->recentMemoMarks({});
                ++weak->recentMemoMarksRevision;
                weak->recentMemoMarksLoaded = true;
                weak->sendContentChangeNotice();
            } catch (const std::exception &) {
                // The recency lists fall back to the memos' own dates.
            }
        },
        Qt::QueuedConnection);
}

} // namespace vossel
