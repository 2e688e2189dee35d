// The bulk load of the library: one query per side table grouped by memo id, then the memo
// query, then the cross-checks that make a damaged file fail loudly rather than load partly.

#include "VosselCore/Store/NoteStoreMemos.h"

#include "VosselCore/AI/NoteAIContinuation.h"
#include "VosselCore/AI/NotePairThoughtAdoption.h"
#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Daily/NoteReadingOrigin.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteChecklistItemRows.h"
#include "VosselCore/Note/NoteImageAssetRows.h"
#include "VosselCore/Note/NoteTagColumn.h"
#include "VosselCore/SecureCard/SecureCardRows.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QJsonDocument>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vossel {

namespace {

template<typename T>
using ByNote = std::unordered_map<QUuid, T>;

bool isNumber(sqlite3_stmt *row, int column)
{
    const int type = SQLiteDatabase::columnType(row, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool isText(sqlite3_stmt *row, int column)
{
    return SQLiteDatabase::columnType(row, column) == SQLITE_TEXT;
}

// Inserts a memo's single side record; a memo named twice is damaged data.
template<typename T>
void insertUnique(ByNote<T> &map, const QUuid &noteID, T value)
{
    if (!map.emplace(noteID, std::move(value)).second)
        throw NoteStoreError::invalidStoredData();
}

ByNote<CanvasPDF> readPDFCards(SQLiteDatabase &database)
{
    ByNote<CanvasPDF> cards;
    database.query(QStringLiteral("SELECT note_id, filename, byte_count FROM canvas_pdf_assets"), {},
                   [&](sqlite3_stmt *row) {
                       if (!isText(row, 1) || SQLiteDatabase::columnType(row, 2) != SQLITE_INTEGER)
                           throw NoteStoreError::invalidStoredData();
                       CanvasPDF card{SQLiteDatabase::requiredUUIDColumn(row, 0), SQLiteDatabase::textColumn(row, 1),
                                      SQLiteDatabase::int64Column(row, 2)};
                       if (card.byteCount < 0)
                           throw NoteStoreError::invalidStoredData();
                       // A later row for the same memo replaces the earlier one.
                       const QUuid noteID = card.noteID;
                       cards.insert_or_assign(noteID, std::move(card));
                   });
    return cards;
}

// The file cards: empty without the table; an older table without the link columns reads
// every card as copied.
ByNote<CanvasFile> canvasFileAssets(SQLiteDatabase &database)
{
    ByNote<CanvasFile> cards;
    if (!NoteStoreSchema::tableExists(database, QStringLiteral("canvas_file_assets")))
        return cards;
    const bool hasLinks = NoteStoreSchema::columnExists(database, QStringLiteral("link_path"), QStringLiteral("canvas_file_assets"))
        && NoteStoreSchema::columnExists(database, QStringLiteral("link_bookmark"), QStringLiteral("canvas_file_assets"));
    const QString sql = hasLinks
        ? QStringLiteral("SELECT note_id, filename, type_identifier, byte_count, link_path, link_bookmark FROM canvas_file_assets")
        : QStringLiteral("SELECT note_id, filename, type_identifier, byte_count FROM canvas_file_assets");
    database.query(sql, {}, [&](sqlite3_stmt *row) {
        CanvasFile card;
        card.noteID = SQLiteDatabase::requiredUUIDColumn(row, 0);
        card.filename = SQLiteDatabase::textColumn(row, 1);
        card.typeIdentifier = SQLiteDatabase::textColumn(row, 2);
        card.byteCount = SQLiteDatabase::int64Column(row, 3);
        if (hasLinks) {
            card.linkPath = SQLiteDatabase::optionalTextColumn(row, 4);
            const QByteArray bookmark = SQLiteDatabase::bytesColumn(row, 5);
            if (!bookmark.isEmpty())
                card.linkBookmark = bookmark;
        }
        insertUnique(cards, card.noteID, std::move(card));
    });
    return cards;
}

ByNote<NoteAIOrigin> readAIOrigins(SQLiteDatabase &database)
{
    ByNote<NoteAIOrigin> origins;
    database.query(QStringLiteral("SELECT note_id, source_id, source_signature, model, created_at "
                                  "FROM ai_continuation_origins ORDER BY note_id"),
                   {}, [&](sqlite3_stmt *row) {
                       auto [noteID, origin] = NoteAIContinuations::readOrigin(row);
                       insertUnique(origins, noteID, std::move(origin));
                   });
    return origins;
}

ByNote<NotePairThoughtAdoption> readPairThoughtAdoptions(SQLiteDatabase &database)
{
    ByNote<NotePairThoughtAdoption> adoptions;
    database.query(QStringLiteral("SELECT result_key, note_id, first_source_id, second_source_id, created_at "
                                  "FROM pair_thought_adoption_origins ORDER BY note_id"),
                   {}, [&](sqlite3_stmt *row) {
                       if (!isText(row, 0) || !isNumber(row, 4))
                           throw NoteStoreError::invalidStoredData();
                       NotePairThoughtAdoption adoption;
                       adoption.resultKey = SQLiteDatabase::textColumn(row, 0);
                       adoption.noteID = SQLiteDatabase::requiredUUIDColumn(row, 1);
                       adoption.sourceIDs = {SQLiteDatabase::requiredUUIDColumn(row, 2),
                                             SQLiteDatabase::requiredUUIDColumn(row, 3)};
                       adoption.createdAt = SQLiteDatabase::dateColumn(row, 4);
                       if (!adoption.isValid())
                           throw NoteStoreError::invalidStoredData();
                       const QUuid noteID = adoption.noteID;
                       insertUnique(adoptions, noteID, std::move(adoption));
                   });
    return adoptions;
}

ByNote<NoteReadingOrigin> readReadingOrigins(SQLiteDatabase &database)
{
    ByNote<NoteReadingOrigin> origins;
    database.query(
        QStringLiteral("SELECT note_id, reading_id, day_key, payload FROM note_reading_origins ORDER BY note_id"), {},
        [&](sqlite3_stmt *row) {
            for (int column = 0; column < 4; ++column)
                if (!isText(row, column))
                    throw NoteStoreError::invalidStoredData();
            const QUuid noteID = SQLiteDatabase::requiredUUIDColumn(row, 0);
            const QByteArray payload = SQLiteDatabase::bytesColumn(row, 3);
            if (payload.size() > DailyReading::maximumEncodedBytes)
                throw NoteStoreError::invalidStoredData();
            NoteReadingOrigin origin;
            try {
                origin.reading = DailyReading::fromJson(json::parseObject(payload));
            } catch (const JsonError &) {
                throw NoteStoreError::invalidStoredData();
            }
            origin.dayKey = SQLiteDatabase::textColumn(row, 2);
            if (origin.reading.id != SQLiteDatabase::textColumn(row, 1) || !origin.reading.isValid()
                || !NoteReadingOrigin::isValidDayKey(origin.dayKey))
                throw NoteStoreError::invalidStoredData();
            insertUnique(origins, noteID, std::move(origin));
        });
    return origins;
}

ByNote<std::vector<NoteAIThought>> aiThoughtsByNote(SQLiteDatabase &database)
{
    ByNote<std::vector<NoteAIThought>> thoughts;
    database.query(QStringLiteral("SELECT id, note_id, created_at, suggestion, author_state, model "
                                  "FROM note_ai_suggestions ORDER BY note_id, created_at, id"),
                   {}, [&](sqlite3_stmt *row) {
                       if (!isText(row, 0) || !isText(row, 1) || SQLiteDatabase::columnType(row, 2) != SQLITE_FLOAT
                           || !isText(row, 3) || !isText(row, 5))
                           throw NoteStoreError::invalidStoredData();
                       NoteAIThought thought;
                       thought.id = SQLiteDatabase::requiredUUIDColumn(row, 0);
                       const QUuid noteID = SQLiteDatabase::requiredUUIDColumn(row, 1);
                       thought.createdAt = SQLiteDatabase::dateColumn(row, 2);
                       if (!thought.createdAt.isFinite())
                           throw NoteStoreError::invalidStoredData();
                       thought.suggestion = SQLiteDatabase::textColumn(row, 3);
                       if (isText(row, 4))
                           thought.authorState = SQLiteDatabase::textColumn(row, 4);
                       thought.model = SQLiteDatabase::textColumn(row, 5);
                       // The per-memo limit bounds writing only: a memo holding more (an
                       // older file, another device) still loads whole.
                       thoughts[noteID].push_back(std::move(thought));
                   });
    return thoughts;
}

// The memo loader looks every memo up in these, so they are hashed by memo id: the ordered
// maps of the row helpers compare ids slowly. Each memo's items keep their row order.
ByNote<std::vector<NoteChecklistItem>> checklistItemsByNote(SQLiteDatabase &database)
{
    ByNote<std::vector<NoteChecklistItem>> items;
    database.query(NoteChecklistItemRows::allChecklistItemsSQL, {}, [&](sqlite3_stmt *row) {
        auto [noteID, item] = NoteChecklistItemRows::checklistItemRow(row);
        items[noteID].push_back(item);
    });
    return items;
}

ByNote<std::vector<NoteImageAttachment>> imageAttachmentsByNote(SQLiteDatabase &database)
{
    NoteImageAssetRows::ImagesByNote ordered = NoteImageAssetRows::imageAttachmentsByNote(database);
    ByNote<std::vector<NoteImageAttachment>> images;
    images.reserve(ordered.size());
    for (auto &[noteID, list] : ordered)
        images.emplace(noteID, std::move(list));
    return images;
}

std::optional<double> cardSize(sqlite3_stmt *row, int column, NoteSizeRange range)
{
    if (!isNumber(row, column))
        return std::nullopt;
    const double value = SQLiteDatabase::doubleColumn(row, column);
    return range.contains(value) ? std::optional<double>(value) : std::nullopt;
}

// Everything read before the memo rows, grouped by memo id.
struct SideRecords
{
    std::unordered_map<QUuid, SecureCardEnvelope> envelopes;
    ByNote<std::vector<NoteChecklistItem>> checklists;
    ByNote<std::vector<NoteImageAttachment>> images;
    ByNote<CanvasPDF> pdfs;
    ByNote<CanvasFile> files;
    ByNote<NoteAIOrigin> aiOrigins;
    ByNote<NotePairThoughtAdoption> adoptions;
    ByNote<NoteReadingOrigin> readingOrigins;
    ByNote<std::vector<NoteAIThought>> aiThoughts;
};

// Most memos share a few tag texts ("[]" above all), so each distinct text is decoded once
// per load. Only texts that decoded are kept: the same bytes decode the same way, and any
// other column still goes through the column reader and fails as it always did.
class TagTexts
{
public:
    NoteTagPayload read(sqlite3_stmt *row, int column)
    {
        const auto *bytes = SQLiteDatabase::columnType(row, column) == SQLITE_TEXT
            ? reinterpret_cast<const char *>(sqlite3_column_text(row, column))
            : nullptr;
        if (!bytes)
            return NoteTagColumn::read(row, column);
        const int length = sqlite3_column_bytes(row, column);
        if (const auto found = m_decoded.find(QByteArray::fromRawData(bytes, length)); found != m_decoded.end())
            return found->second;
        QByteArray key(bytes, length); // a copy: the row's bytes go with the row
        NoteTagPayload payload = NoteTagColumn::read(row, column);
        if (m_decoded.size() < maximumTexts)
            m_decoded.emplace(std::move(key), payload);
        return payload;
    }

private:
    static constexpr size_t maximumTexts = 1024;
    struct Hash
    {
        size_t operator()(const QByteArray &bytes) const noexcept { return qHash(bytes); }
    };
    std::unordered_map<QByteArray, NoteTagPayload, Hash> m_decoded;
};

template<typename Map>
std::optional<typename Map::mapped_type> take(Map &map, const QUuid &id)
{
    const auto found = map.find(id);
    if (found == map.end())
        return std::nullopt;
    return std::move(found->second);
}

template<typename Map>
void requireLoaded(const Map &map, const std::unordered_set<QUuid> &loaded)
{
    for (const auto &entry : map)
        if (!loaded.count(entry.first))
            throw NoteStoreError::invalidStoredData();
}

void decodeNoteRow(sqlite3_stmt *row, SideRecords &side, TagTexts &tagTexts, std::vector<Note> &out)
{
    Note note;
    note.id = SQLiteDatabase::requiredUUIDColumn(row, 0);
    const auto color = parseRawValue<NoteColor>(SQLiteDatabase::textColumn(row, 5));
    if (!isText(row, 5) || !color)
        throw NoteStoreError::invalidStoredData();
    note.color = *color;
    NoteTagPayload tags = tagTexts.read(row, 7);
    note.canvasID = SQLiteDatabase::requiredUUIDColumn(row, 11);
    const bool flagged = SQLiteDatabase::int64Column(row, 13) != 0;
    if (flagged != (side.envelopes.count(note.id) > 0))
        throw NoteStoreError::invalidStoredData();

    note.body = SQLiteDatabase::textColumn(row, 2);
    note.checklist = take(side.checklists, note.id);
    if (note.checklist && !NoteChecklist::isValid(*note.checklist, note.body))
        throw NoteStoreError::invalidStoredData();

    note.title = SQLiteDatabase::textColumn(row, 1);
    note.createdAt = SQLiteDatabase::dateColumn(row, 3);
    note.updatedAt = SQLiteDatabase::dateColumn(row, 4);
    note.isPinned = SQLiteDatabase::int64Column(row, 6) != 0;
    note.canvasPosition = NoteStoreMemos::canvasPositionColumns(row, 8, 9);
    note.archivedAt = ArchiveDates::archiveDateColumn(row, 10);

    note.tags = std::move(tags.values);
    note.tagPolicy = std::move(tags.policy);
    note.images = take(side.images, note.id);
    note.pdf = take(side.pdfs, note.id);
    note.file = take(side.files, note.id);
    note.aiOrigin = take(side.aiOrigins, note.id);
    note.pairThoughtAdoption = take(side.adoptions, note.id);
    note.readingOrigin = take(side.readingOrigins, note.id);
    note.aiThoughts = take(side.aiThoughts, note.id);
    note.canvasWidth = cardSize(row, 12, Note::canvasWidthRange);
    note.canvasHeight = cardSize(row, 14, Note::canvasHeightRange);
    if (flagged)
        note.secureCard = side.envelopes.at(note.id);

    out.push_back(std::move(note));
    out.back().validateSecureCardMetadata();
}

} // namespace

std::optional<NoteCanvasPosition> NoteStoreMemos::canvasPositionColumns(sqlite3_stmt *row, int xColumn, int yColumn)
{
    if (SQLiteDatabase::isNullColumn(row, xColumn) && SQLiteDatabase::isNullColumn(row, yColumn))
        return std::nullopt;
    if (!isNumber(row, xColumn) || !isNumber(row, yColumn))
        throw NoteStoreError::invalidStoredData();
    const NoteCanvasPosition position{SQLiteDatabase::doubleColumn(row, xColumn), SQLiteDatabase::doubleColumn(row, yColumn)};
    if (!position.isValid())
        throw NoteStoreError::invalidStoredData();
    return position;
}

std::vector<Note> NoteStoreMemos::notes()
{
    return loadNotes(database());
}

std::vector<Note> NoteStoreMemos::loadNotes(SQLiteDatabase &database)
{
    const auto load = [&database] {
        SideRecords side;
        side.envelopes = SecureCardRows::secureCardEnvelopes(database);
        side.checklists = checklistItemsByNote(database);
        side.images = imageAttachmentsByNote(database);
        side.pdfs = readPDFCards(database);
        side.files = canvasFileAssets(database);
        side.aiOrigins = readAIOrigins(database);
        side.adoptions = readPairThoughtAdoptions(database);
        side.readingOrigins = readReadingOrigins(database);
        side.aiThoughts = aiThoughtsByNote(database);

        const bool hasMemberships = NoteStoreSchema::tableExists(database, QStringLiteral("note_canvas_memberships"));
        QString canvasColumn = QStringLiteral("membership.canvas_id");
        QString membershipJoin =
            QStringLiteral(" LEFT JOIN note_canvas_memberships AS membership ON membership.note_id = notes.id");
        if (!hasMemberships) {
            // A file from before canvases: every memo is on the default canvas.
            if (database.queryPragmaInteger(QStringLiteral("PRAGMA user_version"), {}, 0) > 10)
                throw NoteStoreError::invalidStoredData();
            canvasColumn = u'\'' + uuidText(MemoCanvas::defaultID()) + u'\'';
            membershipJoin.clear();
        }
        const auto sizeColumn = [&](const QString &column) {
            return NoteStoreSchema::columnExists(database, column, QStringLiteral("note_canvas_positions"))
                ? QStringLiteral("position.") + column
                : QStringLiteral("NULL");
        };
        const QString sql = QStringLiteral("SELECT notes.id, title, body, created_at, updated_at, color, is_pinned, tags,\n")
            + QStringLiteral("position.x, position.y, archived_at, ") + canvasColumn + QStringLiteral(", ")
            + sizeColumn(QStringLiteral("width")) + QStringLiteral(", notes.is_secure_card,\n")
            + sizeColumn(QStringLiteral("height"))
            + QStringLiteral("\nFROM notes LEFT JOIN note_canvas_positions AS position ON position.note_id = notes.id")
            + membershipJoin + QStringLiteral("\nORDER BY is_pinned DESC, updated_at DESC, notes.id ASC");

        // A memo is large (over a kilobyte): sized once, the list is not moved and its
        // memory not touched again at every doubling. Only a hint; the rows decide.
        std::vector<Note> notes;
        notes.reserve(size_t(std::max<qint64>(0, database.queryInt64(QStringLiteral("SELECT COUNT(*) FROM notes"), {}))));
        TagTexts tagTexts;
        database.query(sql, {}, [&](sqlite3_stmt *row) { decodeNoteRow(row, side, tagTexts, notes); });

        // Every side record must belong to a loaded memo.
        std::unordered_set<QUuid> loaded;
        loaded.reserve(notes.size());
        for (const Note &note : notes)
            loaded.insert(note.id);
        requireLoaded(side.envelopes, loaded);
        requireLoaded(side.checklists, loaded);
        requireLoaded(side.images, loaded);
        requireLoaded(side.pdfs, loaded);
        requireLoaded(side.files, loaded);
        requireLoaded(side.aiOrigins, loaded);
        requireLoaded(side.adoptions, loaded);
        requireLoaded(side.readingOrigins, loaded);
        requireLoaded(side.aiThoughts, loaded);

        if (hasMemberships) {
            std::unordered_set<QUuid> canvasIDs;
            for (const MemoCanvas &canvas : MemoCanvasRows::readCanvases(database))
                canvasIDs.insert(canvas.id);
            const qint64 memberships =
                database.queryInt64(QStringLiteral("SELECT COUNT(*) FROM note_canvas_memberships"), {});
            if (memberships != qint64(notes.size()))
                throw NoteStoreError::invalidStoredData();
            for (const Note &note : notes)
                if (!canvasIDs.count(note.canvasID))
                    throw NoteStoreError::invalidStoredData();
        }
        return notes;
    };

    // One snapshot for all the reads, so that a commit of another connection between two of
    // them cannot make the cross-checks fail. A caller already inside a transaction has one.
    if (!sqlite3_get_autocommit(database.handle()))
        return load();
    database.execute(QStringLiteral("BEGIN DEFERRED"));
    try {
        std::vector<Note> notes = load();
        database.execute(QStringLiteral("COMMIT"));
        return notes;
    } catch (...) {
        NoteStoreSchema::rollbackIgnoringFailure(database);
        throw;
    }
}

} // namespace vossel
