#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/SidebarTagOrdering.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/AppModelValues.h"
#include "vossel/App/CacheSlot.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vossel {

struct GoalListItem;

// Whether the sidebar's tags are those of the selected canvas or of all memos.
enum class SidebarTagScope { canvas, all };

// The key of the memo-list slots. Texts compare by canonical equivalence.
struct AppModelNoteListCacheKey
{
    quint64 revision = 0; // browserNotesRevision
    QString search;
    std::optional<QString> tag;
    std::optional<QString> tagMember;
    bool showsArchive = false;
    LibraryDestination destination = LibraryDestination::canvas;
    QUuid archiveFolderID;
    QUuid canvasID;

    friend bool operator==(const AppModelNoteListCacheKey &a, const AppModelNoteListCacheKey &b);
};

// The key of the sidebar's tag list (kept by the tag list of the sidebar).
struct AppModelSidebarTagListKey
{
    SidebarTagScope scope = SidebarTagScope::canvas;
    std::optional<QUuid> canvasID;
    QString search;
    std::vector<QString> pinned; // tag keys, in order
    SidebarTagSort sort = SidebarTagSort::name;
    bool descending = false;

    friend bool operator==(const AppModelSidebarTagListKey &, const AppModelSidebarTagListKey &) = default;
};

// Every memo of the selected visible canvas and their ids.
struct AppModelActiveCanvasNotes
{
    std::vector<Note> notes;
    std::vector<QUuid> ids;
};

// Keys of the canvas list slots.
struct AppModelRaisedListKey
{
    AppModelNoteListCacheKey list;
    quint64 raise = 0;
    friend bool operator==(const AppModelRaisedListKey &, const AppModelRaisedListKey &) = default;
};
struct AppModelActiveListKey
{
    quint64 revision = 0;
    QUuid canvasID;
    friend bool operator==(const AppModelActiveListKey &, const AppModelActiveListKey &) = default;
};
struct AppModelDietListKey
{
    quint64 revision = 0;
    QUuid canvasID;
    Date day;
    friend bool operator==(const AppModelDietListKey &, const AppModelDietListKey &) = default;
};

// The memo lists the views ask for many times a second, answered from memoised slots, and
// the small queries over canvases and memos beside them: the navigation state the lists
// are keyed by, the revision counters that say when they are stale, the canvas lists with
// raised cards last and stacked cards hidden, the memo lookup by id and the per-memo
// content revision.
//
// Every derived list reads `suggestionNotes`, never `notes`. The lists are returned by
// reference into their slot: a reference stays valid until the same list is asked for
// again or a slot is emptied, so a caller that keeps a list copies it.
class AppModelLists : public virtual AppModelFeature, public AppModelValueTypes
{
public:
    // --- navigation state the lists are keyed by ---

    Published<LibraryDestination> libraryDestination{&objectWillChange, LibraryDestination::canvas};
    // The memo list's search text.
    Published<QString> search{&objectWillChange};
    Published<SidebarTagScope> sidebarTagScope{&objectWillChange, SidebarTagScope::canvas};
    Published<std::optional<CanvasTabStepRequest>> canvasTabStepRequest{&objectWillChange};
    Published<std::optional<NoteMergeRequest>> noteMergeRequest{&objectWillChange};

    // --- keys ---

    using NoteListCacheKey = AppModelNoteListCacheKey;
    using SidebarTagListKey = AppModelSidebarTagListKey;



    // The key built from the current state; reads the published values only.
    NoteListCacheKey noteListCacheKey() const;

    // --- revision counters (wrap at 2^64; none is stored) ---

    // Raised when the raise stamps in `cardRaiseOrder` change.
    quint64 cardRaiseRevision = 0;
    // The raise stamp of each lifted card; the most recently raised is drawn on top.
    std::map<QUuid, quint64> cardRaiseOrder;
    // Raises the cards in the order given (the last one ends on top).
    void raiseCards(const std::vector<QUuid> &noteIDs);

    // Per-memo content revision; a missing entry counts as 0. AI work keeps a result only
    // while the memo's entry still holds the value it started with.
    std::map<QUuid, qint64> revisions;
    qint64 noteRevision(const QUuid &noteID) const;
    // After an edit: a changed memo's revision goes up by one and its pending AI work is
    // dropped; an unchanged one changes nothing.
    void bumpNoteRevision(const QUuid &noteID, bool changed);
    // Drops the memo from every AI queue of the model.
    void cancelPendingAIWork(const QUuid &noteID);

    // Empties the memo-list slots and the live sidebar rows with their parts, for a clean-up
    // that changed memos without advancing a counter (a memo turned into a secure card).
    void clearMemoListCaches();

    // The card stacks' observer: a different value empties the canvas and raised slots.
    void cardStacksDidChange(const std::map<QUuid, std::vector<QUuid>> &oldValue);

