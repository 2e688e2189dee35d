// The card context menu's actions and the bookshelf actions, rebuilt on every pass; each
// closure reads the model when it runs.

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/NoteCanvasView.h"

namespace vossel {

QPointF NoteCanvasView::cardOrigin(const QUuid &id, const std::map<QUuid, NoteCanvasPosition> &positions,
                                   QSizeF board) const
{
    const auto note = m_model.note(id);
    if (!note)
        return {};
    return layoutFrame(*note, positions, board).topLeft();
}

CanvasCardContextMenuActions NoteCanvasView::cardMenuActions(const std::map<QUuid, NoteCanvasPosition> &placements,
                                                             QSizeF board)
{
    CanvasCardContextMenuActions a;
    AppModel &m = m_model;
    const QUuid shown = effectiveCanvasID();
    a.canWrite = m.store != nullptr;
    for (const MemoCanvas &canvas : m.tabCanvases())
        if (canvas.id != shown)
            a.moveDestinations.emplace_back(canvas.id, canvas.name);
    for (const Note &note : notesShown()) {
        if (note.images && !note.images->empty())
            a.imageNoteIDs.insert(note.id);
        if (note.pdf)
            a.pdfNoteIDs.insert(note.id);
        if (note.file)
            a.fileNoteIDs.insert(note.id);
    }
    for (const MemoCanvas &folder : m.archiveFolderCanvases())
        a.archiveFolders.emplace_back(folder.id, folder.name);

    a.fileOpenerName = [&m](const QUuid &id) { return m.fileOpenerName(id); };
    a.edit = [this](const QUuid &id) {
        if (hooks.beginEditingInPlace)
            hooks.beginEditingInPlace(id);
    };
    a.isSecureCard = [&m](const QUuid &id) {
        const auto note = m.note(id);
        return note && note->secureCard.has_value();
    };
    a.convertToSecureCard = [this](const QUuid &id) {
        endInlineEditing();
        if (!inlineEditingID && shelfHooks.convertToSecureCard)
            shelfHooks.convertToSecureCard(id);
    };
    a.hidesMemoWindow = [this, &m](const QUuid &id) {
        const auto note = m.note(id);
        return (note && note->aiOrigin) || cardState.dietNoteIDs.count(id) > 0;
    };
    a.isLocked = [&m](const QUuid &id) { return m.lockedCardIDs().count(id) > 0; };
    if (a.canWrite)
        a.setLocked = [this, placements, board](const QUuid &id, bool locked) {
            if (shelfHooks.setCardLocked)
                shelfHooks.setCardLocked(id, locked, cardOrigin(id, placements, board));
        };
    a.open = [this](const QUuid &id) {
        endInlineEditing();
        selectNote(id, true);
        if (hooks.onEdit)
            hooks.onEdit(id);
        else if (openNoteWindow)
            openNoteWindow(id);
    };
    a.archive = [this, placements, board](const QUuid &id) {
        if (hooks.archiveCard)
            hooks.archiveCard(id, std::nullopt, placements, board);
    };
    a.archiveInto = [this, placements, board](const QUuid &id, const QUuid &folder) {
        if (hooks.archiveCard)
            hooks.archiveCard(id, folder, placements, board);
    };
    a.move = [this](const QUuid &id, const QUuid &canvasID) {
        if (shelfHooks.moveCard)
            shelfHooks.moveCard(id, canvasID);
    };
    a.merge = [&m](const QUuid &id) {
        const auto note = m.note(id);
        if (note && !note->secureCard)
            m.noteMergeRequest = NoteMergeRequest::make(id);
    };
    a.noteColor = [&m](const QUuid &id) -> std::optional<NoteColor> {
        const auto note = m.note(id);
        return note ? std::optional(note->color) : std::nullopt;
    };
    a.changeColor = [&m](const QUuid &id, NoteColor color) {
        m.updateNote(id, false, false, [color](Note &note) { note.color = color; });
    };
    a.copyChecklist = [&m](const QUuid &id) {
        const auto note = m.note(id);
        if (!note)
            return QString();
        return NoteChecklist::unfinishedText(NoteChecklistDocument{note->body, note->checklist.value_or(
                                                                                   std::vector<NoteChecklistItem>{})});
    };
    a.isCardStack = [&m](const QUuid &id) { return m.cardStacks().count(id) > 0; };
    a.hasLinkedMemos = [&m](const QUuid &id) { return !CanvasLinkedMemos::collect(id, m.connections()).direct.empty(); };
    a.toggleCardStack = [this](const QUuid &id) {
        endInlineEditing();
        if (m_model.toggleCardStack(id))
            selectNote(id, false);
        else if (hooks.beep)
            hooks.beep();
    };
    a.copyNoteText = [&m](const QUuid &id) {
        const auto note = m.note(id);
        if (!note)
            return QString();
        QStringList parts;
        for (const QString &part : {text::trimmed(note->title), text::trimmed(note->body)})
            if (!part.isEmpty())
                parts << part;
        return parts.join(QLatin1Char('\n'));
    };
    a.shelfOptions = [this](const QUuid &) {
        std::vector<CanvasShelfOption> options;
        for (const CanvasShelfPresentation &shelf : shownShelfPresentations())
            options.push_back({shelf.id, shelf.name, shelf.isFull});
        return std::optional(options);
    };
    a.deleteSecureCard = [this, placements, board](const QUuid &id) {
        if (hooks.confirmDeletionOf)
            hooks.confirmDeletionOf(id, placements, board);
        else
            requestDeletion(id);
    };
    return a;
}

// --- bookshelves ---

std::vector<CanvasShelfPresentation> NoteCanvasView::shownShelfPresentations() const
{
    return shelfPresentations ? shelfPresentations(effectiveCanvasID()) : std::vector<CanvasShelfPresentation>{};
}

std::optional<QRectF> NoteCanvasView::shelfFrame(const QUuid &bookID, const std::vector<CanvasShelfPresentation> &shelves)
{
    for (const CanvasShelfPresentation &shelf : shelves)
        for (const auto &[noteID, spine] : shelf.spines)
            if (noteID == bookID)
                return shelf.frame;
    return std::nullopt;
}

QString NoteCanvasView::bookDetail(const QUuid &bookID) const
{
    const auto &books = m_model.noteBooks();
    const auto found = books.find(bookID);
    if (found == books.end())
        return {};
    QStringList parts;
    if (const QString author = text::trimmed(found->second.author); !author.isEmpty())
        parts << author;
    if (found->second.pages)
        parts << QStringLiteral("%1쪽").arg(*found->second.pages);
    return parts.join(QStringLiteral(" · "));
}

CanvasShelfActions NoteCanvasView::shelfActions(const std::vector<CanvasShelfPresentation> &presentations)
{
    CanvasShelfActions a;
    a.canWrite = m_model.store != nullptr;
    for (const CanvasShelfPresentation &shelf : presentations)
        a.shelves.push_back({shelf.id, shelf.name, shelf.isFull});
    for (const MemoCanvas &canvas : m_model.canvases())
        if (canvas.id != effectiveCanvasID())
            a.otherCanvases.emplace_back(canvas.id, canvas.name);
    a.open = [this, presentations](const QUuid &book) {
        if (shelfHooks.openBook) {
            for (const CanvasShelfPresentation &shelf : presentations)
                for (const auto &[noteID, spine] : shelf.spines)
                    if (noteID == book) {
                        endInlineEditing();
                        selectNote(book, true);
                        // The spine's frame in canvas coordinates.
                        shelfHooks.openBook(book, spine.translated(shelf.frame.topLeft()));
                        return;
                    }
            return;
        }
        endInlineEditing();
        selectNote(book, true);
        if (hooks.onEdit)
            hooks.onEdit(book);
    };
    a.unshelve = [this, presentations](const QUuid &book) {
        if (!shelfHooks.unshelveBook)
            return;
        // The card lands 16 points below the shelf's left edge.
        if (const auto frame = shelfFrame(book, presentations))
            shelfHooks.unshelveBook(book, frame->left(), frame->bottom() + 16, false);
        else
            shelfHooks.unshelveBook(book, 0, 0, true);
    };
    a.reshelve = [this, presentations](const QUuid &book, const std::optional<QUuid> &target) {
        if (!shelfHooks.shelveBook)
            return;
        // A new shelf stands 24 points right of the one holding the book.
        if (const auto frame = shelfFrame(book, presentations))
            shelfHooks.shelveBook(book, target, frame->right() + 24, frame->top(), false);
        else
            shelfHooks.shelveBook(book, target, 0, 0, true);
    };
    a.addBook = [this](const QUuid &shelf) {
        if (shelfHooks.addBookToShelf)
            shelfHooks.addBookToShelf(shelf);
    };
    a.deleteBook = [this, presentations](const QUuid &book) {
        if (!m_model.store)
            return;
        const auto note = m_model.note(book);
        if (!note)
            return;
        for (const CanvasShelfPresentation &shelf : presentations)
            for (const auto &[noteID, spine] : shelf.spines)
                if (noteID == book) {
                    deletionCandidate = PendingDeletion{
                        PendingDeletion::NoteCase{*note, spine.translated(shelf.frame.topLeft()), true}};
                    if (confirmDeletion)
                        confirmDeletion(*deletionCandidate);
                    return;
                }
    };
    a.bookDetail = [this](const QUuid &book) { return bookDetail(book); };
    return a;
}

} // namespace vossel
