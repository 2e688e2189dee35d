#include "VosselCore/Store/NoteStoreCanvasFiles.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/GoalCanvasLinks.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Store/NoteStoreSchema.h"
#include "VosselCore/Sync/CanvasFileLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cmath>

namespace vossel {

namespace {

// The type of a file: the MIME database's answer by content and name.
QString typeIdentifierOf(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return type.isValid() ? type.name() : QStringLiteral("application/octet-stream");
}

void removeFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
}

// Copies the file into a card's fresh folder and answers the copy's size; a failed copy
// leaves no folder behind.
qint64 copyIntoFolder(const QString &source, const QString &folder, const QString &filename)
{
    if (!QDir().mkpath(folder))
        throw CanvasFileError(CanvasFileError::Case::unreadable);
    const QString copy = QDir(folder).filePath(filename);
    if (!QFile::copy(source, copy)) {
        removeFolder(folder);
        throw CanvasFileError(CanvasFileError::Case::unreadable);
    }
    return QFileInfo(copy).size();
}

} // namespace

QString NoteStoreCanvasFiles::dataDirectoryOfStore() const
{
    return QFileInfo(database().path()).absolutePath();
}

Note NoteStoreCanvasFiles::addCanvasFile(const QUuid &canvasID, const QString &sourcePath, double x, double y,
                                         bool links)
{
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > 100000 || y > 100000)
        throw CanvasFileError(CanvasFileError::Case::invalidPosition);
    if (!database().queryExists(
            QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? AND deleted_at IS NULL LIMIT 1"),
            {SQLiteValue::uuid(canvasID)}))
        throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound);
    const QFileInfo source(sourcePath);
    if (!source.exists())
        throw CanvasFileError(CanvasFileError::Case::unreadable);
    NoteStoreSchema::ensureCanvasFileAssets(database());

    CanvasFile file;
    file.noteID = QUuid::createUuid();
    file.filename = CanvasFileLocation::safeFileName(source.fileName());
    file.typeIdentifier = typeIdentifierOf(sourcePath);
    const QString folder = CanvasFileLocation::folder(file.noteID, dataDirectoryOfStore());
    if (links) {
        file.byteCount = source.size();
        file.linkPath = QDir::cleanPath(source.absoluteFilePath());
        if (const auto bookmark = CanvasFileBookmark::make(sourcePath))
            file.linkBookmark = bookmark->encoded();
    } else {
        file.byteCount = copyIntoFolder(sourcePath, folder, file.filename);
    }

    const QString stem = QFileInfo(file.filename).completeBaseName();
    QString title = text::prefixGraphemes(stem, 200);
    if (title.isEmpty())
        title = file.filename;
    Note note;
    note.id = file.noteID;
    note.title = title;
    note.createdAt = Date::now();
    note.updatedAt = note.createdAt;
    note.canvasID = canvasID;
    note.canvasPosition = NoteCanvasPosition{x, y};
    note.file = file;
    try {
        writeTransaction([&] {
            SQLiteDatabase &db = database();
            db.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, "
                                      "tags, archived_at) VALUES (?, ?, '', ?, ?, 'paper', 0, '[]', NULL)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::text(note.title), SQLiteValue::date(note.createdAt),
                        SQLiteValue::date(note.updatedAt)});
            db.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::uuid(canvasID)});
            GoalCanvasLinks::writeGoalNoteLink(note.id, canvasID, note.createdAt, db);
            db.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y, width, height) "
                                      "VALUES (?, ?, ?, NULL, NULL)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::number(x), SQLiteValue::number(y)});
            db.execute(QStringLiteral("INSERT INTO canvas_file_assets (note_id, filename, type_identifier, byte_count, "
                                      "link_path, link_bookmark) VALUES (?, ?, ?, ?, ?, ?)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::text(file.filename),
                        SQLiteValue::text(file.typeIdentifier), SQLiteValue::integer(file.byteCount),
                        SQLiteValue::optionalText(file.linkPath),
                        file.linkBookmark ? SQLiteValue::blob(*file.linkBookmark) : SQLiteValue::null()});
        });
    } catch (...) {
        if (!links)
            removeFolder(folder);
        throw;
    }
    return note;
}

std::map<QUuid, CanvasFile> NoteStoreCanvasFiles::readCanvasFiles()
{
    std::map<QUuid, CanvasFile> cards;
    if (!tableExists(QStringLiteral("canvas_file_assets")))
        return cards;
    database().query(QStringLiteral("SELECT note_id, filename, type_identifier, byte_count, link_path, link_bookmark "
                                    "FROM canvas_file_assets"),
                     {}, [&](sqlite3_stmt *row) {
                         CanvasFile card;
                         card.noteID = SQLiteDatabase::requiredUUIDColumn(row, 0);
                         card.filename = SQLiteDatabase::textColumn(row, 1);
                         card.typeIdentifier = SQLiteDatabase::textColumn(row, 2);
                         card.byteCount = SQLiteDatabase::int64Column(row, 3);
                         card.linkPath = SQLiteDatabase::optionalTextColumn(row, 4);
                         const QByteArray bookmark = SQLiteDatabase::bytesColumn(row, 5);
                         if (!bookmark.isEmpty())
                             card.linkBookmark = bookmark;
                         cards[card.noteID] = card;
                     });
    return cards;
}

