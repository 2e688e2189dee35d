#include "vossel/App/AppModel.h"

#include "VosselCore/Store/NoteStore.h"

#include <QMetaObject>
#include <QPointer>

namespace vossel {

AppModelLibrary::AppModelLibrary() = default;
AppModelLibrary::~AppModelLibrary() = default;

void AppModelLibrary::setNotes(NoteList notes)
{
    m_notes = std::move(notes);
    notesDidChange();
}

std::shared_ptr<const Note> AppModelLibrary::sharedNote(const Note &note) const
{
    const auto found = m_notes.find(note.id);
    if (found != m_notes.end() && (&*found == &note || *found == note))
        return found.shared();
    return std::make_shared<const Note>(note);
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
    // Pointers to the memos, not copies of them: a memo with its presentation pending keeps
    // its earlier snapshot.
    NoteList snapshots;
    snapshots.reserve(m_notes.size());
    for (auto note = m_notes.begin(); note != m_notes.end(); ++note) {
        if (!pendingPresentationNoteIDs.empty() && pendingPresentationNoteIDs.contains(note.id())) {
            if (const auto kept = suggestionNotesByID.find(note.id()); kept != suggestionNotesByID.end()) {
                snapshots.push_back(kept.shared());
                continue;
            }
        }
        snapshots.push_back(note.shared());
    }
    suggestionNotes = std::move(snapshots);
    ++savedNotesRevision;
}

void AppModelLibrary::loadConnections(bool holdsBackWhileTyping, const std::optional<std::set<QUuid>> &noteIDs)
{
    AppModel &m = model();
    NoteStore *store = m.store.get();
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
        m.reportActionError(QStringLiteral("메모 연결을 읽지 못했어요. "), error);
        return;
    }

    rebuildSuggestionNotes();
    m.goals().notesDidChange(suggestionNotes);
    if (noteIDs) {
        suggestionNotesByID.assign(suggestionNotes);
        std::set<QUuid> affected = *noteIDs;
        for (const QUuid &id : *noteIDs) {
            for (const auto *table : {&m_connections, &links}) {
                if (const auto own = table->find(id); own != table->end()) {
                    for (const auto &link : own->second) {
                        affected.insert(link.sourceID);
                        affected.insert(link.targetID);
                    }
                }
            }
        }
        m.invalidateRelated(affected);
    } else {
        m.resetRelatedCaches();
    }

    connectionDismissals = std::move(dismissals);
    // While the user types, a change from background work waits for the next render.
    if (holdsBackWhileTyping && hasRecentTyping()) {
        ContentBatch batch(*this);
        batch.keepChangeOwed();
        setConnections(std::move(links));
    } else {
        setConnections(std::move(links));
    }
}

void AppModelLibrary::forgetDeletedNoteLinks(const QUuid &noteID)
{
    AppModel &m = model();
    std::set<QUuid> affected{noteID};
    if (const auto own = m_connections.find(noteID); own != m_connections.end()) {
        for (const auto &link : own->second) {
            const QUuid other = link.sourceID == noteID ? link.targetID : link.sourceID;
            affected.insert(other);
            if (const auto theirs = m_connections.find(other); theirs != m_connections.end()) {
                std::erase_if(theirs->second, [&](const NoteConnection &l) {
                    return l.sourceID == noteID || l.targetID == noteID;
                });
                if (theirs->second.empty())
                    m_connections.erase(theirs);
            }
        }
        m_connections.erase(noteID);
    }
    if (const auto own = connectionDismissals.find(noteID); own != connectionDismissals.end()) {
        for (const auto &dismissal : own->second) {
            const QUuid other = dismissal.sourceID == noteID ? dismissal.targetID : dismissal.sourceID;
            if (const auto theirs = connectionDismissals.find(other); theirs != connectionDismissals.end()) {
                std::erase_if(theirs->second, [&](const AIConnectionDismissal &d) {
                    return d.sourceID == noteID || d.targetID == noteID;
                });
                if (theirs->second.empty())
                    connectionDismissals.erase(theirs);
            }
        }
        connectionDismissals.erase(noteID);
    }
    suggestionNotes.eraseID(noteID);
    suggestionNotesByID.erase(noteID);
    ++savedNotesRevision;
    m.goals().notesDidChange(suggestionNotes);
    m.invalidateRelated(affected);
    ++savedConnectionRevision;
    sendContentChangeNotice();
}

bool AppModelLibrary::connectNotes(const QUuid &a, const QUuid &b)
{
    AppModel &m = model();
    if (!m.store || a == b || !m.note(a) || !m.note(b))
        return false;
    std::vector<NoteConnection> joining;
    if (const auto own = m_connections.find(a); own != m_connections.end()) {
        for (const auto &link : own->second) {
            if ((link.sourceID == a && link.targetID == b) || (link.sourceID == b && link.targetID == a))
                joining.push_back(link);
        }
    }
    if (!joining.empty()
        && std::none_of(joining.begin(), joining.end(), [](const NoteConnection &l) { return l.isHidden; }))
        return true;
    try {
        m.store->waitingBrieflyForWriters([&] {
            m.store->setConnectionHidden(a, b, false);
            if (joining.empty())
                m.store->saveConnection(
                    NoteConnection{a, b, ConnectionKind::manual, QStringLiteral("직접 연결한 메모"), 1.0, false});
        });
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("메모를 연결하지 못했어요. "), error);
        return false;
    }
    loadConnections(false, std::set<QUuid>{a, b});
    return true;
}

void AppModelLibrary::hideConnection(const QUuid &a, const QUuid &b)
{
    AppModel &m = model();
    if (eitherHasAIOrigin(a, b))
        return;
    if (m.store) {
        try {
            m.store->setConnectionHidden(a, b, true);
        } catch (const std::exception &error) {
            m.reportActionError(QStringLiteral("연결을 숨기지 못했어요. "), error);
            return;
        }
    }
    loadConnections(false, std::set<QUuid>{a, b});
}

void AppModelLibrary::restoreHiddenConnections(const QUuid &noteID)
{
    AppModel &m = model();
    std::vector<NoteConnection> hidden;
    if (const auto own = m_connections.find(noteID); own != m_connections.end()) {
        for (const auto &link : own->second) {
            if (link.isHidden)
                hidden.push_back(link);
        }
    }
    if (m.store) {
        for (const auto &link : hidden) {
            try {
                m.store->setConnectionHidden(link.sourceID, link.targetID, false);
            } catch (const std::exception &error) {
                m.reportActionError(QStringLiteral("숨긴 연결을 복원하지 못했어요. "), error);
                return;
            }
        }
    }
    loadConnections(false, std::set<QUuid>{noteID});
}

bool AppModelLibrary::eitherHasAIOrigin(const QUuid &a, const QUuid &b) const
{
    const auto hasOrigin = [&](const QUuid &id) {
        const std::optional<Note> note = model().note(id);
        return note && note->aiOrigin.has_value();
    };
    return hasOrigin(a) || hasOrigin(b);
}

bool AppModelLibrary::hasRecentTyping() const
{
    for (const auto &id : dirtyIDs) {
        if (lastInput.contains(id) && model().remainingTypingPause(id) > 0)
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
