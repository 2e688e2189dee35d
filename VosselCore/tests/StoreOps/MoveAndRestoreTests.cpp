#include "StoreOpsFixture.h"

#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

class MoveAndRestore : public StoreOpsTest
{
protected:
    std::optional<std::pair<double, double>> position(const QUuid &note)
    {
        std::optional<std::pair<double, double>> p;
        db().query(QStringLiteral("SELECT x, y FROM note_canvas_positions WHERE note_id = ?"), {SQLiteValue::uuid(note)},
                   [&](sqlite3_stmt *s) { p = {SQLiteDatabase::doubleColumn(s, 0), SQLiteDatabase::doubleColumn(s, 1)}; });
        return p;
    }
    std::optional<QString> canvasOf(const QUuid &note)
    {
        return text(QStringLiteral("SELECT canvas_id FROM note_canvas_memberships WHERE note_id = ?"), {SQLiteValue::uuid(note)});
    }
    qint64 links(const QUuid &note, const QUuid &goal)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM goal_note_links WHERE note_id = ? AND goal_id = ? AND "
                                    "source = 'manual' AND is_dismissed = 0"),
                     {SQLiteValue::uuid(note), SQLiteValue::uuid(goal)});
    }
    QUuid addShelf(const QUuid &canvas, const QUuid &book)
    {
        const QUuid shelf = newUUID();
        db().execute(QStringLiteral("INSERT INTO canvas_bookshelves (id, canvas_id, name, x, y, created_at, updated_at) "
                                    "VALUES (?, ?, '책장', 0, 0, 0, 0)"),
                     {SQLiteValue::uuid(shelf), SQLiteValue::uuid(canvas)});
        db().execute(QStringLiteral("INSERT INTO canvas_bookshelf_books (note_id, shelf_id, sort_order) VALUES (?, ?, 1)"),
                     {SQLiteValue::uuid(book), SQLiteValue::uuid(shelf)});
        return shelf;
    }
};

TEST_F(MoveAndRestore, PositionsOutsideTheCanvasAreRefusedBeforeAnything)
{
    const QUuid note = addNote();
    const QUuid target = addCanvas();
    const double inf = std::numeric_limits<double>::infinity();
    const QString before = dump();
    for (const NoteCanvasPosition &bad : {NoteCanvasPosition{100000.5, 10}, NoteCanvasPosition{-1, 10},
                                          NoteCanvasPosition{inf, 1}, NoteCanvasPosition{1, std::nan("")}}) {
        EXPECT_THROW(store->moveNote(note, target, bad), NoteCanvasStoreError);
        EXPECT_THROW(store->restoreNote(note, target, bad), NoteCanvasStoreError);
    }
    EXPECT_EQ(dump(), before);
    store->moveNote(note, target, NoteCanvasPosition{100000, 0});
    EXPECT_EQ(position(note), (std::pair<double, double>{100000, 0}));
    EXPECT_EQ(canvasOf(note), uuidText(target));
}

TEST_F(MoveAndRestore, MovingToTheSameCanvasRewritesThePositionOnly)
{
    const QUuid goal = addGoal();
    const QUuid canvas = addCanvas(QStringLiteral("g"), goal);
    const QUuid note = addNote(NoteRow().on(canvas));
    addShelf(canvas, note);
    db().execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y, width, height) VALUES (?, 1, 2, 300, 200)"),
                 {SQLiteValue::uuid(note)});

    store->moveNote(note, canvas, NoteCanvasPosition{5, 6});
    EXPECT_EQ(position(note), (std::pair<double, double>{5, 6}));
    EXPECT_EQ(count(QStringLiteral("SELECT width FROM note_canvas_positions")), 300);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM canvas_bookshelf_books")), 1);
    EXPECT_EQ(links(note, goal), 0);

    store->moveNote(note, canvas, std::nullopt);
    EXPECT_FALSE(position(note));
}

TEST_F(MoveAndRestore, MovingOntoAGoalCanvasLinksAndLeavingAShelfDropsTheBook)
{
    const QUuid note = addNote();
    addShelf(MemoCanvas::defaultID(), note);
    const QUuid goal = addGoal();
    const QUuid goalCanvas = addCanvas(QStringLiteral("g"), goal);

    store->moveNote(note, goalCanvas, std::nullopt);
    EXPECT_EQ(links(note, goal), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM canvas_bookshelf_books")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM goal_memory_sources WHERE goal_id = ? AND is_deleted = 0"),
                    {SQLiteValue::uuid(goal)}),
              1);

    // An ordinary goal canvas keeps the memo's link when the memo leaves it.
    store->moveNote(note, MemoCanvas::defaultID(), std::nullopt);
    EXPECT_EQ(links(note, goal), 1);
}

