#include "VosselCore/Todo/NoteTodoProjection.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/TodoOrder.h"

#include <algorithm>
#include <unordered_set>

namespace vossel {

NoteTodoEntry NoteTodoProjection::makeEntry(const Note &note, const NoteChecklistItem &item)
{
    return NoteTodoEntry{
        .id = item.id,
        .noteID = note.id,
        .canvasID = note.canvasID,
        .text = NoteChecklist::itemText(item, note.body),
        .noteTitle = note.displayTitle(),
        .noteCreatedAt = note.createdAt,
        .color = note.color,
        .isCompleted = item.isCompleted,
    };
}

std::vector<NoteChecklistItem> NoteTodoProjection::itemsInBodyOrder(const Note &note)
{
    if (!note.checklist)
        return {};
    std::vector<NoteChecklistItem> items = *note.checklist;
    const bool ordered = std::is_sorted(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a.offset < b.offset;
    });
    if (!ordered)
        std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.offset < b.offset; });
    return items;
}

void NoteTodoProjection::rebuild(const NoteList &notes, const std::vector<QUuid> &storedOrder)
{
    std::vector<const Note *> view;
    view.reserve(notes.size());
    for (const Note &note : notes)
        view.push_back(&note);
    rebuild(view, storedOrder);
}

void NoteTodoProjection::rebuild(const std::vector<const Note *> &notes, const std::vector<QUuid> &storedOrder)
{
    order.clear();
    entriesByID.clear();
    itemIDsByNote.clear();
    canvasIDByItemID.clear();

    const std::unordered_set<QUuid> stored(storedOrder.begin(), storedOrder.end());
    std::vector<QUuid> visited;
    for (const Note *memo : notes) {
        const Note &note = *memo;
        const std::vector<NoteChecklistItem> items = itemsInBodyOrder(note);
        if (items.empty())
            continue;
        std::vector<QUuid> ids;
        ids.reserve(items.size());
        for (const auto &item : items)
            ids.push_back(item.id);
        itemIDsByNote[note.id] = std::move(ids);
        for (const auto &item : items) {
            if (item.isCompleted && !stored.count(item.id))
                continue;
            entriesByID[item.id] = makeEntry(note, item);
            canvasIDByItemID[item.id] = note.canvasID;
            visited.push_back(item.id);
        }
    }
    order = TodoOrder::reconciled(storedOrder, visited);
}

bool NoteTodoProjection::update(const Note &note)
{
    bool changed = false;
    const auto listed = itemIDsByNote.find(note.id);
    const std::vector<QUuid> previous = listed == itemIDsByNote.end() ? std::vector<QUuid>{} : listed->second;
    const std::vector<NoteChecklistItem> items = itemsInBodyOrder(note);
    if (previous.empty() && items.empty())
        return false;

    const bool sameIDs = previous.size() == items.size()
        && std::equal(previous.begin(), previous.end(), items.begin(),
                      [](const QUuid &id, const NoteChecklistItem &item) { return id == item.id; });
    if (!sameIDs) {
        std::unordered_set<QUuid> current;
        for (const auto &item : items)
            current.insert(item.id);
        std::unordered_set<QUuid> removed;
        for (const QUuid &id : previous) {
            if (current.count(id))
                continue;
            removed.insert(id);
            if (entriesByID.erase(id) > 0)
                changed = true;
            canvasIDByItemID.erase(id);
        }
        if (!removed.empty()) {
            const auto before = order.size();
            std::erase_if(order, [&](const QUuid &id) { return removed.count(id) > 0; });
            if (order.size() != before)
                changed = true;
        }
        std::vector<QUuid> ids;
        ids.reserve(items.size());
        for (const auto &item : items)
            ids.push_back(item.id);
        itemIDsByNote[note.id] = std::move(ids);
    }

    std::vector<QUuid> newIDs;
    std::optional<QString> title; // built once, only when an entry needs comparing
    const auto noteTitle = [&]() -> const QString & {
        if (!title)
            title = note.displayTitle();
        return *title;
    };
    for (const auto &item : items) {
        const auto stored = entriesByID.find(item.id);
        if (stored == entriesByID.end() && item.isCompleted)
            continue;
        const bool unchanged = stored != entriesByID.end() && stored->second.isCompleted == item.isCompleted
            && stored->second.color == note.color && stored->second.canvasID == note.canvasID
            && stored->second.noteCreatedAt == note.createdAt && stored->second.noteTitle == noteTitle()
            && NoteChecklist::itemTextMatches(item, note.body, stored->second.text);
        if (!unchanged) {
            NoteTodoEntry entry = makeEntry(note, item);
            if (stored == entriesByID.end()) {
                entriesByID.emplace(item.id, std::move(entry));
                newIDs.push_back(item.id);
                changed = true;
            } else if (!(stored->second == entry)) {
                stored->second = std::move(entry);
                changed = true;
            }
        }
        auto &canvas = canvasIDByItemID[item.id];
        if (canvas != note.canvasID) {
            canvas = note.canvasID;
            changed = true;
        }
    }

    if (!newIDs.empty()) {
        const std::unordered_set<QUuid> inOrder(order.begin(), order.end());
        for (const QUuid &id : newIDs) {
            if (!inOrder.count(id))
                order.push_back(id);
        }
        changed = true;
    }
    return changed;
}

