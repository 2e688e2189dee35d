#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Diet/DietDay.h"
#include "VosselCore/Note/NoteSearchQuery.h"
#include "VosselCore/Note/NoteTagGrouping.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "vossel/App/ModelListOrder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vossel {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a == b || text::canonicallyEqual(a, b);
}

bool sameOptionalText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameText(*a, *b);
}

// The organisation state of a memo hears of its change once the AI organisation feature
// keeps such states on the model.
template<typename Model>
void tellOrganizationState(Model &m, const QUuid &noteID)
{
    if constexpr (requires { m.organizationStates.find(noteID)->second->noteDidChange(); }) {
        if (const auto found = m.organizationStates.find(noteID); found != m.organizationStates.end())
            found->second->noteDidChange();
    }
}

const std::vector<Note> &emptyNotes()
{
    static const std::vector<Note> empty;
    return empty;
}

} // namespace

bool operator==(const AppModelLists::NoteListCacheKey &a, const AppModelLists::NoteListCacheKey &b)
{
    return a.revision == b.revision && a.showsArchive == b.showsArchive && a.destination == b.destination
        && a.archiveFolderID == b.archiveFolderID && a.canvasID == b.canvasID && sameText(a.search, b.search)
        && sameOptionalText(a.tag, b.tag) && sameOptionalText(a.tagMember, b.tagMember);
}

std::vector<QString> normalizedTags(const Note &note)
{
    std::vector<QString> tags = NoteTagRules::uniqueNormalizedTags(note.tags);
    ModelListOrder::sortTags(tags);
    return tags;
}

AppModelLists::AppModelLists() = default;
AppModelLists::~AppModelLists() = default;

AppModelLists::NoteListCacheKey AppModelLists::noteListCacheKey() const
{
    const AppModel &m = model();
    return NoteListCacheKey{
        .revision = m.browserNotesRevision,
        .search = search(),
        .tag = m.selectedTag(),
        .tagMember = m.selectedTagMember(),
        .showsArchive = libraryDestination() == LibraryDestination::archive,
        .destination = libraryDestination(),
        .archiveFolderID = m.selectedArchiveFolderID(),
        .canvasID = m.selectedCanvasID(),
    };
}

// --- revisions ---

void AppModelLists::raiseCards(const std::vector<QUuid> &noteIDs)
{
    assertMainThread();
    if (noteIDs.empty())
        return;
    quint64 stamp = 0;
    for (const auto &[id, value] : cardRaiseOrder)
        stamp = std::max(stamp, value);
    for (const QUuid &id : noteIDs)
        cardRaiseOrder[id] = ++stamp;
    ++cardRaiseRevision;
    sendContentChangeNotice();
}

qint64 AppModelLists::noteRevision(const QUuid &noteID) const
{
    const auto found = revisions.find(noteID);
    return found == revisions.end() ? 0 : found->second;
}

void AppModelLists::bumpNoteRevision(const QUuid &noteID, bool changed)
{
    assertMainThread();
    if (!changed)
        return;
    ++revisions[noteID];
    cancelPendingAIWork(noteID);
    tellOrganizationState(model(), noteID);
}

void AppModelLists::cancelPendingAIWork(const QUuid &noteID)
{
    // The queues that exist so far; the AI features extend this as they bring theirs.
    AppModel &m = model();
    std::erase(m.analysisQueue, noteID);
    std::erase(m.backgroundQueue, noteID);
    m.runtimeWaitingAnalysis.erase(noteID);
    m.idleOrganizationRequests.erase(noteID);
}

void AppModelLists::clearMemoListCaches()
{
    searchedNotesCache.clear();
    filteredNotesCache.clear();
    canvasNotesCache.clear();
    raisedCanvasNotesCache.clear();
    activeCanvasNotesCache.clear();
    AppModel &m = model();
    m.sidebarMemoRowsCache.clear();
    m.sidebarRowPartsCache.clear();
}