TEST_F(MoveAndRestore, LeavingAReadingCanvasReleasesTheLink)
{
    const QUuid readingGoal = addGoal();
    const QUuid readingCanvas = addCanvas(QStringLiteral("r"), readingGoal);
    const QUuid book = addNote();
    db().execute(QStringLiteral("INSERT INTO book_goal_canvases (note_id, goal_id) VALUES (?, ?)"),
                 {SQLiteValue::uuid(book), SQLiteValue::uuid(readingGoal)});
    const QUuid note = addNote();
    store->moveNote(note, readingCanvas, std::nullopt);
    ASSERT_EQ(links(note, readingGoal), 1);

    store->moveNote(note, MemoCanvas::defaultID(), std::nullopt);
    EXPECT_EQ(links(note, readingGoal), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT is_deleted FROM goal_memory_sources WHERE note_id = ?"), {SQLiteValue::uuid(note)}), 1);

    // The book itself may not go into its own reading canvas.
    try {
        store->moveNote(book, readingCanvas, std::nullopt);
        FAIL();
    } catch (const VosselError &e) {
        EXPECT_EQ(e.userText(), QStringLiteral("책의 독서 캔버스 안에 같은 책을 연결할 수 없어요."));
    }
}

TEST_F(MoveAndRestore, TransferringTasksNeedsAGoalCanvas)
{
    const QUuid note = addNote();
    const QUuid plain = addCanvas();
    try {
        store->moveNote(note, plain, std::nullopt, std::vector<QUuid>{});
        FAIL();
    } catch (const GoalStoreError &e) {
        EXPECT_EQ(e.code(), GoalStoreError::Case::invalidGoal);
    }
    EXPECT_EQ(canvasOf(note), uuidText(MemoCanvas::defaultID()));
    store->moveNote(note, plain, std::nullopt);
    EXPECT_EQ(canvasOf(note), uuidText(plain));
}

TEST_F(MoveAndRestore, TransferredTasksBelongToTheTargetGoal)
{
    const QUuid note = addNote(NoteRow().withBody(QStringLiteral("☐ 하나\n☑ 둘\n☐ 셋")));
    const QUuid open1 = newUUID(), done = newUUID(), open2 = newUUID();
    for (auto [id, offset, completed] : {std::tuple{open1, 0, 0}, std::tuple{done, 5, 1}, std::tuple{open2, 10, 0}})
        db().execute(QStringLiteral("INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::uuid(note), SQLiteValue::integer(offset), SQLiteValue::integer(completed)});
    const QUuid goal = addGoal();
    store->moveNote(note, addCanvas(QStringLiteral("g"), goal), std::nullopt, std::vector<QUuid>{open1, done});
    EXPECT_EQ(db().queryUUIDMap(QStringLiteral("SELECT checklist_id, goal_id FROM goal_task_owners WHERE goal_id IS NOT NULL"), {}),
              (std::map<QUuid, QUuid>{{open1, goal}}));
}

TEST_F(MoveAndRestore, TheLastArchivedMemoLeavingARetiredCanvasPurgesIt)
{
    const QUuid retired = addCanvas();
    const QUuid a = addNote(NoteRow().on(retired).archived(1.0));
    const QUuid b = addNote(NoteRow().on(retired).archived(1.0));
    store->deleteCanvas(retired);

    store->moveNote(a, MemoCanvas::defaultID(), std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(retired)}), 1);
    store->restoreNote(b, MemoCanvas::defaultID(), std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(retired)}), 0);
}