bool NoteTodoProjection::removeNote(const QUuid &noteID)
{
    const auto listed = itemIDsByNote.find(noteID);
    if (listed == itemIDsByNote.end())
        return false;
    const std::vector<QUuid> ids = std::move(listed->second);
    itemIDsByNote.erase(listed);
    for (const QUuid &id : ids) {
        entriesByID.erase(id);
        canvasIDByItemID.erase(id);
    }
    std::erase_if(order, [&](const QUuid &id) { return !entriesByID.count(id); });
    return !ids.empty();
}

std::vector<QUuid> NoteTodoProjection::orderRemovingNote(const QUuid &noteID) const
{
    const auto listed = itemIDsByNote.find(noteID);
    if (listed == itemIDsByNote.end())
        return order;
    const std::unordered_set<QUuid> ids(listed->second.begin(), listed->second.end());
    std::vector<QUuid> result;
    result.reserve(order.size());
    for (const QUuid &id : order) {
        if (!ids.count(id))
            result.push_back(id);
    }
    return result;
}

std::optional<QUuid> NoteTodoProjection::canvasID(const QUuid &itemID) const
{
    const auto found = canvasIDByItemID.find(itemID);
    if (found == canvasIDByItemID.end())
        return std::nullopt;
    return found->second;
}

std::optional<NoteTodoEntry> NoteTodoProjection::entry(const QUuid &itemID, const QUuid &canvas) const
{
    const auto found = canvasIDByItemID.find(itemID);
    if (found == canvasIDByItemID.end() || found->second != canvas)
        return std::nullopt;
    const auto entry = entriesByID.find(itemID);
    if (entry == entriesByID.end())
        return std::nullopt;
    return entry->second;
}

std::optional<std::vector<QUuid>> NoteTodoProjection::orderMoving(const QUuid &itemID,
                                                                  const std::optional<QUuid> &before,
                                                                  const QUuid &canvas) const
{
    if (canvasID(itemID) != canvas)
        return std::nullopt;
    if (before && canvasID(*before) != canvas)
        return std::nullopt;

    std::vector<QUuid> places;
    for (const QUuid &id : order) {
        if (canvasID(id) == canvas)
            places.push_back(id);
    }
    const std::vector<QUuid> moved = TodoOrder::moving(itemID, before, places);

    std::vector<QUuid> result = order;
    size_t next = 0;
    for (QUuid &id : result) {
        if (next >= moved.size())
            break;
        if (canvasID(id) == canvas)
            id = moved[next++];
    }
    if (result == order)
        return std::nullopt;
    return result;
}

std::optional<std::vector<QUuid>> NoteTodoProjection::orderWithoutCompleted() const
{
    std::vector<QUuid> result;
    result.reserve(order.size());
    for (const QUuid &id : order) {
        const auto found = entriesByID.find(id);
        if (found != entriesByID.end() && found->second.isCompleted)
            continue;
        result.push_back(id);
    }
    if (result.size() == order.size())
        return std::nullopt;
    return result;
}

void NoteTodoProjection::applyOrder(const std::vector<QUuid> &newOrder)
{
    const std::unordered_set<QUuid> kept(newOrder.begin(), newOrder.end());
    for (const QUuid &id : order) {
        if (kept.count(id))
            continue;
        const auto found = entriesByID.find(id);
        if (found != entriesByID.end() && found->second.isCompleted) {
            entriesByID.erase(found);
            canvasIDByItemID.erase(id);
        }
    }
    order = newOrder;
}

std::vector<NoteTodoEntry> NoteTodoProjection::entries(const QUuid &canvas) const
{
    std::vector<NoteTodoEntry> result;
    for (const QUuid &id : order) {
        if (canvasID(id) != canvas)
            continue;
        const auto found = entriesByID.find(id);
        if (found != entriesByID.end())
            result.push_back(found->second);
    }
    return result;
}

} // namespace vossel
