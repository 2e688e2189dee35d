#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Note/NoteList.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vossel {

// One to-do: a checklist item of a memo as the to-do list shows it.
struct NoteTodoEntry
{
    QUuid id; // the checklist item's id
    QUuid noteID;
    QUuid canvasID; // the memo's canvas when the entry was built
    QString text;
    QString noteTitle; // the memo's display title
    Date noteCreatedAt;
    NoteColor color = NoteColor::paper;
    bool isCompleted = false;

    friend bool operator==(const NoteTodoEntry &, const NoteTodoEntry &) = default;
};

// The in-memory index that turns the checklist items of all memos into to-dos, kept in one
// manual order. A plain value; only its order is ever stored (by the note store). It takes
// every memo it is given: archived memos, archived canvases and the like are filtered when
// the lists are published, not here.
struct NoteTodoProjection
{
    std::vector<QUuid> order;                               // item ids in to-do order
    std::unordered_map<QUuid, NoteTodoEntry> entriesByID;   // the entry of each projected item
    std::unordered_map<QUuid, std::vector<QUuid>> itemIDsByNote; // all item ids of a memo, body order
    std::unordered_map<QUuid, QUuid> canvasIDByItemID;      // the canvas of each projected item

    // Projects all memos again against the stored order: a completed item shows only while
    // the stored order still holds it; an open item always shows.
    void rebuild(const NoteList &notes, const std::vector<QUuid> &storedOrder);
    // The same over memos held elsewhere (a sorted view, not a copy of the memos).
    void rebuild(const std::vector<const Note *> &notes, const std::vector<QUuid> &storedOrder);
    // Re-projects one memo; true when anything changed. New open items go to the end of
    // the order; changed entries keep their places.
    bool update(const Note &note);
    // Drops the memo's items; true when it had item ids listed.
    bool removeNote(const QUuid &noteID);
    // The order without the memo's items: the order to save with the memo's deletion.
    std::vector<QUuid> orderRemovingNote(const QUuid &noteID) const;

    std::optional<QUuid> canvasID(const QUuid &itemID) const;
    // The item's entry when the item lies on that canvas.
    std::optional<NoteTodoEntry> entry(const QUuid &itemID, const QUuid &canvasID) const;
    // The order with the item moved before `before` (or last) among the places its canvas
    // holds; none when the item or the target is not on that canvas, or nothing would change.
    std::optional<std::vector<QUuid>> orderMoving(const QUuid &itemID, const std::optional<QUuid> &before,
                                                  const QUuid &canvasID) const;
    // The order without completed entries; none when there is none to drop.
    std::optional<std::vector<QUuid>> orderWithoutCompleted() const;
    // Installs an order; completed entries that left it are dropped.
    void applyOrder(const std::vector<QUuid> &newOrder);
    // The entries of a canvas, in order.
    std::vector<NoteTodoEntry> entries(const QUuid &canvasID) const;

    // The entry an item of the memo gets.
    static NoteTodoEntry makeEntry(const Note &note, const NoteChecklistItem &item);
    // The memo's items, sorted by offset (stably) only when they are out of order.
    static std::vector<NoteChecklistItem> itemsInBodyOrder(const Note &note);

    friend bool operator==(const NoteTodoProjection &, const NoteTodoProjection &) = default;
};

} // namespace vossel