void AppModelLists::cardStacksDidChange(const std::map<QUuid, std::vector<QUuid>> &oldValue)
{
    AppModel &m = model();
    if (oldValue == m.cardStacks())
        return;
    ++m.cardStacksRevision;
    canvasNotesCache.clear();
    raisedCanvasNotesCache.clear();
    m.saveCardStacks();
}

// --- canvas and memo queries ---

std::set<QUuid> AppModelLists::readingGoalCanvasIDs() const
{
    const AppModel &m = model();
    std::set<QUuid> goals;
    for (const auto &[bookID, goalID] : m.bookshelfReadingGoalIDs()) {
        const std::optional<Note> book = note(bookID);
        if (book && !book->archivedAt)
            goals.insert(goalID);
    }
    std::set<QUuid> result;
    if (goals.empty())
        return result;
    for (const MemoCanvas &canvas : m.canvases()) {
        if (canvas.goalID && goals.contains(*canvas.goalID))
            result.insert(canvas.id);
    }
    return result;
}

std::vector<MemoCanvas> AppModelLists::tabCanvases() const
{
    const std::set<QUuid> hidden = readingGoalCanvasIDs();
    std::vector<MemoCanvas> result;
    for (const MemoCanvas &canvas : model().visibleCanvases) {
        if (!hidden.contains(canvas.id))
            result.push_back(canvas);
    }
    return result;
}

std::vector<MemoCanvas> AppModelLists::sidebarArchivedCanvases() const
{
    const AppModel &m = model();
    std::set<QUuid> shelvedGoals;
    for (const auto &[bookID, goalID] : m.bookshelfReadingGoalIDs())
        shelvedGoals.insert(goalID);
    std::vector<MemoCanvas> result;
    for (const MemoCanvas &canvas : m.archivedCanvases) {
        if (!canvas.goalID || !shelvedGoals.contains(*canvas.goalID))
            result.push_back(canvas);
    }
    return result;
}

std::optional<GoalListItem> AppModelLists::weightGoal(const QUuid &canvasID)
{
    AppModel &m = model();
    const auto &canvases = m.canvases();
    const auto canvas = std::find_if(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    if (canvas == canvases.end() || !canvas->goalID)
        return std::nullopt;
    const QUuid goalID = *canvas->goalID;
    for (const GoalListItem &goal : m.goals().goals()) {
        if (goal.id == goalID && goal.templateID == QStringLiteral("weight"))
            return goal;
    }
    return std::nullopt;
}

bool AppModelLists::suggestionOrder(const Note &a, const Note &b) const
{
    return ModelListOrder::suggestionBefore(a, b, libraryDestination() == LibraryDestination::archive);
}

void AppModelLists::sortSuggestionNotes(std::vector<Note> &notes) const
{
    const bool archiveView = libraryDestination() == LibraryDestination::archive;
    // Sorts positions, then moves each memo once: a memo is over a kilobyte, and a sort
    // moving them would copy the whole list many times over.
    std::vector<std::size_t> order(notes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ModelListOrder::suggestionBefore(notes[a], notes[b], archiveView);
    });
    std::vector<Note> sorted;
    sorted.reserve(notes.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(notes[i]));
    notes = std::move(sorted);
}

// --- memo lists ---

const std::vector<Note> &AppModelLists::searchedNotes()
{
    assertMainThread();
    const NoteListCacheKey key = noteListCacheKey();
    return searchedNotesCache.get(key, [&] {
        const NoteSearchQuery query(search());
        const bool archiveView = key.showsArchive;
        std::vector<Note> result;
        for (const Note &n : model().suggestionNotes) {
            const bool archived = n.archivedAt.has_value();
            if (archiveView ? !archived : (archived && query.isEmpty()))
                continue;
            if (query.matches(n))
                result.push_back(n);
        }
        sortSuggestionNotes(result);
        return result;
    });
}

std::optional<std::set<QString>> AppModelLists::selectedTagKeys()
{
    AppModel &m = model();
    const std::optional<QString> &tag = m.selectedTag();
    if (!tag)
        return std::nullopt;
    if (tag->isEmpty())
        return std::set<QString>{};
    if (const auto &member = m.selectedTagMember())
        return std::set<QString>{NoteTagRules::key(*member)};
    std::set<QString> keys;
    for (const QString &member : m.tagGroupMembers(*tag))
        keys.insert(NoteTagRules::key(member));
    if (keys.empty())
        keys.insert(NoteTagRules::key(*tag));
    return keys;
}

