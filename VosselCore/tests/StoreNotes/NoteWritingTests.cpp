#include "StoreNotesFixture.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/LifeHistoryError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteChecklistStoreError.h"
#include "VosselCore/Note/NoteImageStoreError.h"
#include "VosselCore/Schedule/NoteScheduleStoreError.h"
#include "VosselCore/SecureCard/SecureCardError.h"
#include "VosselCore/Note/TodoOrderStoreError.h"
#include "VosselCore/Store/NoteStoreSchedules.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

class NoteWriting : public StoreNotesTest
{
public:
    struct QueueRow
    {
        qint64 revision = 0;
        QString status;
        double updatedAt = 0;
        std::optional<QString> reason;
        friend bool operator==(const QueueRow &, const QueueRow &) = default;
    };

    std::optional<QueueRow> queueRow(const QUuid &id)
    {
        std::optional<QueueRow> row;
        db().query(QStringLiteral("SELECT source_revision, status, updated_at, blocked_reason FROM note_ai_work_queue WHERE note_id = ?"),
                   {SQLiteValue::uuid(id)}, [&](sqlite3_stmt *s) {
                       row = QueueRow{SQLiteDatabase::int64Column(s, 0), SQLiteDatabase::textColumn(s, 1),
                                      SQLiteDatabase::doubleColumn(s, 2), SQLiteDatabase::optionalTextColumn(s, 3)};
                   });
        return row;
    }

