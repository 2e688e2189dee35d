#include "StoreOpsFixture.h"

#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

using CanvasCase = MemoCanvasStoreError::Case;

template<typename Body>
void expectCanvasError(CanvasCase expected, Body &&body)
{
    try {
        body();
        FAIL() << "no error";
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), expected);
    }
}

class CanvasOperations : public StoreOpsTest
{
protected:
    std::optional<double> deletedAt(const QUuid &canvas)
    {
        std::optional<double> value;
        db().query(QStringLiteral("SELECT deleted_at FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(canvas)},
                   [&](sqlite3_stmt *s) {
                       if (!SQLiteDatabase::isNullColumn(s, 0))
                           value = SQLiteDatabase::doubleColumn(s, 0);
                   });
        return value;
    }
    bool rowExists(const QUuid &canvas)
    {
        return db().queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(canvas)});
    }
    void softDelete(const QUuid &canvas)
    {
        db().execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = 5 WHERE id = ?"), {SQLiteValue::uuid(canvas)});
    }
    QUuid addFolder(std::optional<QUuid> goal = std::nullopt)
    {
        const QUuid id = newUUID();
        db().execute(QStringLiteral("INSERT INTO archive_folders (id, name, created_at, goal_id) VALUES (?, '보관', 0, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::optionalUUID(goal)});
        return id;
    }
};

TEST_F(CanvasOperations, CreatedCanvasSortsAfterEveryCanvasEverListed)
{
    db().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = 3"));
    const QUuid old = addCanvas();
    db().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = 7, deleted_at = 1 WHERE id = ?"), {SQLiteValue::uuid(old)});

    const MemoCanvas created = store->createCanvas();
    EXPECT_EQ(created.name, MemoCanvas::defaultName);
    EXPECT_EQ(created.sortOrder, 8);
    EXPECT_FALSE(created.deletedAt);
    EXPECT_EQ(store->canvases().back(), created);
}

TEST_F(CanvasOperations, FirstCanvasOfAnEmptyTableGetsOrderOne)
{
    db().execute(QStringLiteral("DELETE FROM memo_canvases"));
    EXPECT_EQ(store->createCanvas().sortOrder, 1);
}

TEST_F(CanvasOperations, PlanetColourOnlyForLinkedCanvases)
{
    const QUuid plain = addCanvas();
    expectCanvasError(CanvasCase::canvasNotLinked, [&] { store->setCanvasPlanetColor(plain, NoteColor::mint); });
    expectCanvasError(CanvasCase::canvasNotFound, [&] { store->setCanvasPlanetColor(newUUID(), NoteColor::mint); });

    const QUuid goalCanvas = addCanvas(QStringLiteral("목표"), addGoal());
    store->setCanvasPlanetColor(goalCanvas, NoteColor::lavender);
    EXPECT_EQ(text(QStringLiteral("SELECT note_color FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(goalCanvas)}),
              QStringLiteral("lavender"));
}

TEST_F(CanvasOperations, HidingRefusesNonFiniteDatesEvenWhenShowing)
{
    const QUuid canvas = addCanvas();
    for (bool hidden : {true, false}) {
        try {
            store->setCanvasHidden(canvas, hidden, Date{std::numeric_limits<double>::infinity()});
            FAIL();
        } catch (const NoteStoreError &e) {
            EXPECT_EQ(e.code(), NoteStoreError::Case::invalidStoredData);
        }
    }
    EXPECT_EQ(store->setCanvasHidden(canvas, true, Date{42}).hiddenAt, Date{42});
    EXPECT_FALSE(store->setCanvasHidden(canvas, false, Date{43}).hiddenAt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE hidden_at IS NOT NULL")), 0);
}

TEST_F(CanvasOperations, RenameTrimsAndRefusesBadNames)
{
    const QUuid canvas = addCanvas();
    EXPECT_EQ(store->renameCanvas(canvas, QStringLiteral("  여행 \n")).name, QStringLiteral("여행"));

    for (const QString &bad : {QString(121, QLatin1Char('a')), QStringLiteral("a\tb"), QStringLiteral("   ")})
        expectCanvasError(CanvasCase::invalidName, [&] { store->renameCanvas(canvas, bad); });
    EXPECT_EQ(store->renameCanvas(canvas, QString(120, QLatin1Char('a'))).name.size(), 120);
}

TEST_F(CanvasOperations, RenameRefusesOwnedAndDeletedCanvases)
{
    expectCanvasError(CanvasCase::goalCanvasProtected,
                      [&] { store->renameCanvas(addCanvas(QStringLiteral("g"), addGoal()), QStringLiteral("x")); });
    expectCanvasError(CanvasCase::historyCanvasProtected,
                      [&] { store->renameCanvas(addCanvas(QStringLiteral("h"), std::nullopt, newUUID()), QStringLiteral("x")); });

    const QUuid deleted = addCanvas(QStringLiteral("옛 이름"));
    softDelete(deleted);
    expectCanvasError(CanvasCase::canvasNotFound, [&] { store->renameCanvas(deleted, QStringLiteral("새 이름")); });
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(deleted)}),
              QStringLiteral("옛 이름"));
}

TEST_F(CanvasOperations, ReorderWritesPositionsAndRefusesAnyOtherSet)
{
    const QUuid a = MemoCanvas::defaultID();
    const QUuid b = addCanvas();
    const QUuid c = addCanvas();
    const QUuid gone = addCanvas();
    softDelete(gone);

    const QString before = dump();
    for (const std::vector<QUuid> &bad : std::vector<std::vector<QUuid>>{
             {c, b, a, gone}, {c, b}, {c, b, b}, {c, b, a, a}, {c, b, newUUID()}}) {
        expectCanvasError(CanvasCase::canvasNotFound, [&] { store->reorderCanvases(bad); });
        EXPECT_EQ(dump(), before);
    }

    store->reorderCanvases({c, a, b});
    std::vector<QUuid> live;
    for (const MemoCanvas &canvas : store->canvases())
        if (!canvas.isDeleted())
            live.push_back(canvas.id);
    EXPECT_EQ(live, (std::vector<QUuid>{c, a, b}));
    EXPECT_EQ(count(QStringLiteral("SELECT sort_order FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(b)}), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT typeof(sort_order) FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(b)}),
              QStringLiteral("integer"));
}

TEST_F(CanvasOperations, DeleteFollowsTheMemosOnTheCanvas)
{
    expectCanvasError(CanvasCase::lastCanvas, [&] { store->deleteCanvas(MemoCanvas::defaultID()); });

    const QUuid withActive = addCanvas();
    addNote(NoteRow().on(withActive));
    expectCanvasError(CanvasCase::canvasNotEmpty, [&] { store->deleteCanvas(withActive); });

    const QUuid withArchived = addCanvas();
    addNote(NoteRow().on(withArchived).archived(50.0));
    store->deleteCanvas(withArchived);
    EXPECT_TRUE(deletedAt(withArchived));

    const QUuid empty = addCanvas();
    store->deleteCanvas(empty);
    EXPECT_FALSE(rowExists(empty));

    expectCanvasError(CanvasCase::canvasNotFound, [&] { store->deleteCanvas(withArchived); });
    expectCanvasError(CanvasCase::goalCanvasProtected, [&] { store->deleteCanvas(addCanvas(QStringLiteral("g"), addGoal())); });
}

TEST_F(CanvasOperations, RetiringAGoalCanvasHandsTheGoalToTheFolder)
{
    const QUuid goal = addGoal();
    const QUuid canvas = addCanvas(QStringLiteral("g"), goal);
    addNote(NoteRow().on(canvas).archived(10.0));
    const QUuid otherFolder = addFolder(goal);
    const QUuid folder = addFolder();

    store->retireCanvasToArchive(canvas, folder);

    EXPECT_EQ(text(QStringLiteral("SELECT goal_id FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(folder)}),
              uuidText(goal));
    EXPECT_EQ(count(QStringLiteral("SELECT goal_id IS NULL FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(otherFolder)}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT goal_id IS NULL FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(canvas)}), 1);
    EXPECT_TRUE(deletedAt(canvas));
}

TEST_F(CanvasOperations, RetiringRefusesLifeHistoryCanvasesMissingFoldersAndActiveMemos)
{
    const QUuid folder = addFolder();
    expectCanvasError(CanvasCase::historyCanvasProtected,
                      [&] { store->retireCanvasToArchive(addCanvas(QStringLiteral("h"), std::nullopt, newUUID()), folder); });
    try {
        store->retireCanvasToArchive(addCanvas(), newUUID());
        FAIL();
    } catch (const ArchiveFolderStoreError &e) {
        EXPECT_EQ(e.code(), ArchiveFolderStoreError::Case::folderNotFound);
    }
    const QUuid goal = addGoal();
    const QUuid busy = addCanvas(QStringLiteral("g"), goal);
    addNote(NoteRow().on(busy));
    const QString before = dump();
    expectCanvasError(CanvasCase::canvasNotEmpty, [&] { store->retireCanvasToArchive(busy, folder); });
    EXPECT_EQ(dump(), before);
}

TEST_F(CanvasOperations, RevivingKeepsColourAndCreationAndTakesTheGoalBack)
{
    const QUuid goal = addGoal();
    const QUuid canvas = addCanvas(QStringLiteral("g"), goal);
    db().execute(QStringLiteral("UPDATE memo_canvases SET note_color = 'sage', created_at = 77 WHERE id = ?"),
                 {SQLiteValue::uuid(canvas)});
    addNote(NoteRow().on(canvas).archived(10.0));
    const QUuid folder = addFolder();
    store->retireCanvasToArchive(canvas, folder);

    MemoCanvas record;
    for (const MemoCanvas &c : store->canvases())
        if (c.id == canvas)
            record = c;
    record.goalID = goal;
    record.noteColor = NoteColor::rose;
    record.createdAt = Date{1};
    record.name = QStringLiteral(" 다시 ");
    store->reviveCanvas(record);

    const auto revived = store->canvas(goal);
    ASSERT_TRUE(revived);
    EXPECT_EQ(revived->id, canvas);
    EXPECT_EQ(revived->name, QStringLiteral("다시"));
    EXPECT_EQ(revived->noteColor, NoteColor::sage);
    EXPECT_EQ(revived->createdAt, Date{77});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM archive_folders WHERE goal_id IS NOT NULL")), 0);
}

TEST_F(CanvasOperations, RevivingAGoalCanvasWhileTheGoalHasOneChangesNothing)
{
    const QUuid goal = addGoal();
    addCanvas(QStringLiteral("live"), goal);
    const QString before = dump();
    MemoCanvas record{newUUID(), QStringLiteral("other"), Date{0}, Date{3}, std::nullopt, goal, std::nullopt,
                      std::nullopt, std::nullopt};
    try {
        store->reviveCanvas(record);
        FAIL();
    } catch (const GoalStoreError &e) {
        EXPECT_EQ(e.code(), GoalStoreError::Case::invalidGoal);
    }
    record.goalID = newUUID();
    EXPECT_THROW(store->reviveCanvas(record), GoalStoreError);
    record.historyID = newUUID();
    EXPECT_THROW(store->reviveCanvas(record), NoteStoreError);
    EXPECT_EQ(dump(), before);
}

TEST_F(CanvasOperations, LockedMemosReadAsEmptyWithoutTheirTable)
{
    const QUuid note = addNote();
    store->setCanvasNoteLocked(note, true);
    store->setCanvasNoteLocked(note, true);
    EXPECT_EQ(store->lockedCanvasNoteIDs(), std::set<QUuid>{note});
    store->setCanvasNoteLocked(note, false);
    EXPECT_TRUE(store->lockedCanvasNoteIDs().empty());
    EXPECT_THROW(store->setCanvasNoteLocked(newUUID(), true), NoteStoreError);

    db().execute(QStringLiteral("DROP TABLE canvas_locked_notes"));
    EXPECT_TRUE(store->lockedCanvasNoteIDs().empty());
}

} // namespace