const std::vector<Note> &AppModelLists::filteredNotes()
{
    assertMainThread();
    NoteListCacheKey key = noteListCacheKey();
    key.canvasID = MemoCanvas::defaultID();
    if (const auto *hit = filteredNotesCache.find(key))
        return *hit;

    const std::optional<std::set<QString>> tagKeys = selectedTagKeys();
    const std::vector<Note> &searched = searchedNotes();
    std::vector<Note> result;
    if (!tagKeys) {
        result = searched;
    } else {
        for (const Note &n : searched) {
            const std::vector<QString> cleaned = NoteTagRules::uniqueNormalizedTags(n.tags);
            const bool passes = tagKeys->empty()
                ? cleaned.empty()
                : std::any_of(cleaned.begin(), cleaned.end(),
                              [&](const QString &t) { return tagKeys->contains(NoteTagRules::key(t)); });
            if (passes)
                result.push_back(n);
        }
    }
    return filteredNotesCache.store(std::move(key), std::move(result));
}

bool AppModelLists::isOnSelectedCanvas(const Note &n, const QUuid &selected) const
{
    return !n.archivedAt && n.canvasID == selected && !shelfByNote.contains(n.id);
}

const std::vector<Note> &AppModelLists::canvasNotes(const NoteListCacheKey &key)
{
    assertMainThread();
    if (const auto *hit = canvasNotesCache.find(key))
        return *hit;

    const QUuid selected = model().selectedCanvasID();
    std::vector<Note> onCanvas;
    for (const Note &n : filteredNotes()) {
        if (isOnSelectedCanvas(n, selected))
            onCanvas.push_back(n);
    }
    auto [stacked, counts] = cardStackMembership(onCanvas);
    if (!stacked.empty())
        std::erase_if(onCanvas, [&](const Note &n) { return stacked.contains(n.id); });
    canvasCardStackCountsCache = std::move(counts);
    return canvasNotesCache.store(key, std::move(onCanvas));
}

const std::vector<Note> &AppModelLists::raisedCanvasNotes()
{
    assertMainThread();
    const AppModel &m = model();
    if (!m.visibleCanvasIDs.contains(m.selectedCanvasID()))
        return emptyNotes();
    RaisedKey key{noteListCacheKey(), cardRaiseRevision};
    if (const auto *hit = raisedCanvasNotesCache.find(key))
        return *hit;
    std::vector<Note> raised = applyRaiseOrder(canvasNotes(key.list));
    return raisedCanvasNotesCache.store(std::move(key), std::move(raised));
}

const AppModelLists::ActiveCanvasNotes &AppModelLists::activeCanvasNotes()
{
    assertMainThread();
    static const ActiveCanvasNotes none;
    const AppModel &m = model();
    const QUuid selected = m.selectedCanvasID();
    if (!m.visibleCanvasIDs.contains(selected))
        return none;
    return activeCanvasNotesCache.get(ActiveKey{m.browserNotesRevision, selected}, [&] {
        std::vector<Note> handWritten;
        std::vector<Note> aiMade;
        for (const Note &n : m.suggestionNotes) {
            if (isOnSelectedCanvas(n, selected))
                (n.aiOrigin ? aiMade : handWritten).push_back(n);
        }
        ActiveCanvasNotes result;
        result.notes = std::move(handWritten);
        result.notes.insert(result.notes.end(), std::make_move_iterator(aiMade.begin()),
                            std::make_move_iterator(aiMade.end()));
        result.ids.reserve(result.notes.size());
        for (const Note &n : result.notes)
            result.ids.push_back(n.id);
        return result;
    });
}