    // Memos that stand on a bookshelf of their canvas: drawn on the shelf, never as cards.
    std::map<QUuid, QUuid> shelfByNote;

    // --- canvas and memo queries (computed on every call) ---

    // The visible canvases without those reached through a shelved, live reading book.
    std::vector<MemoCanvas> tabCanvases() const;
    // The canvases of reading goals whose book memo exists and is not archived.
    std::set<QUuid> readingGoalCanvasIDs() const;
    // The archived canvases without those of a goal that has a shelved book.
    std::vector<MemoCanvas> sidebarArchivedCanvases() const;
    // The weight goal that owns the canvas.
    std::optional<GoalListItem> weightGoal(const QUuid &canvasID);
    // The memo list's suggestion order (a strict total order on distinct memos).
    bool suggestionOrder(const Note &a, const Note &b) const;
    void sortSuggestionNotes(std::vector<Note> &notes) const;

    // --- memo lists (memoised) ---

    using ActiveCanvasNotes = AppModelActiveCanvasNotes;


    // The memos the search matches, in suggestion order: in the archive only archived ones;
    // elsewhere unarchived ones, and archived ones too while something is searched.
    const std::vector<Note> &searchedNotes();
    // The tag filter: none without a selected tag, the empty set for the empty tag, else
    // the tag keys the selection stands for.
    std::optional<std::set<QString>> selectedTagKeys();
    // The searched memos narrowed to the selected tag; selecting a canvas does not rebuild it.
    const std::vector<Note> &filteredNotes();
    // The filtered memos of the selected canvas, minus cards stacked under another card.
    const std::vector<Note> &canvasNotes(const NoteListCacheKey &key);
    // The same in drawing order (raised cards last); empty while the selected canvas is not
    // visible.
    const std::vector<Note> &raisedCanvasNotes();
    // Every memo of the selected visible canvas, hand-written before AI-made ones.
    const ActiveCanvasNotes &activeCanvasNotes();
    // The active canvas memos, limited to one day when a day is given.
    const std::vector<Note> &canvasNotes(const std::optional<Date> &dietDay);
    int activeNoteCount(const QUuid &canvasID);
    // Unarchived shown memos.
    int memoBoxNoteCount();
    std::vector<Note> activeNotes() const;
    std::optional<QUuid> activeNoteID(const Note &note, const QUuid &canvasID) const;

    // Stacked cards among the memos: the ids under another card, and per stack top the
    // number of memos under it.
    std::pair<std::set<QUuid>, std::map<QUuid, int>> cardStackMembership(const std::vector<Note> &notes) const;
    // Memos without a raise stamp first in their order, then the raised ones by stamp.
    std::vector<Note> applyRaiseOrder(const std::vector<Note> &notes) const;

    // Per stack-top memo of the last canvas list, how many memos lie under it.
    std::map<QUuid, int> canvasCardStackCountsCache;

    // --- memo lookup ---

    // The memo's current value, or none. Never fails, never touches the store.
    std::optional<Note> note(const QUuid &id) const;
    // The position of each memo in `notes`: only a hint, healed by the lookup that finds it
    // wrong.
    mutable std::unordered_map<QUuid, qsizetype> noteIndexByID;
    std::optional<YouTubeVideo> knownVideo(const QUuid &noteID) const;

    // --- bookkeeping values, filled by the watched-goal refresh and idle thinking ---

    std::optional<WatchedGoalRefreshKey> watchedGoalRefreshKey;
    std::map<QUuid, IdleThinkingBaseline> idleThinkingBaselines;
    std::map<QUuid, PendingIdleThinkingEligibility> pendingIdleThinkingEligibility;

    // --- slots (public so that clean-ups can empty them and tests can watch them) ---

    using RaisedKey = AppModelRaisedListKey;
    using ActiveKey = AppModelActiveListKey;
    using DietKey = AppModelDietListKey;


    CacheSlot<NoteListCacheKey, std::vector<Note>> searchedNotesCache;
    CacheSlot<NoteListCacheKey, std::vector<Note>> filteredNotesCache;
    CacheSlot<NoteListCacheKey, std::vector<Note>> canvasNotesCache;
    CacheSlot<RaisedKey, std::vector<Note>> raisedCanvasNotesCache;
    CacheSlot<ActiveKey, ActiveCanvasNotes> activeCanvasNotesCache;
    CacheSlot<DietKey, std::vector<Note>> dietCanvasNotesCache;
    CacheSlot<quint64, int> memoBoxNoteCountCache;

protected:
    AppModelLists();
    ~AppModelLists();

private:
    bool isOnSelectedCanvas(const Note &note, const QUuid &selected) const;
};

// A memo's tags cleaned: normalised, one per tag key (the first wins), in tag order.
std::vector<QString> normalizedTags(const Note &note);

} // namespace vossel