    qint64 rows(const QString &table) { return count(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

    NoteScheduleEvent event(const QUuid &noteID, int n, double start = 1'700'000'000, double span = 3600)
    {
        return NoteScheduleEvent{QStringLiteral("manual-%1").arg(n), noteID, QStringLiteral("회의"), QStringLiteral("회의 3시"),
                                 Date{start}, Date{start + span}, false, std::nullopt, std::nullopt, true, std::nullopt};
    }
};

TEST_F(NoteWriting, UnchangedTextKeepsTheQueueRowAndAnEditMakesItPendingAgain)
{
    Note note = plainNote(1, QStringLiteral("본문"));
    write(note);
    const QueueRow first{1, QStringLiteral("pending"), note.updatedAt.secondsSince1970, std::nullopt};
    ASSERT_EQ(queueRow(note.id), first);

    db().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'blocked', blocked_reason = 'quota'"));
    note.updatedAt = Date{1'700'000'100};
    note.isPinned = true;
    write(note);
    EXPECT_EQ(queueRow(note.id), (QueueRow{1, QStringLiteral("blocked"), first.updatedAt, QStringLiteral("quota")}));

    note.body = QStringLiteral("본문!");
    note.updatedAt = Date{1'700'000'200};
    write(note);
    EXPECT_EQ(queueRow(note.id), (QueueRow{2, QStringLiteral("pending"), 1'700'000'200, std::nullopt}));
}

TEST_F(NoteWriting, SecureCardIsNeverQueuedNorAGoalMemorySource)
{
    const QUuid goal = addGoal(50);
    db().execute(QStringLiteral("UPDATE memo_canvases SET goal_id = ? WHERE id = ?"),
                 {SQLiteValue::uuid(goal), SQLiteValue::uuid(MemoCanvas::defaultID())});
    Note card = plainNote(1);
    card.secureCard = envelope();
    write(card);
    card.title = QStringLiteral("다른 제목");
    write(card);
    EXPECT_FALSE(queueRow(card.id));
    EXPECT_EQ(rows(QStringLiteral("goal_memory_sources")), 0);
    EXPECT_EQ(rows(QStringLiteral("goal_note_links")), 0);
}

TEST_F(NoteWriting, SecureCardAndOrdinaryMemoNeverOverwriteEachOther)
{
    Note card = plainNote(1);
    card.secureCard = envelope();
    write(card);
    Note plain = card;
    plain.secureCard.reset();
    expectError([&] { write(plain); }, SecureCardError(SecureCardError::Case::incompatibleNote), "ordinary over card");
    Note ordinary = plainNote(2);
    write(ordinary);
    ordinary.secureCard = envelope();
    expectError([&] { write(ordinary); }, SecureCardError(SecureCardError::Case::incompatibleNote), "card over ordinary");
    card.title = QStringLiteral("일정");
    NoteStoreMemos::WriteOptions withEvents{std::vector<NoteScheduleEvent>{event(card.id, 1)}, std::nullopt};
    expectError([&] { write(card, withEvents); }, SecureCardError(SecureCardError::Case::invalidMetadata), "card schedules");
}

TEST_F(NoteWriting, MemoWhoseCanvasDiffersFromItsMembershipKeepsMembershipAndPosition)
{
    const QUuid elsewhere = addCanvas(7);
    Note note = plainNote(1);
    note.canvasPosition = NoteCanvasPosition{10, 20};
    write(note);
    note.canvasID = elsewhere;
    note.canvasPosition = NoteCanvasPosition{99, 99};
    write(note);
    const Note loaded = store->notes().front();
    EXPECT_EQ(loaded.canvasID, MemoCanvas::defaultID());
    EXPECT_EQ(loaded.canvasPosition, (NoteCanvasPosition{10, 20}));
}

TEST_F(NoteWriting, CardSizeOutsideItsRangeIsStoredAsNull)
{
    Note note = plainNote(1);
    note.canvasPosition = NoteCanvasPosition{10, 20};
    note.canvasWidth = 1200;
    note.canvasHeight = 300;
    write(note);
    db().query(QStringLiteral("SELECT x, y, width, height FROM note_canvas_positions"), {}, [](sqlite3_stmt *s) {
        EXPECT_EQ(SQLiteDatabase::doubleColumn(s, 0), 10);
        EXPECT_EQ(SQLiteDatabase::doubleColumn(s, 1), 20);
        EXPECT_TRUE(SQLiteDatabase::isNullColumn(s, 2));
        EXPECT_EQ(SQLiteDatabase::doubleColumn(s, 3), 300);
    });
}

TEST_F(NoteWriting, MemoWithoutPositionLosesItsPositionRow)
{
    Note note = plainNote(1);
    note.canvasPosition = NoteCanvasPosition{10, 20};
    write(note);
    ASSERT_EQ(rows(QStringLiteral("note_canvas_positions")), 1);
    note.canvasPosition.reset();
    write(note);
    EXPECT_EQ(rows(QStringLiteral("note_canvas_positions")), 0);
}

TEST_F(NoteWriting, FirstMemoFixesTheLibraryOrigin)
{
    ASSERT_EQ(rows(QStringLiteral("ostrel_repository_origin")), 0);
    write(plainNote(1, {}, 1'600'000'000));
    write(plainNote(2, {}, 1'500'000'000));
    EXPECT_EQ(db().queryInt64(QStringLiteral("SELECT created_at FROM ostrel_repository_origin"), {}), 1'600'000'000);
}

TEST_F(NoteWriting, NewMemoNeedsALiveCanvas)
{
    Note missing = plainNote(1);
    missing.canvasID = idNumber(404);
    expectError([&] { write(missing); }, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound), "missing");

    Note onRetired = plainNote(2);
    onRetired.canvasID = addCanvas(7, 1'700'000'000);
    expectError([&] { write(onRetired); }, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted), "retired");
    EXPECT_EQ(rows(QStringLiteral("notes")), 0);
}

TEST_F(NoteWriting, ChecksBeforeTheTransaction)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::function<void(Note &)> change;
        std::function<void(const Note &)> expectRefusal;
    };
    const auto refusedWith = [](auto error) {
        return [error](const Note &note) { expectError([&] { NoteStoreMemos::validateForWriting(note); }, error); };
    };
    const std::vector<Case> cases = {
        {"archive date beyond the year 10000", [](Note &n) { n.archivedAt = Date{253433923201}; },
         refusedWith(NoteArchiveStoreError(NoteArchiveStoreError::Case::invalidDate))},
        {"position not finite", [&](Note &n) { n.canvasPosition = NoteCanvasPosition{nan, 1}; },
         refusedWith(NoteCanvasStoreError(NoteCanvasStoreError::Case::invalidPosition))},
        {"position beyond the canvas", [](Note &n) { n.canvasPosition = NoteCanvasPosition{1, 100001}; },
         refusedWith(NoteCanvasStoreError(NoteCanvasStoreError::Case::invalidPosition))},
        {"open item on a ticked box",
         [](Note &n) {
             n.body = QStringLiteral("☑ done");
             n.checklist = std::vector<NoteChecklistItem>{item(1, 0, false)};
         },
         refusedWith(NoteChecklistStoreError(NoteChecklistStoreError::Case::invalidItems))},
        {"two items on one box",
         [](Note &n) {
             n.body = QStringLiteral("☐ a");
             n.checklist = std::vector<NoteChecklistItem>{item(1, 0), item(2, 0)};
         },
         refusedWith(NoteChecklistStoreError(NoteChecklistStoreError::Case::invalidItems))},
        // UTF-8 cannot keep a lone surrogate: the memo would read back as other text.
        {"lone surrogate in the title", [](Note &n) { n.title = QString::fromUtf16(u"a\xdf44" u"b"); },
         refusedWith(NoteStoreError::invalidStoredData())},
        {"lone high surrogate ending the body", [](Note &n) { n.body = QString::fromUtf16(u"x\xd83d"); },
         refusedWith(NoteStoreError::invalidStoredData())},
        {"lone surrogate in a tag", [](Note &n) { n.tags = {QStringLiteral("ok"), QString::fromUtf16(u"\xdf45")}; },
         refusedWith(NoteStoreError::invalidStoredData())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Note note = plainNote(1);
        c.change(note);
        c.expectRefusal(note);
    }
    Note edge = plainNote(1);
    edge.archivedAt = Date{-62167219200};
    edge.canvasPosition = NoteCanvasPosition{0, 100000};
    edge.title = QString::fromUtf16(u"pair \xd83d\xde00 kept");
    EXPECT_NO_THROW(NoteStoreMemos::validateForWriting(edge));
}

TEST_F(NoteWriting, ScheduleEventRules)
{
    const QUuid memo = idNumber(1);
    const auto valid = [&](NoteScheduleEvent e) { return NoteStoreSchedules::isStorableScheduleEvent(e); };
    NoteScheduleEvent e = event(memo, 1);
    EXPECT_TRUE(valid(e));
    NoteScheduleEvent year = event(memo, 1, 1'700'000'000, 31622400);
    EXPECT_TRUE(valid(year));
    year.end = year.end.addingSeconds(1);
    EXPECT_FALSE(valid(year));
    for (qint64 offset : {-10080, 0, 1440}) {
        e.alertOffsetMinutes = offset;
        EXPECT_TRUE(valid(e)) << offset;
    }
    for (qint64 offset : {-10081, 1441}) {
        e.alertOffsetMinutes = offset;
        EXPECT_FALSE(valid(e)) << offset;
    }
    e = event(memo, 1);
    e.title = QStringLiteral(" \n");
    EXPECT_FALSE(valid(e));
    e = event(memo, 1);
    e.end = e.start;
    EXPECT_FALSE(valid(e));
    e = event(memo, 1);
    e.id = QString(1025, QLatin1Char('a'));
    EXPECT_FALSE(valid(e));

    std::vector<NoteScheduleEvent> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(event(memo, i));
    EXPECT_NO_THROW(NoteStoreSchedules::validateScheduleEvents(hundred, memo));
    hundred.push_back(event(memo, 100));
    const NoteScheduleStoreError invalid(NoteScheduleStoreError::Case::invalidEvents);
    expectError([&] { NoteStoreSchedules::validateScheduleEvents(hundred, memo); }, invalid, "101 events");
    expectError([&] { NoteStoreSchedules::validateScheduleEvents({event(memo, 1), event(memo, 1)}, memo); }, invalid, "repeat");
    expectError([&] { NoteStoreSchedules::validateScheduleEvents({event(idNumber(2), 1)}, memo); }, invalid, "other memo");
}

TEST_F(NoteWriting, WriterStoresScheduleEventsOnlyWhenGiven)
{
    Note note = plainNote(1);
    write(note, {std::vector<NoteScheduleEvent>{event(note.id, 1), event(note.id, 2)}, std::nullopt});
    EXPECT_EQ(store->storedScheduleEvents(note.id).size(), 2u);
    write(note);
    EXPECT_EQ(store->storedScheduleEvents(note.id).size(), 2u);
    write(note, {std::vector<NoteScheduleEvent>{}, std::nullopt});
    EXPECT_TRUE(store->storedScheduleEvents(note.id).empty());
}

TEST_F(NoteWriting, SetCanvasOriginClearsOnlyForArchivedMemos)
{
    write(plainNote(1));
    expectError([&] { NoteStoreMemos::setCanvasOrigin(db(), idNumber(1), false); }, NoteStoreError::invalidStoredData(), "in use");
    expectError([&] { NoteStoreMemos::setCanvasOrigin(db(), idNumber(9), true); }, NoteStoreError::invalidStoredData(), "missing");
    Note archived = plainNote(2);
    archived.archivedAt = Date{1'700'000'000};
    write(archived);
    NoteStoreMemos::setCanvasOrigin(db(), archived.id, false);
    EXPECT_EQ(store->noteIDsWithoutCanvasOrigin(), (std::set<QUuid>{archived.id}));
}

TEST_F(NoteWriting, SaveLinkedToGoalLinksClaimsTasksAndRecordsMemory)
{
    const QUuid goal = addGoal(50);
    Note note = plainNote(1, QStringLiteral("☐ 달리기"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0)};
    store->saveNoteLinkedToGoal(note, goal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM goal_note_links WHERE source = 'manual' AND is_dismissed = 0")), 1);
    EXPECT_EQ(db().queryText(QStringLiteral("SELECT goal_id FROM goal_task_owners"), {}), uuidText(goal));
    EXPECT_EQ(count(QStringLiteral("SELECT remaining_tasks FROM goal_memory_sources WHERE goal_id = ?"), {SQLiteValue::uuid(goal)}), 1);
    EXPECT_EQ(store->todoOrder(), (std::vector<QUuid>{item(1, 0).id}));
}

TEST_F(NoteWriting, SpecialSavesRefuseAndWriteNothing)
{
    write(plainNote(1));
    const QUuid goal = addGoal(50);
    expectError([&] { store->saveNoteLinkedToGoal(plainNote(1), goal); }, NoteStoreError::invalidStoredData(), "existing id");
    expectError([&] { store->saveNoteLinkedToGoal(plainNote(2), idNumber(404)); },
                GoalStoreError(GoalStoreError::Case::invalidGoal), "missing goal");
    expectError([&] { store->saveNoteLinkedToLifeHistory(plainNote(2), idNumber(404)); },
                LifeHistoryError(LifeHistoryError::Case::invalidEntry), "missing entry");
    expectError([&] { store->saveNoteLinkedToLifeBirth(plainNote(2)); },
                LifeHistoryError(LifeHistoryError::Case::missingProfile), "missing profile");
    expectError([&] { store->saveNewArchivedNote(plainNote(2), ArchiveFolder::baseID()); },
                ArchiveFolderStoreError(ArchiveFolderStoreError::Case::noteNotArchived), "not archived");
    Note archived = plainNote(2);
    archived.archivedAt = Date{1'700'000'000};
    expectError([&] { store->saveNewArchivedNote(archived, idNumber(404)); },
                ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound), "missing folder");
    EXPECT_EQ(rows(QStringLiteral("notes")), 1);
    EXPECT_EQ(rows(QStringLiteral("note_ai_work_queue")), 1);
}

TEST_F(NoteWriting, SpecialSavesLinkTheNewMemo)
{
    const QUuid entry = idNumber(60);
    db().execute(QStringLiteral("INSERT INTO life_history_profile (singleton, birth_date, horizon_age) VALUES (1, 0, 90)"));
    db().execute(QStringLiteral("INSERT INTO life_history_entries (id, date, title, detail, category, created_at, updated_at) "
                                "VALUES (?, 0, '입학', '', 'learning', 0, 0)"),
                 {SQLiteValue::uuid(entry)});
    Note history = plainNote(1);
    history.archivedAt = Date{1'700'000'000};
    store->saveNoteLinkedToLifeHistory(history, entry);
    EXPECT_EQ(rows(QStringLiteral("life_history_note_links")), 1);
    EXPECT_EQ(store->noteIDsWithoutCanvasOrigin(), (std::set<QUuid>{history.id}));

    store->saveNoteLinkedToLifeBirth(plainNote(2));
    EXPECT_EQ(rows(QStringLiteral("life_birth_note_links")), 1);

    const QUuid folder = idNumber(70);
    db().execute(QStringLiteral("INSERT INTO archive_folders (id, name, created_at) VALUES (?, '보관', 0)"), {SQLiteValue::uuid(folder)});
    Note archived = plainNote(3);
    archived.archivedAt = Date{1'700'000'000};
    store->saveNewArchivedNote(archived, folder);
    EXPECT_EQ(db().queryText(QStringLiteral("SELECT folder_id FROM note_archive_folders WHERE note_id = ?"),
                             {SQLiteValue::uuid(archived.id)}),
              uuidText(folder));
    EXPECT_EQ(store->noteIDsWithoutCanvasOrigin(), (std::set<QUuid>{history.id, archived.id}));
    EXPECT_EQ(store->notes().size(), 3u);
}

TEST_F(NoteWriting, ToDoOrderFollowsTheChecklistOrTakesTheGivenOrder)
{
    Note first = plainNote(1, QStringLiteral("☐ a ☐ b"));
    first.checklist = std::vector<NoteChecklistItem>{item(2, 4), item(1, 0)};
    write(first);
    EXPECT_EQ(store->todoOrder(), (std::vector<QUuid>{item(1, 0).id, item(2, 4).id}));

    first.body = QStringLiteral("☑ a ☐ b");
    first.checklist = std::vector<NoteChecklistItem>{item(1, 0, true), item(2, 4)};
    write(first);
    EXPECT_EQ(store->todoOrder(), (std::vector<QUuid>{item(2, 4).id}));

    const std::vector<QUuid> explicitOrder{item(2, 4).id, item(1, 0).id};
    write(first, {std::nullopt, explicitOrder});
    EXPECT_EQ(store->todoOrder(), explicitOrder);
    expectError([&] { write(first, {std::nullopt, std::vector<QUuid>{item(1, 0).id, item(1, 0).id}}); },
                TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs), "repeated id");
    EXPECT_EQ(store->todoOrder(), explicitOrder);
}

TEST_F(NoteWriting, FailureMidwayLeavesNothingWritten)
{
    Note note = plainNote(1, QStringLiteral("☐ a"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0)};
    note.canvasPosition = NoteCanvasPosition{1, 2};
    note.images = std::vector<NoteImageAttachment>{imagePayload(1).attachment}; // never staged
    const auto cacheBefore = store->todoOrderCache;
    expectError([&] { store->saveNoteLinkedToGoal(note, addGoal(50)); },
                NoteImageStoreError(NoteImageStoreError::Case::missingAsset));
    for (const char *table : {"notes", "note_canvas_memberships", "note_canvas_positions", "note_ai_work_queue",
                              "ostrel_repository_origin", "note_checklist_items", "todo_order", "goal_note_links"})
        EXPECT_EQ(rows(QString::fromUtf8(table)), 0) << table;
    EXPECT_EQ(store->todoOrderCache, cacheBefore);
}

TEST_F(NoteWriting, AnotherWriterHoldingTheFileMakesTheSaveBusy)
{
    auto other = openStore();
    other->database().execute(QStringLiteral("BEGIN IMMEDIATE"));
    expectError([&] { store->saveNoteLinkedToLifeBirth(plainNote(1)); }, NoteStoreError::busy());
    other->database().execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(rows(QStringLiteral("notes")), 0);
}

} // namespace
