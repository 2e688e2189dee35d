// What lights up around cards: the tag highlight over the cards carrying a tag, and the
// thought threads from the selected card to its related memos.

#include "VosselCore/Note/NoteTagRules.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/NoteCanvasView.h"

namespace vossel {

namespace {

// The cards carrying the tag among the memos shown; a stack's top card lights for a member.
std::set<QUuid> litCards(const QString &key, const std::vector<Note> &shown,
                         const std::map<QUuid, std::vector<QUuid>> &stacks)
{
    std::set<QUuid> lit;
    for (const Note &note : shown)
        for (const QString &tag : note.tags)
            if (NoteTagRules::key(tag) == key) {
                lit.insert(note.id);
                break;
            }
    std::set<QUuid> tops;
    for (const auto &[top, members] : stacks)
        for (const QUuid &member : members)
            if (lit.count(member))
                tops.insert(top);
    for (const QUuid &top : tops)
        if (std::any_of(shown.begin(), shown.end(), [&](const Note &n) { return n.id == top; }))
            lit.insert(top);
    return lit;
}

} // namespace

void NoteCanvasView::toggleTagHighlight(const QString &tag)
{
    const QString key = NoteTagRules::key(tag);
    if (tagHighlightKey && *tagHighlightKey == key) {
        clearTagHighlight();
        return;
    }
    tagHighlightKey = key;
    tagLitIDs = litCards(key, notesShown(), m_model.cardStacks());
    applyLitCards(tagLitIDs);
}

void NoteCanvasView::clearTagHighlight()
{
    if (!tagHighlightKey)
        return;
    tagHighlightKey.reset();
    tagLitIDs.clear();
    applyLitCards(std::nullopt);
}

void NoteCanvasView::refreshTagHighlight()
{
    if (!tagHighlightKey)
        return;
    std::set<QUuid> lit = litCards(*tagHighlightKey, notesShown(), m_model.cardStacks());
    if (lit == tagLitIDs)
        return;
    // The highlight ends by itself when no card carries the tag any more.
    if (lit.empty()) {
        clearTagHighlight();
        return;
    }
    tagLitIDs = std::move(lit);
    applyLitCards(tagLitIDs);
}

void NoteCanvasView::applyLitCards(const std::optional<std::set<QUuid>> &ids)
{
    cardMotions.setLitIDs(ids);
    invalidate();
}

// --- thought threads ---

std::vector<QUuid> NoteCanvasView::relatedIDs(const QUuid &id, int limit)
{
    std::vector<QUuid> ids;
    for (const RelatedNote &related : m_model.relatedNotes(id, limit)) {
        if (int(ids.size()) >= limit)
            break;
        ids.push_back(related.id());
    }
    return ids;
}

bool NoteCanvasView::threadEndShown(const QUuid &id, const std::unordered_map<QUuid, QRectF> &cardFrames) const
{
    if (!cardFrames.count(id))
        return false;
    const auto note = m_model.note(id);
    if (!note || note->archivedAt)
        return false;
    return !(inlineEditingID && *inlineEditingID == id) || isLiveOnThisCanvas(*note);
}

std::optional<QUuid> NoteCanvasView::connectionTarget(const QUuid &a, const QUuid &b) const
{
    const auto &connections = m_model.connections();
    const auto found = connections.find(a);
    if (found == connections.end())
        return std::nullopt;
    for (const NoteConnection &c : found->second)
        if (!c.isHidden && ((c.sourceID == a && c.targetID == b) || (c.sourceID == b && c.targetID == a)))
            return c.targetID;
    return std::nullopt;
}

std::vector<NoteCanvasView::ThoughtThread> NoteCanvasView::thoughtThreads(
    const std::unordered_map<QUuid, QRectF> &cardFrames)
{
    std::vector<ThoughtThread> threads;
    if (!showsThoughtThreads)
        return threads;
    const auto selected = selectedID();
    if (!selected)
        return threads;
    const auto source = cardFrames.find(*selected);
    if (source == cardFrames.end())
        return threads;
    // One thread from the selected card to each related card on the board; a stored
    // connection decides which end is the child.
    for (const QUuid &related : relatedIDs(*selected)) {
        if (related == *selected || !threadEndShown(related, cardFrames))
            continue;
        const auto target = connectionTarget(*selected, related);
        threads.push_back({*selected, related, source->second, cardFrames.at(related), !target || *target == related});
    }
    return threads;
}

} // namespace vossel