TEST_F(MoveAndRestore, RestoreTakesOnlyArchivedMemosOntoLiveCanvases)
{
    const QUuid active = addNote();
    try {
        store->restoreNote(active, MemoCanvas::defaultID(), std::nullopt);
        FAIL();
    } catch (const NoteArchiveStoreError &e) {
        EXPECT_EQ(e.code(), NoteArchiveStoreError::Case::noteNotFound);
    }

    const QUuid folder = newUUID();
    db().execute(QStringLiteral("INSERT INTO archive_folders (id, name, created_at) VALUES (?, 'f', 0)"), {SQLiteValue::uuid(folder)});
    const QUuid archived = addNote(NoteRow().archived(20.0));
    db().execute(QStringLiteral("UPDATE notes SET has_canvas_origin = 0 WHERE id = ?"), {SQLiteValue::uuid(archived)});
    db().execute(QStringLiteral("INSERT INTO note_archive_folders (note_id, folder_id) VALUES (?, ?)"),
                 {SQLiteValue::uuid(archived), SQLiteValue::uuid(folder)});

    const QUuid deleted = addCanvas();
    db().execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = 1 WHERE id = ?"), {SQLiteValue::uuid(deleted)});
    try {
        store->restoreNote(archived, deleted, std::nullopt);
        FAIL();
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), MemoCanvasStoreError::Case::canvasDeleted);
    }
    try {
        store->restoreNote(archived, newUUID(), std::nullopt);
        FAIL();
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), MemoCanvasStoreError::Case::canvasNotFound);
    }
    try {
        store->moveNote(newUUID(), MemoCanvas::defaultID(), std::nullopt);
        FAIL();
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), MemoCanvasStoreError::Case::noteNotFound);
    }

    store->restoreNote(archived, MemoCanvas::defaultID(), NoteCanvasPosition{3, 4});
    EXPECT_EQ(count(QStringLiteral("SELECT archived_at IS NULL AND has_canvas_origin = 1 FROM notes WHERE id = ?"),
                    {SQLiteValue::uuid(archived)}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM note_archive_folders")), 0);
    EXPECT_EQ(position(archived), (std::pair<double, double>{3, 4}));
}

TEST_F(MoveAndRestore, InsertMissingCanvasesValidatesTheWholeListFirst)
{
    const QUuid id = newUUID();
    const QString before = dump();
    const MemoCanvas trailing{id, QStringLiteral("이름 "), Date{0}, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_THROW(store->insertMissingCanvases({trailing}), NoteStoreError);
    MemoCanvas good = trailing;
    good.name = QStringLiteral("이름");
    EXPECT_THROW(store->insertMissingCanvases({good, good}), NoteStoreError);
    MemoCanvas badDate = good;
    badDate.createdAt = Date{std::nan("")};
    EXPECT_THROW(store->insertMissingCanvases({badDate}), NoteStoreError);
    EXPECT_EQ(dump(), before);

    const QUuid existing = addCanvas(QStringLiteral("저장된"));
    db().execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = 9 WHERE id = ?"), {SQLiteValue::uuid(existing)});
    MemoCanvas clash = good;
    clash.id = existing;
    clash.name = QStringLiteral("가져온");
    good.deletedAt = Date{4};
    good.noteColor = NoteColor::peach;
    good.sortOrder = 99;
    store->insertMissingCanvases({clash, good});
    EXPECT_EQ(text(QStringLiteral("SELECT name || deleted_at FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(existing)}),
              QStringLiteral("저장된9.0"));
    EXPECT_EQ(text(QStringLiteral("SELECT note_color || deleted_at || coalesce(sort_order, 'null') FROM memo_canvases "
                                  "WHERE id = ?"),
                   {SQLiteValue::uuid(id)}),
              QStringLiteral("peach4.0null"));
    store->insertMissingCanvases({});
}

TEST_F(MoveAndRestore, ImportedMemosGoToALiveCanvas)
{
    EXPECT_EQ(store->defaultOrFirstCanvasID(), MemoCanvas::defaultID());

    const QUuid second = addCanvas();
    const QUuid first = addCanvas();
    db().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = 2 WHERE id = ?"), {SQLiteValue::uuid(first)});
    db().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = 3 WHERE id = ?"), {SQLiteValue::uuid(second)});
    db().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = 1, deleted_at = 1 WHERE id = ?"),
                 {SQLiteValue::uuid(MemoCanvas::defaultID())});
    EXPECT_EQ(store->defaultOrFirstCanvasID(), first);

    db().execute(QStringLiteral("DELETE FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(MemoCanvas::defaultID())});
    db().execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = 2 WHERE id = ?"), {SQLiteValue::uuid(first)});
    EXPECT_EQ(store->defaultOrFirstCanvasID(), second);
}

} // namespace
