#pragma once

#include "VosselCore/Note/CanvasBookshelf.h"
#include "VosselCore/Note/NoteBook.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <map>
#include <vector>

namespace vossel {

// Bookshelves on canvases and the book records of book memos.
class NoteStoreBookshelves : public virtual NoteStoreFeature
{
public:
    // Every shelf with its books in shelf order, by creation.
    std::vector<CanvasBookshelf> canvasBookshelves();
    // A new shelf on a live canvas holding its first book; the name follows the shelf name
    // rule (NoteStoreError invalidInput otherwise).
    CanvasBookshelf createCanvasBookshelf(const QUuid &canvasID, const QString &name, double x, double y,
                                          const QUuid &firstNoteID);
    // Puts a book card at the end of a shelf of its own canvas, taking it off any other
    // shelf; a full or missing shelf, or a memo on another canvas, changes nothing.
    void shelveNote(const QUuid &noteID, const QUuid &shelfID);
    void setCanvasBookshelfPinned(const QUuid &shelfID, bool pinned);

    // Validates and upserts a memo's book record.
    void saveNoteBook(const NoteBook &book);
    std::map<QUuid, NoteBook> noteBooks();

protected:
    NoteStoreBookshelves() = default;

private:
    void writeShelfMembership(const QUuid &noteID, const QUuid &shelfID);
};

} // namespace vossel
