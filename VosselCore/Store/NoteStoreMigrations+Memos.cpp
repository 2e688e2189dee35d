// Ladder steps over memos and their cards.

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Store/NoteStoreMigrations+Steps.h"
#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel::NoteStoreMigrations::steps {

namespace {

struct LegacyPDF
{
    QString id;
    QString canvasID;
    QString filename;
    double x = 0;
    double y = 0;
};

// The file name without its extension (".pdf"): the last four characters dropped.
QString titleOfPDF(const QString &filename)
{
    const qsizetype characters = text::graphemeCount(filename);
    if (characters <= 4)
        return QString();
    return text::prefixGraphemes(filename, characters - 4);
}

} // namespace

void convertCanvasPDFsToCards(SQLiteDatabase &db)
{
    db.execute(NoteStoreDDL::canvasPDFAssetsTable);

    std::vector<LegacyPDF> pdfs;
    db.query(QStringLiteral("SELECT id, canvas_id, filename, x, y FROM canvas_pdfs ORDER BY rowid"), {},
             [&](sqlite3_stmt *row) {
                 pdfs.push_back({SQLiteDatabase::textColumn(row, 0), SQLiteDatabase::textColumn(row, 1),
                                 SQLiteDatabase::textColumn(row, 2), SQLiteDatabase::doubleColumn(row, 3),
                                 SQLiteDatabase::doubleColumn(row, 4)});
             });

    // Every card made here shares one creation time.
    const double now = Date::now().secondsSince1970;
    for (const LegacyPDF &pdf : pdfs) {
        const QString noteID = uuidText(newUUID());
        db.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags, archived_at)\n"
                                  "VALUES (?, ?, '', ?, ?, 'paper', 0, '[]', NULL)"),
                   {SQLiteValue::text(noteID), SQLiteValue::text(titleOfPDF(pdf.filename)), SQLiteValue::number(now),
                    SQLiteValue::number(now)});
        db.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                   {SQLiteValue::text(noteID), SQLiteValue::text(pdf.canvasID)});
        db.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, ?, ?)"),
                   {SQLiteValue::text(noteID), SQLiteValue::number(pdf.x), SQLiteValue::number(pdf.y)});
        // The bytes are copied inside the database.
        db.execute(QStringLiteral("INSERT INTO canvas_pdf_assets (note_id, filename, byte_count, data)\n"
                                  "SELECT ?, filename, byte_count, data FROM canvas_pdfs WHERE id = ?"),
                   {SQLiteValue::text(noteID), SQLiteValue::text(pdf.id)});
    }
    db.execute(QStringLiteral("DROP TABLE canvas_pdfs"));
}

} // namespace vossel::NoteStoreMigrations::steps
