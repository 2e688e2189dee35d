#include "VosselCore/Note/MemoCanvasRows.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Note/NoteRowColumns.h"
#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel {

namespace {

[[noreturn]] void fail()
{
    throw NoteStoreError::invalidStoredData();
}

} // namespace

void MemoCanvasRows::migrateCreateMemoCanvases(SQLiteDatabase &database)
{
    database.execute(NoteStoreDDL::memoCanvasesTable);
    database.execute(QStringLiteral("INSERT INTO memo_canvases (ordinal, id, name, created_at, sort_order) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {SQLiteValue::integer(1), SQLiteValue::uuid(MemoCanvas::defaultID()),
                      SQLiteValue::text(MemoCanvas::defaultName), SQLiteValue::date(Date::now()),
                      SQLiteValue::integer(1)});
    database.execute(NoteStoreDDL::noteCanvasMembershipsTable);
    database.execute(NoteStoreDDL::noteCanvasMembershipsCanvasIndex);
    database.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) SELECT id, ? FROM notes"),
                     {SQLiteValue::uuid(MemoCanvas::defaultID())});
}

void MemoCanvasRows::migrateRenameNumberedCanvases(SQLiteDatabase &database)
{
    static const IcuRegex numbered = IcuRegex::constant(QStringLiteral("^메모 캔버스 [0-9]+$"));
    std::vector<QString> ids;
    database.query(QStringLiteral("SELECT id, name FROM memo_canvases"), {}, [&](sqlite3_stmt *row) {
        if (numbered.matchesWhole(SQLiteDatabase::textColumn(row, 1)))
            ids.push_back(SQLiteDatabase::textColumn(row, 0));
    });
    for (const QString &id : ids) {
        database.execute(QStringLiteral("UPDATE memo_canvases SET name = ? WHERE id = ?"),
                         {SQLiteValue::text(MemoCanvas::defaultName), SQLiteValue::text(id)});
    }
}

MemoCanvas MemoCanvasRows::readCanvas(sqlite3_stmt *row, int c)
{
    MemoCanvas canvas;
    canvas.id = rowColumns::uuid(row, c);

    canvas.name = rowColumns::text(row, c + 1);
    const std::optional<QString> validated = MemoCanvas::validatedName(canvas.name);
    if (!validated || *validated != canvas.name)
        fail();

    canvas.createdAt = rowColumns::date(row, c + 2);
    canvas.deletedAt = rowColumns::optionalDate(row, c + 3);

    canvas.sortOrder = rowColumns::optionalInteger(row, c + 4);
    if (canvas.sortOrder && *canvas.sortOrder < 1)
        fail();

    canvas.goalID = rowColumns::optionalUUID(row, c + 5);
    canvas.historyID = rowColumns::optionalUUID(row, c + 6);
    if (canvas.goalID && canvas.historyID)
        fail();

    canvas.hiddenAt = rowColumns::optionalDate(row, c + 7);

    if (const std::optional<QString> color = rowColumns::optionalText(row, c + 8)) {
        canvas.noteColor = parseRawValue<NoteColor>(*color);
        if (!canvas.noteColor)
            fail();
    }
    return canvas;
}

std::vector<MemoCanvas> MemoCanvasRows::readCanvases(SQLiteDatabase &database)
{
    std::vector<MemoCanvas> canvases;
    database.query(QStringLiteral("SELECT ") + canvasColumnsSQL +
                       QStringLiteral(" FROM memo_canvases ORDER BY COALESCE(sort_order, ordinal), ordinal"),
                   {}, [&](sqlite3_stmt *row) { canvases.push_back(readCanvas(row, 0)); });
    for (const MemoCanvas &canvas : canvases)
        if (!canvas.isDeleted())
            return canvases;
    fail();
}

std::optional<MemoCanvas> MemoCanvasRows::liveCanvas(const QUuid &id, SQLiteDatabase &database)
{
    std::optional<MemoCanvas> canvas;
    database.query(QStringLiteral("SELECT ") + canvasColumnsSQL +
                       QStringLiteral(" FROM memo_canvases WHERE id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::uuid(id)}, [&](sqlite3_stmt *row) {
                       if (canvas)
                           fail();
                       canvas = readCanvas(row, 0);
                   });
    return canvas;
}

std::optional<QUuid> MemoCanvasRows::canvasIDOfNote(const QUuid &noteID, SQLiteDatabase &database)
{
    std::optional<QUuid> canvasID;
    database.query(QStringLiteral("SELECT canvas_id FROM note_canvas_memberships WHERE note_id = ?"),
                   {SQLiteValue::uuid(noteID)}, [&](sqlite3_stmt *row) {
                       if (canvasID)
                           fail();
                       canvasID = rowColumns::uuid(row, 0);
                   });
    return canvasID;
}

} // namespace vossel
