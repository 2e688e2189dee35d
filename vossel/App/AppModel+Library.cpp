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
    for (const auto &note : m_notes) {
        const Note *kept = nullptr;
        if (pendingPresentationNoteIDs.contains(note.id)) {
            const auto it = suggestionNotesByID.find(note.id);
            if (it != suggestionNotesByID.end())
                kept = &it->second;
        }
        copies.push_back(kept ? *kept : note);
    }
    suggestionNotes = std::move(copies);
    ++savedNotesRevision;
}

void AppModelLibrary::loadConnections(bool holdsBackWhileTyping, const std::optional<std::set<QUuid>> &noteIDs)
{
    Q_UNUSED(noteIDs); // names the memos whose related lists go stale; those lists come later
    NoteStore *store = model().store.get();
    if (!store)
        return;
    // Each link and each dismissal is listed under both of its memos.
    std::map<QUuid, std::vector<NoteConnection>> links;
    std::map<QUuid, std::vector<AIConnectionDismissal>> dismissals;
    try {
        for (const auto &link : store->allConnections()) {
            if (link.kind != ConnectionKind::manual)
                continue;
            links[link.sourceID].push_back(link);
            links[link.targetID].push_back(link);
        }
        for (const auto &dismissal : store->allConnectionDismissals()) {
            dismissals[dismissal.sourceID].push_back(dismissal);
            dismissals[dismissal.targetID].push_back(dismissal);
        }
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("메모 연결을 읽지 못했어요. "), error);
        return;
    }

    rebuildSuggestionNotes();
    model().goals().notesDidChange(suggestionNotes);
    std::map<QUuid, Note> byID;
    for (const auto &note : suggestionNotes)
        byID.emplace(note.id, note);
    suggestionNotesByID = std::move(byID);

    connectionDismissals = std::move(dismissals);
    // While the user types, a change from background work waits for the next render.
    if (holdsBackWhileTyping && hasRecentTyping()) {
        ++contentNotificationDepth;
        setConnections(std::move(links));
        --contentNotificationDepth;
    } else {
        setConnections(std::move(links));
    }
}

bool AppModelLibrary::hasRecentTyping() const
{
    const auto now = model().clock->now();
    for (const auto &id : dirtyIDs) {
        const auto it = lastInput.find(id);
        if (it != lastInput.end() && it->second + std::chrono::seconds(3) > now)
            return true;
    }
    return false;
}

void AppModelLibrary::loadRecentMemoMarks(bool retries)
{
    AppModel &m = model();
    if (!m.store)
        return;
    recentMemoMarksLoaded = false;
    std::vector<Date> importTimes;
    if (const auto list = m.preferences->arrayValue(AppModelRecentMarks::importTimesKey)) {
        for (const QVariant &item : *list) {
            const auto type = item.typeId();
            if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
                importTimes.push_back(Date{item.toDouble()});
        }
    }
    try {
        recentMemoMarks = m.store->recentMemoMarks(importTimes);
        recentMemoMarksLoaded = true;
    } catch (const std::exception &) {
        // The recency lists fall back to the memos' own dates until a load succeeds.
        recentMemoMarks = {};
        if (retries) {
            QPointer<AppModel> weak(&m);
            m.recentMarksRetryTask = m.clock->schedule(AppModelRecentMarks::marksRetryDelay, [weak] {
                if (!weak || weak->recentMemoMarksLoaded)
                    return;
                weak->loadRecentMemoMarks(false);
                weak->sendContentChangeNotice();
            });
        }
    }
    ++recentMemoMarksRevision;
}

} // namespace vossel
