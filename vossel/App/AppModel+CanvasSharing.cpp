#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Store/NoteStore.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <map>
#include <set>

namespace vossel {

namespace {

// The image service's part that an import needs: the bytes become an asset of a format the
// library keeps, with the size read from the image itself.
std::optional<NoteImageAttachment> stageImage(NoteStore &store, const QByteArray &data, const QString &filename)
{
    static const std::map<QByteArray, QString> typeByFormat = {
        {"png", QStringLiteral("public.png")},         {"jpeg", QStringLiteral("public.jpeg")},
        {"jpg", QStringLiteral("public.jpeg")},        {"gif", QStringLiteral("com.compuserve.gif")},
        {"bmp", QStringLiteral("com.microsoft.bmp")},  {"tiff", QStringLiteral("public.tiff")},
        {"webp", QStringLiteral("org.webmproject.webp")},
    };
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto type = typeByFormat.find(reader.format());
    const QSize size = reader.size();
    if (type == typeByFormat.end() || !size.isValid())
        return std::nullopt;
    NoteImageAttachment attachment{QUuid::createUuid(), filename, type->second, size.width(), size.height(),
                                   data.size()};
    if (!NoteImageLimits::isValid(attachment))
        return std::nullopt;
    try {
        store.stageImages({NoteImagePayload{attachment, data}});
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return attachment;
}

std::optional<double> sizeWithin(const std::optional<double> &v, double low, double high)
{
    return v && *v >= low && *v <= high ? v : std::nullopt;
}

} // namespace

std::optional<QUuid> AppModelCanvasOperations::createListedCanvas()
{
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    MemoCanvas created;
    try {
        created = m.store->createCanvas();
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("캔버스를 만들지 못했어요. "), error);
        return std::nullopt;
    }
    std::vector<MemoCanvas> list = m.canvasState().canvases;
    list.push_back(created);
    publishCanvasList(std::move(list));
    return created.id;
}

std::optional<QUuid> AppModelCanvasOperations::createCanvas()
{
    assertMainThread();
    const auto id = createListedCanvas();
    if (!id)
        return std::nullopt;
    openCanvas(*id);
    startCanvasSync();
    return id;
}

AppModelCanvasOperations::CanvasShareExport AppModelCanvasOperations::canvasShareExport(const QUuid &canvasID) const
{
    const AppModel &m = model();
    const auto empty = [] { return CanvasShareError(CanvasShareError::Case::empty); };
    if (!m.store)
        throw empty();
    const MemoCanvas *canvas = findCanvas(canvasID);
    if (!canvas)
        throw empty();

    std::map<QUuid, std::int64_t> refs;
    std::vector<CanvasSharePackage::Card> cards;
    qint64 skipped = 0;
    for (const auto &note : m.notes()) {
        if (note.canvasID != canvasID || note.archivedAt)
            continue;
        if (note.secureCard || note.pdf || note.file) {
            ++skipped;
            continue;
        }
        std::vector<CanvasSharePackage::Image> images;
        for (const auto &attachment : note.images.value_or(std::vector<NoteImageAttachment>{})) {
            if (auto bytes = m.store->imageData(attachment.id))
                images.push_back({attachment.filename, std::move(*bytes)});
        }
        const auto ref = static_cast<std::int64_t>(cards.size()) + 1;
        refs[note.id] = ref;
        CanvasSharePackage::Card card;
        card.ref = ref;
        card.title = note.title;
        card.body = note.body;
        card.color = rawValue(note.color);
        card.tags = std::vector<QString>(note.tags.begin(), note.tags.end());
        if (note.canvasPosition) {
            card.x = note.canvasPosition->x;
            card.y = note.canvasPosition->y;
        }
        card.width = note.canvasWidth;
        card.height = note.canvasHeight;
        card.images = std::move(images);
        card.isLocked = m.lockedCardIDs().contains(note.id);
        cards.push_back(std::move(card));
    }
    if (cards.empty())
        throw empty();

    std::vector<CanvasSharePackage::Book> books;
    for (const auto &[noteID, ref] : refs) {
        const auto found = m.noteBooks().find(noteID);
        if (found == m.noteBooks().end())
            continue;
        const NoteBook &b = found->second;
        books.push_back({ref, b.author, b.catalogTitle, b.pages, b.isbn, b.sourceURL, b.summary, b.cover});
    }
    std::stable_sort(books.begin(), books.end(), [](const auto &a, const auto &b) { return a.card < b.card; });

    std::vector<CanvasSharePackage::Shelf> shelves;
    for (const auto &shelf : m.store->canvasBookshelves()) {
        if (shelf.canvasID != canvasID)
            continue;
        CanvasSharePackage::Shelf s{shelf.name, shelf.x, shelf.y, shelf.isPinned, {}};
        for (const QUuid &id : shelf.noteIDs) {
            if (const auto ref = refs.find(id); ref != refs.end())
                s.cards.push_back(ref->second);
        }
        shelves.push_back(std::move(s));
    }

    std::set<std::pair<std::int64_t, std::int64_t>> emitted;
    std::vector<CanvasSharePackage::Link> links;
    for (const auto &[noteID, ref] : refs) {
        const auto list = m.connections().find(noteID);
        if (list == m.connections().end())
            continue;
        for (const auto &c : list->second) {
            if (c.isHidden || c.kind != ConnectionKind::manual)
                continue;
            const QUuid other = c.sourceID == noteID ? c.targetID : c.sourceID;
            const auto otherRef = refs.find(other);
            if (otherRef == refs.end() || otherRef->second == ref)
                continue;
            const auto pair = std::minmax(ref, otherRef->second);
            if (emitted.insert(pair).second)
                links.push_back({pair.first, pair.second});
        }
    }
    std::sort(links.begin(), links.end(),
              [](const auto &x, const auto &y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

    return {CanvasSharePackage(canvas->name, Date::now(), std::move(cards), std::move(books), std::move(shelves),
                               std::move(links)),
            skipped};
}

std::optional<QUuid> AppModelCanvasOperations::importSharedCanvas(const CanvasSharePackage &package)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store) {
        m.actionError = QStringLiteral("지금은 캔버스를 가져올 수 없어요.");
        return std::nullopt;
    }
    const std::optional<QUuid> canvasID = createCanvas();
    if (!canvasID)
        return std::nullopt;
    renameCanvas(*canvasID, package.name.isEmpty() ? QStringLiteral("공유받은 캔버스") : package.name);
    NoteStore &store = *m.store;
    const Date importedAt = Date::now();
    std::map<std::int64_t, const CanvasSharePackage::Book *> bookByCard;
    for (const auto &book : package.books)
        bookByCard.emplace(book.card, &book);

    std::map<std::int64_t, QUuid> noteByRef;
    std::vector<QUuid> saved;
    for (const auto &card : package.cards) {
        std::vector<NoteImageAttachment> attachments;
        for (const auto &image : card.images) {
            if (qsizetype(attachments.size()) >= CanvasSharePackage::maximumImages)
                break;
            const auto stored = canvasServices.storeImage ? canvasServices.storeImage(image.data, image.filename)
                                                          : stageImage(store, image.data, image.filename);
            if (stored)
                attachments.push_back(*stored);
        }
        Note note;
        note.id = QUuid::createUuid();
        note.title = card.title;
        note.body = card.body;
        note.createdAt = importedAt;
        note.updatedAt = importedAt;
        note.color = parseRawValue<NoteColor>(card.color).value_or(NoteColor::paper);
        note.tags = std::vector<QString>(card.tags.begin(), card.tags.end());
        if (card.x && card.y) {
            const NoteCanvasPosition position{*card.x, *card.y};
            if (position.isValid())
                note.canvasPosition = position;
        }
        const auto checklist = NoteChecklist::reconcile(NoteChecklistDocument{}, card.body);
        if (!checklist.items.empty())
            note.checklist = checklist.items;
        if (!attachments.empty())
            note.images = std::move(attachments);
        note.canvasID = *canvasID;
        note.canvasWidth = sizeWithin(card.width, 240, 960);
        note.canvasHeight = sizeWithin(card.height, 120, 4000);
        try {
            store.save(note);
        } catch (const std::exception &) {
            note.tags.clear();
            try {
                store.save(note);
            } catch (const std::exception &) {
                continue;
            }
        }
        noteByRef[card.ref] = note.id;
        saved.push_back(note.id);
        if (const auto book = bookByCard.find(card.ref); book != bookByCard.end()) {
            const auto &b = *book->second;
            const QString author = text::prefixGraphemes(b.author, NoteBook::maximumAuthorLength);
            try {
                store.saveNoteBook(NoteBook{note.id, author, b.catalogTitle, b.pages, b.isbn, b.sourceURL, b.summary,
                                            b.cover, std::nullopt, std::nullopt, importedAt});
            } catch (const std::exception &) {
                try {
                    NoteBook reduced;
                    reduced.noteID = note.id;
                    reduced.author = author;
                    reduced.updatedAt = importedAt;
                    store.saveNoteBook(reduced);
                } catch (const std::exception &) {
                }
            }
        }
        if (card.isLocked) {
            try {
                store.setCanvasNoteLocked(note.id, true);
            } catch (const std::exception &) {
            }
        }
    }

    if (!saved.empty()) {
        if (canvasServices.recordImport)
            canvasServices.recordImport(importedAt);
        try {
            store.markSharedCanvasImports(saved);
            m.recentMemoMarks.untouchedImports.insert(saved.begin(), saved.end());
            ++m.recentMemoMarksRevision;
        } catch (const std::exception &) {
        }
    }

    for (const auto &shelf : package.shelves) {
        std::vector<QUuid> members;
        for (auto ref : shelf.cards) {
            if (const auto id = noteByRef.find(ref); id != noteByRef.end())
                members.push_back(id->second);
        }
        if (members.empty())
            continue;
        QString name = text::trimmedWhiteSpaceProperty(shelf.name);
        if (name.isEmpty())
            name = QStringLiteral("책장");
        CanvasBookshelf created;
        try {
            created = store.createCanvasBookshelf(*canvasID, name, shelf.x, shelf.y, members.front());
        } catch (const std::exception &) {
            continue;
        }
        for (std::size_t i = 1; i < members.size(); ++i) {
            try {
                store.shelveNote(members[i], created.id);
            } catch (const std::exception &) {
                break;
            }
        }
        if (shelf.isPinned) {
            try {
                store.setCanvasBookshelfPinned(created.id, true);
            } catch (const std::exception &) {
            }
        }
    }

    for (const auto &link : package.links) {
        const auto a = noteByRef.find(link.a);
        const auto b = noteByRef.find(link.b);
        if (a == noteByRef.end() || b == noteByRef.end())
            continue;
        try {
            store.saveConnection(NoteConnection{a->second, b->second, ConnectionKind::manual,
                                                QStringLiteral("직접 연결한 메모"), 1.0, false});
        } catch (const std::exception &) {
        }
    }

    reloadAfterSharedCanvasImport(store);
    selectCanvas(*canvasID, false, false, true);
    startCanvasSync();
    return canvasID;
}

void AppModelCanvasOperations::reloadAfterSharedCanvasImport(NoteStore &store)
{
    assertMainThread();
    AppModel &m = model();
    try {
        std::vector<Note> notes = store.notes();
        m.tagCatalog.replace(notes);
        std::map<QUuid, YouTubeVideo> videos;
        for (const auto &note : notes) {
            if (auto video = YouTubeVideo::first(note.body))
                videos.emplace(note.id, *video);
        }
        m.setNotes(std::move(notes));
        m.setKnownVideos(std::move(videos));

        std::vector<MemoCanvas> live = store.canvases();
        std::erase_if(live, [](const MemoCanvas &c) { return c.deletedAt.has_value(); });
        MemoCanvasState state = m.canvasState();
        state.reload(live, m.notes());
        std::vector<MemoCanvas> list = state.canvases;
        m.setCanvasState(std::move(state));
        m.canvases = std::move(list);
        m.reloadBookshelves();

        m.noteBooks = store.noteBooks();
        m.rebuildBookIndexes();

        const std::vector<QUuid> order = store.todoOrder();
        m.todoProjection.rebuild(m.notes(), order);
        m.refreshTodoProjection();
        m.loadConnections();
        ++model().canvasLayoutGeneration;
        sendContentChangeNotice();
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("가져온 캔버스를 다시 읽지 못했어요. "), error);
    }
}

} // namespace vossel
