#pragma once

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Note/NoteList.h"
#include "VosselCore/Note/NoteTagCatalog.h"
#include "VosselCore/Note/TagCreationLedger.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "VosselCore/Store/RecentMemoMarks.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

namespace vossel {

// The memos of the library and their bookkeeping: the memo list with its revision, the
// suggestion copies, videos, tags, connections and recent marks. The large collections
// are not published: each setter sends the content change notice after the change.
class AppModelLibrary : public virtual AppModelFeature
{
public:
    // The live memos of the library, each held once and shared with the suggestion copies.
    const NoteList &notes() const { return m_notes; }
    // Replaces the list: `browserNotesRevision` + 1, then the content change notice.
    void setNotes(NoteList notes);
    // Changes the list in place through `change`, with the same effects as setNotes.
    // `change` takes a NoteList &; one taking a std::vector<Note> & gets a plain copy of the
    // list (every memo copied), and its unchanged memos stay shared afterwards.
    template<typename Change>
    void changeNotes(Change &&change)
    {
        if constexpr (std::is_invocable_v<Change &, NoteList &>) {
            change(m_notes);
        } else {
            std::vector<Note> plain = m_notes.toVector();
            change(plain);
            m_notes.assignKeepingUnchanged(std::move(plain));
        }
        notesDidChange();
    }
    // The shared memo of `notes` equal to `note`, else a new shared copy of it.
    std::shared_ptr<const Note> sharedNote(const Note &note) const;
    // Revision of `notes` (and of the archive filing) for derived lists; wraps.
    quint64 browserNotesRevision = 0;

    // Memo snapshots behind the suggestion lists and the memo list: the memos as they were at
    // the last reload or publication, sharing every unchanged memo with `notes`.
    NoteList suggestionNotes;
    NoteMap suggestionNotesByID;
    quint64 savedNotesRevision = 0;
    // Memos with edits not yet written to the store, and when each was last typed in.
    std::set<QUuid> dirtyIDs;
    std::map<QUuid, std::chrono::steady_clock::time_point> lastInput;
    // Memos whose presentation is pending.
    std::set<QUuid> pendingPresentationNoteIDs;

    // The first video link of each video memo.
    const std::map<QUuid, YouTubeVideo> &knownVideos() const { return m_knownVideos; }
    void setKnownVideos(std::map<QUuid, YouTubeVideo> videos);

    NoteTagCatalog tagCatalog;
    // Creation dates of tags; built over `preferences` by construction.
    std::unique_ptr<TagCreationLedger> tagCreation;

    // Archived memos without a canvas of origin.
    std::set<QUuid> notesWithoutCanvasOrigin;

    // Connections of each memo; every change raises `savedConnectionRevision`.
    const std::map<QUuid, std::vector<NoteConnection>> &connections() const { return m_connections; }
    void setConnections(std::map<QUuid, std::vector<NoteConnection>> connections);
    quint64 savedConnectionRevision = 0;
    std::map<QUuid, std::vector<AIConnectionDismissal>> connectionDismissals;

    RecentMemoMarks recentMemoMarks;
    quint64 recentMemoMarksRevision = 0;
    bool recentMemoMarksLoaded = false;

    // Reloads the manual links and the dismissed suggestions from the store and rebuilds the
    // suggestion copies. `noteIDs` names the memos whose links may have changed (none: any);
    // with `holdsBackWhileTyping` the change waits for the next render while the user types.
    // A store failure is shown in `actionError`.
    void loadConnections(bool holdsBackWhileTyping = false,
                         const std::optional<std::set<QUuid>> &noteIDs = std::nullopt);
    // After a memo's deletion: what a full reload would find, without reading the store
    // again: its links and dismissals leave both ends' lists, its snapshot goes, and the
    // related memos of its linked memos are worked out again.
    void forgetDeletedNoteLinks(const QUuid &noteID);
    // Links two memos by hand, or shows their hidden link again; true when linked after.
    bool connectNotes(const QUuid &a, const QUuid &b);
    // Hides the link between two memos, unless either was made by AI.
    void hideConnection(const QUuid &a, const QUuid &b);
    // Shows every hidden link of a memo again.
    void restoreHiddenConnections(const QUuid &noteID);
    bool eitherHasAIOrigin(const QUuid &a, const QUuid &b) const;
    // A memo with unsaved edits was typed in during the last 3 seconds.
    bool hasRecentTyping() const;
    // Reads the recent-touch marks from the store; after a failure, with `retries`, tries
    // once more 2 s later and publishes.
    void loadRecentMemoMarks(bool retries);

protected:
    AppModelLibrary();
    ~AppModelLibrary();

private:
    void notesDidChange();
    void rebuildSuggestionNotes();

    NoteList m_notes;
    std::map<QUuid, YouTubeVideo> m_knownVideos;
    std::map<QUuid, std::vector<NoteConnection>> m_connections;
};

} // namespace vossel