const std::vector<Note> &AppModelLists::canvasNotes(const std::optional<Date> &dietDay)
{
    assertMainThread();
    if (!dietDay)
        return activeCanvasNotes().notes;
    const auto [start, end] = DietDay::interval(*dietDay);
    const AppModel &m = model();
    return dietCanvasNotesCache.get(DietKey{m.browserNotesRevision, m.selectedCanvasID(), start}, [&] {
        std::vector<Note> result;
        for (const Note &n : activeCanvasNotes().notes) {
            if (n.createdAt >= start && n.createdAt < end)
                result.push_back(n);
        }
        return result;
    });
}

int AppModelLists::activeNoteCount(const QUuid &canvasID)
{
    const auto &counts = model().canvasState().activeNoteCounts;
    const auto found = counts.find(canvasID);
    return found == counts.end() ? 0 : int(found->second);
}

int AppModelLists::memoBoxNoteCount()
{
    const AppModel &m = model();
    return memoBoxNoteCountCache.get(m.browserNotesRevision, [&] {
        return int(std::count_if(m.suggestionNotes.begin(), m.suggestionNotes.end(),
                                 [](const Note &n) { return !n.archivedAt; }));
    });
}

std::vector<Note> AppModelLists::activeNotes() const
{
    std::vector<Note> result;
    for (const Note &n : model().suggestionNotes) {
        if (!n.archivedAt)
            result.push_back(n);
    }
    return result;
}

std::optional<QUuid> AppModelLists::activeNoteID(const Note &n, const QUuid &canvasID) const
{
    if (n.archivedAt || n.canvasID != canvasID)
        return std::nullopt;
    return n.id;
}

std::pair<std::set<QUuid>, std::map<QUuid, int>> AppModelLists::cardStackMembership(const std::vector<Note> &notes) const
{
    std::pair<std::set<QUuid>, std::map<QUuid, int>> result;
    const auto &stacks = model().cardStacks();
    if (stacks.empty())
        return result;
    std::unordered_set<QUuid> present;
    for (const Note &n : notes)
        present.insert(n.id);
    // A card is hidden only under a top card that is itself in the list, so that a stack
    // whose top is gone never hides its cards.
    for (const auto &[top, members] : stacks) {
        if (!present.contains(top))
            continue;
        int under = 0;
        for (const QUuid &member : members) {
            if (member == top || !present.contains(member) || result.first.contains(member))
                continue;
            result.first.insert(member);
            ++under;
        }
        if (under > 0)
            result.second[top] = under;
    }
    return result;
}

std::vector<Note> AppModelLists::applyRaiseOrder(const std::vector<Note> &notes) const
{
    if (cardRaiseOrder.empty())
        return notes;
    std::vector<Note> result;
    result.reserve(notes.size());
    std::vector<std::pair<quint64, const Note *>> raised;
    for (const Note &n : notes) {
        const auto found = cardRaiseOrder.find(n.id);
        if (found == cardRaiseOrder.end())
            result.push_back(n);
        else
            raised.emplace_back(found->second, &n);
    }
    std::stable_sort(raised.begin(), raised.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[stamp, n] : raised)
        result.push_back(*n);
    return result;
}

// --- memo lookup ---

std::optional<Note> AppModelLists::note(const QUuid &id) const
{
    const NoteList &notes = model().notes();
    if (const auto hint = noteIndexByID.find(id); hint != noteIndexByID.end()) {
        const qsizetype p = hint->second;
        if (p >= 0 && p < qsizetype(notes.size()) && notes.idAt(size_t(p)) == id)
            return notes[size_t(p)];
    }
    const auto found = notes.find(id);
    if (found == notes.end())
        return std::nullopt;
    std::unordered_map<QUuid, qsizetype> index;
    index.reserve(notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
        index.emplace(notes.idAt(i), qsizetype(i)); // emplace keeps the first position of a repeated id
    noteIndexByID = std::move(index);
    return notes[size_t(noteIndexByID.at(id))];
}

std::optional<YouTubeVideo> AppModelLists::knownVideo(const QUuid &noteID) const
{
    const auto &videos = model().knownVideos();
    const auto found = videos.find(noteID);
    if (found == videos.end())
        return std::nullopt;
    return found->second;
}

} // namespace vossel
