#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteSearchQuery.h"
#include "VosselCore/Note/NoteTagGrouping.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <algorithm>
#include <unordered_map>

namespace vossel {

AppModelSidebarTags::AppModelSidebarTags() = default;
AppModelSidebarTags::~AppModelSidebarTags() = default;

// --- tag list ---

SidebarTagScope AppModelSidebarTags::sidebarTagScopeInEffect() const
{
    const AppModel &m = model();
    return m.libraryDestination() == LibraryDestination::canvas ? m.sidebarTagScope() : SidebarTagScope::all;
}

bool AppModelSidebarTags::countsForTagList(const Note &note, const std::optional<QUuid> &canvasFilter) const
{
    if (note.tags.empty())
        return false;
    return !canvasFilter || (note.canvasID == *canvasFilter && !note.archivedAt);
}

std::pair<SidebarTagList, std::map<QString, int>> AppModelSidebarTags::sidebarTagListAndCounts()
{
    assertMainThread();
    AppModel &m = model();
    const SidebarTagScope scope = sidebarTagScopeInEffect();
    std::optional<QUuid> canvasFilter;
    if (scope == SidebarTagScope::canvas) {
        // An unset selection is the null id: then there is nothing to filter by.
        if (!m.selectedCanvasID().isNull())
            canvasFilter = m.selectedCanvasID();
    }
    AppModelSidebarTagListKey key{
        .scope = scope,
        .canvasID = canvasFilter,
        .search = m.search(),
        .pinned = std::vector<QString>(m.pinnedTagKeys().begin(), m.pinnedTagKeys().end()),
        .sort = m.tagSort(),
        .descending = m.tagSortDescending(),
    };
    const std::vector<Note> &notes = m.notes();

    if (sidebarTagListCache && sidebarTagListCache->key == key) {
        AppModelSidebarTagListRecord &cached = *sidebarTagListCache;
        if (cached.revision == m.browserNotesRevision)
            return {cached.list, cached.counts};
        // Only the memo text moved: one walk comparing ids and tags, no normalising.
        size_t matched = 0;
        bool same = true;
        for (const Note &note : notes) {
            if (!countsForTagList(note, canvasFilter))
                continue;
            if (matched >= cached.inputs.size() || cached.inputs[matched].id != note.id
                || cached.inputs[matched].tags != note.tags) {
                same = false;
                break;
            }
            ++matched;
        }
        if (same && matched == cached.inputs.size()) {
            cached.revision = m.browserNotesRevision;
            return {cached.list, cached.counts};
        }
    }

    ++sidebarTagListBuildCount;
    if (m.tagCreation)
        m.tagCreation->seedIfNeeded(notes);
    const NoteSearchQuery query(key.search);
    const bool searching = !text::trimmed(key.search).isEmpty();

    struct Outcome
    {
        bool kept = false;
        QString normalized;
        QString key;
    };
    std::unordered_map<QString, Outcome> outcomes;
    std::map<QString, QString> labelByKey;
    std::map<QString, std::set<QUuid>> memosByKey;
    std::vector<SidebarTagInput> inputs;
    for (const Note &note : notes) {
        if (!countsForTagList(note, canvasFilter))
            continue;
        inputs.push_back(SidebarTagInput{note.id, note.tags});
        const size_t n = std::min(note.tags.size(), sidebarTagsPerMemo);
        for (size_t i = 0; i < n; ++i) {
            const QString &raw = note.tags[i];
            auto found = outcomes.find(raw);
            if (found == outcomes.end()) {
                Outcome outcome;
                if (const std::optional<QString> normalized = NoteTagRules::normalize(raw)) {
                    if (!searching || query.matchesTag(*normalized)) {
                        outcome.kept = true;
                        outcome.normalized = *normalized;
                        outcome.key = NoteTagRules::key(*normalized);
                    }
                }
                found = outcomes.emplace(raw, std::move(outcome)).first;
            }
            const Outcome &outcome = found->second;
            if (!outcome.kept)
                continue;
            // Every key shows the smallest of its written forms, in code-point order.
            auto label = labelByKey.find(outcome.key);
            if (label == labelByKey.end())
                labelByKey.emplace(outcome.key, outcome.normalized);
            else if (text::compareCodePointOrder(outcome.normalized, label->second) < 0)
                label->second = outcome.normalized;
            memosByKey[outcome.key].insert(note.id);
        }
    }

    std::vector<QString> labels;
    labels.reserve(labelByKey.size());
    for (const auto &[tagKey, label] : labelByKey)
        labels.push_back(label);
    const std::vector<SidebarTagEntry> entries = NoteTagGrouping::entries(labels);

    std::map<QString, int> counts;
    for (const SidebarTagEntry &entry : entries) {
        std::set<QUuid> memos;
        for (const QString &member : entry.members) {
            if (const auto found = memosByKey.find(NoteTagRules::key(member)); found != memosByKey.end())
                memos.insert(found->second.begin(), found->second.end());
        }
        counts[NoteTagRules::key(entry.label)] = int(memos.size());
    }

    if (m.tagCreation) {
        std::vector<QString> keys;
        keys.reserve(labelByKey.size());
        for (const auto &[tagKey, label] : labelByKey)
            keys.push_back(tagKey);
        m.tagCreation->noteSeen(keys, m.clock->date());
    }
    const std::set<QString> pinned(key.pinned.begin(), key.pinned.end());
    TagCreationLedger *ledger = m.tagCreation.get();
    SidebarTagList list = SidebarTagOrdering::list(entries, pinned, key.sort, key.descending,
                                                   [ledger](const QString &tagKey) -> std::optional<Date> {
                                                       return ledger ? ledger->date(tagKey) : std::nullopt;
                                                   });
    sidebarTagListCache = AppModelSidebarTagListRecord{
        .key = std::move(key),
        .revision = m.browserNotesRevision,
        .inputs = std::move(inputs),
        .list = std::move(list),
        .counts = std::move(counts),
    };
    return {sidebarTagListCache->list, sidebarTagListCache->counts};
}

// --- browsing ---

void AppModelSidebarTags::selectSidebarTag(const QString &label)
{
    assertMainThread();
    AppModel &m = model();
    todayBrowse = std::nullopt;
    m.selectedTag = label; // the observer runs the selected-tag change handler
    if (m.libraryDestination() == LibraryDestination::canvas)
        m.libraryDestination = LibraryDestination::memos;
}

void AppModelSidebarTags::showAllMemos()
{
    assertMainThread();
    AppModel &m = model();
    todayBrowse = std::nullopt;
    m.libraryDestination = LibraryDestination::memos;
    m.search = QString();
    m.selectedTag = std::nullopt;
}

void AppModelSidebarTags::setSearchText(const QString &text)
{
    assertMainThread();
    AppModel &m = model();
    if (text == m.search())
        return;
    m.selectedTag = std::nullopt;
    m.search = text;
    if (m.libraryDestination() == LibraryDestination::canvas)
        m.libraryDestination = LibraryDestination::memos;
}

void AppModelSidebarTags::showLibraryDestination(LibraryDestination destination)
{
    assertMainThread();
    AppModel &m = model();
    archivedCanvasPresentation = std::nullopt;
    m.archiveFolderTag = std::nullopt;
    m.archiveSearch = QString();
    todayBrowse = std::nullopt;
    m.libraryDestination = destination;
    m.search = QString();
    m.selectedTag = std::nullopt;
}

std::vector<QString> AppModelSidebarTags::tagGroupMembers(const QString &label)
{
    if (label.isEmpty())
        return {};
    std::vector<QString> members = NoteTagGrouping::members(label, model().tagCatalog.groups(NoteTagCatalog::Scope::all).all);
    if (members.size() <= 1)
        return {};
    return members;
}

// --- tag edits of one memo ---

std::vector<QString> AppModelSidebarTags::acceptedAITags(const std::vector<QString> &proposed, const Note &note)
{
    AppModel &m = model();
    const std::vector<QString> suppressed = note.tagPolicy ? note.tagPolicy->suppressedTags : std::vector<QString>{};
    std::set<QString> blocked;
    for (const QString &tag : suppressed)
        blocked.insert(NoteTagRules::key(tag));
    for (const QString &tag : m.tagCatalog.canonicalized(suppressed, m.tagAliases()))
        blocked.insert(NoteTagRules::key(tag));
    std::vector<QString> result;
    for (const QString &tag : m.tagCatalog.canonicalized(proposed, m.tagAliases())) {
        if (!blocked.contains(NoteTagRules::key(tag)))
            result.push_back(tag);
    }
    return result;
}

bool AppModelSidebarTags::addTag(const QString &tag, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    const std::optional<Note> original = m.note(noteID);
    if (!original)
        return false;
    Note changed = *original;
    if (!NoteTagRules::add(tag, changed))
        return false;
    if (changed.isSecureCard()) {
        if (const std::optional<Note> again = m.note(noteID)) {
            const bool saved = m.neighbours->saveSecureCardNote(*again, changed);
            if (saved)
                recordNewTags(changed.tags);
            return saved;
        }
    }
    recordNewTags(changed.tags);
    if (m.note(noteID))
        m.touchRecentMemo(noteID, m.clock->date());
    const std::vector<QString> tags = changed.tags;
    const std::optional<NoteTagPolicy> policy = changed.tagPolicy;
    m.updateNote(noteID, false, false, [&](Note &n) {
        n.tags = tags;
        n.tagPolicy = policy;
    });
    m.saveNote(noteID);
    return true;
}

void AppModelSidebarTags::removeTag(const QString &tag, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    if (const std::optional<Note> current = m.note(noteID)) {
        const QString wanted = NoteTagRules::key(tag);
        if (std::any_of(current->tags.begin(), current->tags.end(),
                        [&](const QString &t) { return NoteTagRules::key(t) == wanted; }))
            m.touchRecentMemo(noteID, m.clock->date());
    }
    m.updateNote(noteID, false, false, [&](Note &n) { NoteTagRules::remove(tag, n); });
    m.saveNote(noteID);
}

void AppModelSidebarTags::applyClimberTags(const std::vector<QString> &proposed, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const bool mayUseAI = climberMayUseAI ? climberMayUseAI() : true;
    if (!mayUseAI || !m.autoTagsEnabled() || !m.store)
        return;
    const std::optional<Note> original = m.note(noteID);
    if (!original || original->archivedAt || original->isSecureCard())
        return;
    Note changed = *original;
    const std::vector<QString> first(proposed.begin(), proposed.begin() + qsizetype(std::min<size_t>(proposed.size(), 20)));
    NoteTagRules::applyClimber(acceptedAITags(first, changed), changed);
    if (changed.tags == original->tags && changed.tagPolicy == original->tagPolicy)
        return;
    recordNewTags(changed.tags);
    const std::vector<QString> tags = changed.tags;
    const std::optional<NoteTagPolicy> policy = changed.tagPolicy;
    m.updateNote(noteID, false, false, [&](Note &n) {
        n.tags = tags;
        n.tagPolicy = policy;
    });
}

void AppModelSidebarTags::saveUneditedDirtyNote(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (m.isTerminating || !m.store || !m.dirtyIDs.contains(noteID))
        return;
    if (m.canvasInlineEditingNoteIDs.contains(noteID) || m.openNoteWindows.contains(noteID)
        || m.activeNoteWindows.contains(noteID) || m.pendingPresentationNoteIDs.contains(noteID))
        return;
    const std::optional<Note> current = m.note(noteID);
    if (!current || current->isSecureCard())
        return;
    const auto suggestion = m.suggestionNotesByID.find(noteID);
    if (suggestion == m.suggestionNotesByID.end() || suggestion->second.isSecureCard()
        || suggestion->second.canvasID != current->canvasID || suggestion->second.title != current->title
        || suggestion->second.body != current->body)
        return;
    m.saveNote(noteID);
}

void AppModelSidebarTags::recordNewTags(const std::vector<QString> &tags)
{
    AppModel &m = model();
    if (!m.tagCreation)
        return;
    const std::map<QString, int> counts = m.tagCatalog.noteCounts(NoteTagCatalog::Scope::all);
    std::vector<QString> fresh;
    const size_t n = std::min<size_t>(tags.size(), 64);
    for (size_t i = 0; i < n; ++i) {
        const QString tagKey = NoteTagRules::key(tags[i]);
        if (!counts.contains(tagKey))
            fresh.push_back(tagKey);
    }
    if (!fresh.empty())
        m.tagCreation->noteSeen(fresh, m.clock->date());
}

// --- hidden tag-flow paths ---

namespace {

bool isCanonicalID(QStringView text)
{
    const std::optional<QUuid> id = parseUUID(text);
    return id && uuidText(*id) == text;
}

} // namespace

bool AppModelSidebarTags::isTagFlowDismissalKey(const QString &key)
{
    if (key.startsWith(u"single:"))
        return isCanonicalID(QStringView(key).mid(7));
    if (!key.startsWith(u"pair:"))
        return false;
    const QStringView rest = QStringView(key).mid(5);
    const qsizetype bar = rest.indexOf(u'|');
    if (bar < 0)
        return false;
    const QStringView a = rest.left(bar);
    const QStringView b = rest.mid(bar + 1);
    return isCanonicalID(a) && isCanonicalID(b) && a.compare(b) < 0;
}

QStringList AppModelSidebarTags::loadHiddenTagFlowPathKeys()
{
    AppModel &m = model();
    if (m.hiddenTagFlowPathKeys)
        return *m.hiddenTagFlowPathKeys;
    QStringList stored;
    if (m.preferences) {
        if (const auto list = m.preferences->arrayValue(hiddenTagFlowPathsKey)) {
            for (const QVariant &entry : *list) {
                if (entry.typeId() == QMetaType::QString)
                    stored.append(entry.toString());
            }
        }
    }
    if (stored.size() > 256)
        stored = stored.mid(stored.size() - 256);
    QStringList result;
    for (const QString &entry : stored) {
        if (!isTagFlowDismissalKey(entry))
            continue;
        result.removeAll(entry);
        result.append(entry);
        if (result.size() > maximumHiddenTagFlowPaths)
            result.removeFirst();
    }
    m.hiddenTagFlowPathKeys = result;
    m.hasHiddenTagFlowPaths = !result.isEmpty();
    return result;
}

void AppModelSidebarTags::hideTagFlowPath(const QString &dismissalKey)
{
    AppModel &m = model();
    QStringList keys = loadHiddenTagFlowPathKeys();
    keys.removeAll(dismissalKey);
    keys.append(dismissalKey);
    while (keys.size() > maximumHiddenTagFlowPaths)
        keys.removeFirst();
    m.hiddenTagFlowPathKeys = keys;
    m.hasHiddenTagFlowPaths = !keys.isEmpty();
    if (m.preferences)
        m.preferences->setValue(hiddenTagFlowPathsKey, QVariant(keys));
    m.tagFlowDismissalRevision = m.tagFlowDismissalRevision() + 1;
}

void AppModelSidebarTags::showHiddenTagFlowPaths()
{
    AppModel &m = model();
    loadHiddenTagFlowPathKeys();
    m.hiddenTagFlowPathKeys = QStringList();
    m.hasHiddenTagFlowPaths = false;
    if (m.preferences)
        m.preferences->removeValue(hiddenTagFlowPathsKey);
    m.tagFlowDismissalRevision = m.tagFlowDismissalRevision() + 1;
}

} // namespace vossel