CanvasFile NoteStoreCanvasFiles::storeLinkedCanvasFile(const QUuid &noteID)
{
    NoteStoreSchema::ensureCanvasFileAssets(database());
    const auto cards = readCanvasFiles();
    const auto found = cards.find(noteID);
    if (found == cards.end())
        throw CanvasFileError(CanvasFileError::Case::missing);
    CanvasFile card = found->second;
    if (!card.linkPath)
        return card;
    const QString dataDirectory = dataDirectoryOfStore();
    const QString source = CanvasFileLocation::resolvedPath(card, dataDirectory);
    if (!QFileInfo::exists(source))
        throw CanvasFileError(CanvasFileError::Case::linkMissing);
    const QString folder = CanvasFileLocation::folder(noteID, dataDirectory);
    removeFolder(folder);
    card.byteCount = copyIntoFolder(source, folder, card.filename);
    card.linkPath.reset();
    card.linkBookmark.reset();
    try {
        updateCanvasFileLink(card);
    } catch (...) {
        removeFolder(folder);
        throw;
    }
    return card;
}

void NoteStoreCanvasFiles::refreshCanvasFileLink(const QUuid &noteID, const QString &path)
{
    const auto cards = readCanvasFiles();
    const auto found = cards.find(noteID);
    if (found == cards.end() || !found->second.linkPath || found->second.linkPath->isEmpty())
        return;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean == *found->second.linkPath)
        return;
    CanvasFile card = found->second;
    card.linkPath = clean;
    if (const auto bookmark = CanvasFileBookmark::make(clean))
        card.linkBookmark = bookmark->encoded();
    updateCanvasFileLink(card);
}

CanvasFile NoteStoreCanvasFiles::moveCanvasFileToCloudDrive(const QUuid &noteID, const QString &cloudDriveRoot)
{
    if (cloudDriveRoot.isEmpty() || !QFileInfo(cloudDriveRoot).isDir())
        throw CanvasFileError(CanvasFileError::Case::cloudDriveUnavailable);
    NoteStoreSchema::ensureCanvasFileAssets(database());
    const auto cards = readCanvasFiles();
    const auto found = cards.find(noteID);
    if (found == cards.end())
        throw CanvasFileError(CanvasFileError::Case::missing);
    CanvasFile card = found->second;
    const QString dataDirectory = dataDirectoryOfStore();
    const QString source = CanvasFileLocation::resolvedPath(card, dataDirectory);
    if (!QFileInfo::exists(source))
        throw CanvasFileError(card.linkPath ? CanvasFileError::Case::linkMissing : CanvasFileError::Case::missing);
    const QDir target(QDir(cloudDriveRoot).filePath(QStringLiteral("vossel")));
    if (!QDir().mkpath(target.path()))
        throw CanvasFileError(CanvasFileError::Case::cloudDriveUnavailable);
    // A name already taken in the folder gets a number before its extension.
    QString name = card.filename;
    const QFileInfo parts(card.filename);
    for (int n = 2; QFileInfo::exists(target.filePath(name)); ++n) {
        name = parts.completeBaseName() + QStringLiteral(" %1").arg(n)
            + (parts.suffix().isEmpty() ? QString() : u'.' + parts.suffix());
    }
    const QString destination = target.filePath(name);
    if (!QFile::rename(source, destination)) {
        if (!QFile::copy(source, destination))
            throw CanvasFileError(CanvasFileError::Case::unreadable);
        QFile::remove(source);
    }
    card.linkPath = QDir::cleanPath(destination);
    card.linkBookmark.reset();
    if (const auto bookmark = CanvasFileBookmark::make(destination))
        card.linkBookmark = bookmark->encoded();
    updateCanvasFileLink(card);
    if (!found->second.linkPath)
        removeFolder(CanvasFileLocation::folder(noteID, dataDirectory));
    return card;
}

void NoteStoreCanvasFiles::updateCanvasFileLink(const CanvasFile &file)
{
    writeTransaction([&] {
        database().execute(
            QStringLiteral("UPDATE canvas_file_assets SET link_path = ?, link_bookmark = ?, byte_count = ? WHERE note_id = ?"),
            {SQLiteValue::optionalText(file.linkPath),
             file.linkBookmark ? SQLiteValue::blob(*file.linkBookmark) : SQLiteValue::null(),
             SQLiteValue::integer(file.byteCount), SQLiteValue::uuid(file.noteID)});
    });
}

} // namespace vossel
