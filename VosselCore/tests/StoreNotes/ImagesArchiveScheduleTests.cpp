#include "StoreNotesFixture.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteImageStoreError.h"
#include "VosselCore/Note/TodoOrderStoreError.h"
#include "VosselCore/Schedule/NoteScheduleStoreError.h"

#include <QDir>
#include <QFile>

using namespace vossel;
using namespace vossel::testing;

namespace {

// --- images ---

class MemoImages : public StoreNotesTest
{
public:
    // An image memo with `images` fresh images, numbered from `firstImage`.
    Note imageNote(int n, int firstImage, int images)
    {
        Note note = plainNote(n);
        note.title.clear();
        std::vector<NoteImageAttachment> list;
        for (int i = 0; i < images; ++i)
            list.push_back(imagePayload(firstImage + i).attachment);
        note.images = list;
        return note;
    }

    // Stages the images numbered first ... first + count - 1.
    void stageImages(int first, int count)
    {
        std::vector<NoteImagePayload> payloads;
        for (int i = 0; i < count; ++i)
            payloads.push_back(imagePayload(first + i));
        stage(payloads);
    }

    qint64 notesCount() { return count(QStringLiteral("SELECT COUNT(*) FROM notes")); }
    const NoteImageStoreError invalid{NoteImageStoreError::Case::invalidAttachment};
};

TEST_F(MemoImages, ImageMemosAreStoredWithTheirImagesOnly)
{
    Note note = imageNote(1, 1, 2);
    note.title = QStringLiteral("오후 3:20");
    note.canvasPosition = NoteCanvasPosition{5, 6};
    note.canvasWidth = 1000;
    note.canvasHeight = 400;
    stageImages(1, 2);
    store->saveNewImageNotes({note});
    Note expected = note;
    expected.canvasWidth.reset();
    ASSERT_EQ(store->notes(), (std::vector<Note>{expected}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM note_ai_work_queue")), 0);
    EXPECT_EQ(store->imageData(imagePayload(1).attachment.id), imagePayload(1).data);
    EXPECT_EQ(store->imageData(idNumber(404)), std::nullopt);
}

TEST_F(MemoImages, ImageMemoTitles)
{
    for (const char *title : {"", "오후 3:20", " 7:05 PM ", "12:00"})
        EXPECT_TRUE(NoteStoreMemoImages::isImageNoteTitle(QString::fromUtf8(title))) << title;
    for (const char *title : {"점심", "3:2", "오후 3:20 점심"})
        EXPECT_FALSE(NoteStoreMemoImages::isImageNoteTitle(QString::fromUtf8(title))) << title;
}

TEST_F(MemoImages, RefusedBatchesWriteNothing)
{
    std::vector<Note> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(imageNote(i + 1, i + 1, 1));
    expectError([&] { store->saveNewImageNotes(thirteen); }, invalid, "13 memos");
    expectError([&] { store->saveNewImageNotes({imageNote(1, 1, 7), imageNote(2, 20, 7)}); }, invalid, "14 images");
    Note lunch = imageNote(1, 1, 1);
    lunch.title = QStringLiteral("점심");
    expectError([&] { store->saveNewImageNotes({lunch}); }, invalid, "worded title");
    Note withBody = imageNote(1, 1, 1);
    withBody.body = QStringLiteral("x");
    expectError([&] { store->saveNewImageNotes({withBody}); }, invalid, "body");
    Note offCanvas = imageNote(1, 1, 1);
    offCanvas.canvasPosition = NoteCanvasPosition{-1, 0};
    expectError([&] { store->saveNewImageNotes({offCanvas}); }, NoteCanvasStoreError(NoteCanvasStoreError::Case::invalidPosition));
    EXPECT_EQ(notesCount(), 0);
}

TEST_F(MemoImages, ExistingIDOrMissingCanvasRollsBackTheWholeCall)
{
    const Note first = imageNote(1, 1, 1);
    Note second = imageNote(2, 2, 1);
    stageImages(1, 2);
    write(plainNote(2));
    expectError([&] { store->saveNewImageNotes({first, second}); },
                NoteImageStoreError(NoteImageStoreError::Case::conflictingAsset), "existing id");
    EXPECT_EQ(notesCount(), 1);

    Note retired = imageNote(3, 1, 1);
    retired.canvasID = addCanvas(7, 1'700'000'000);
    expectError([&] { store->saveNewImageNotes({retired}); }, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted));
    Note nowhere = imageNote(3, 1, 1);
    nowhere.canvasID = idNumber(404);
    expectError([&] { store->saveNewImageNotes({nowhere}); }, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound));
    Note unstaged = imageNote(3, 40, 1);
    expectError([&] { store->saveNewImageNotes({unstaged}); }, NoteImageStoreError(NoteImageStoreError::Case::missingAsset));
    EXPECT_EQ(notesCount(), 1);
}

TEST_F(MemoImages, SetImagesAndRemovingUnreferencedAssets)
{
    write(plainNote(1));
    const auto one = imagePayload(1);
    const auto two = imagePayload(2);
    stage({one, two});
    store->setImages({one.attachment}, idNumber(1), Date{1'800'000'000});
    Note loaded = store->notes().front();
    EXPECT_EQ(loaded.images, (std::vector<NoteImageAttachment>{one.attachment}));
    EXPECT_EQ(loaded.updatedAt, Date{1'800'000'000});

    expectError([&] { store->setImages({one.attachment, one.attachment}, idNumber(1), Date{1}); }, invalid, "twice");
    std::vector<NoteImageAttachment> thirteen(13, one.attachment);
    expectError([&] { store->setImages(thirteen, idNumber(1), Date{1}); }, invalid, "thirteen");
    expectError([&] { store->setImages({}, idNumber(404), Date{1}); }, NoteImageStoreError(NoteImageStoreError::Case::missingNote));

    store->removeUnreferencedImages({});
    store->removeUnreferencedImages({one.attachment.id, two.attachment.id});
    EXPECT_TRUE(store->imageData(one.attachment.id).has_value());
    EXPECT_FALSE(store->imageData(two.attachment.id).has_value());

    store->setImages({}, idNumber(1), Date{1'800'000'100});
    EXPECT_FALSE(store->notes().front().images.has_value());
}

// --- archiving and deleting ---

class ArchiveAndDelete : public StoreNotesTest
{
public:
    QUuid addFolder(int n)
    {
        db().execute(QStringLiteral("INSERT INTO archive_folders (id, name, created_at) VALUES (?, '보관', 0)"),
                     {SQLiteValue::uuid(idNumber(n))});
        return idNumber(n);
    }
    std::optional<QString> folderOf(const QUuid &note)
    {
        return db().queryText(QStringLiteral("SELECT folder_id FROM note_archive_folders WHERE note_id = ?"), {SQLiteValue::uuid(note)});
    }
    qint64 revision(const QUuid &goal, const QUuid &note)
    {
        return count(QStringLiteral("SELECT source_revision FROM goal_memory_sources WHERE goal_id = ? AND note_id = ?"),
                     {SQLiteValue::uuid(goal), SQLiteValue::uuid(note)});
    }
};

TEST_F(ArchiveAndDelete, ArchivingFilesIntoFoldersAndBack)
{
    write(plainNote(1));
    const QUuid folder = addFolder(70);
    store->setArchived(idNumber(1), Date{1'700'000'000}, ArchiveFolder::baseID());
    EXPECT_EQ(store->notes().front().archivedAt, Date{1'700'000'000});
    EXPECT_FALSE(folderOf(idNumber(1)));

    store->setArchived(idNumber(1), Date{1'700'000'000}, folder);
    EXPECT_EQ(folderOf(idNumber(1)), uuidText(folder));
    store->setArchived(idNumber(1), std::nullopt, folder);
    EXPECT_FALSE(folderOf(idNumber(1)));
    EXPECT_FALSE(store->notes().front().archivedAt);

    expectError([&] { store->setArchived(idNumber(1), Date{253433923201}, std::nullopt); },
                NoteArchiveStoreError(NoteArchiveStoreError::Case::invalidDate));
    expectError([&] { store->setArchived(idNumber(404), Date{1}, std::nullopt); },
                NoteArchiveStoreError(NoteArchiveStoreError::Case::noteNotFound));
    expectError([&] { store->setArchived(idNumber(1), Date{1}, idNumber(404)); },
                ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound));
    EXPECT_FALSE(store->notes().front().archivedAt);
}

TEST_F(ArchiveAndDelete, ArchivingTellsTheGoalsThatDrawOnTheMemo)
{
    const QUuid goal = addGoal(50);
    const QUuid dismissedGoal = addGoal(51);
    store->saveNoteLinkedToGoal(plainNote(1), goal);
    store->saveNoteLinkedToGoal(plainNote(2), dismissedGoal);
    db().execute(QStringLiteral("INSERT INTO goal_note_links (note_id, goal_id, source, reason, evidence, is_dismissed, created_at, updated_at) "
                                "VALUES (?, ?, 'ai', '', '', 1, 0, 0)"),
                 {SQLiteValue::uuid(idNumber(1)), SQLiteValue::uuid(dismissedGoal)});
    const qint64 before = revision(goal, idNumber(1));
    store->setArchived(idNumber(1), Date{1'700'000'000}, std::nullopt);
    EXPECT_EQ(revision(goal, idNumber(1)), before + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT is_deleted FROM goal_memory_sources WHERE goal_id = ? AND note_id = ?"),
                    {SQLiteValue::uuid(goal), SQLiteValue::uuid(idNumber(1))}),
              1);
    EXPECT_EQ(revision(dismissedGoal, idNumber(1)), 0); // never a source of the dismissed goal
}

TEST_F(ArchiveAndDelete, ArchivingASecureCardLeavesGoalMemory)
{
    const QUuid goal = addGoal(50);
    Note card = plainNote(1);
    card.secureCard = envelope();
    write(card);
    db().execute(QStringLiteral("INSERT INTO goal_note_links (note_id, goal_id, source, reason, evidence, is_dismissed, created_at, updated_at) "
                                "VALUES (?, ?, 'manual', '', '', 0, 0, 0)"),
                 {SQLiteValue::uuid(card.id), SQLiteValue::uuid(goal)});
    store->setArchived(card.id, Date{1'700'000'000}, std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM goal_memory_sources")), 0);
}

TEST_F(ArchiveAndDelete, DeletingRemovesTheMemoItsOrderAndItsFiles)
{
    Note note = plainNote(1, QStringLiteral("☐ a"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0)};
    write(note);
    write(plainNote(2));
    const QString files = folder.filePath(QStringLiteral("Files/") + uuidText(note.id));
    ASSERT_TRUE(QDir().mkpath(files));
    QFile attached(files + QStringLiteral("/a.txt"));
    ASSERT_TRUE(attached.open(QIODevice::WriteOnly));
    attached.close();

    store->deleteNote(note.id);
    EXPECT_EQ(store->notes().size(), 1u);
    EXPECT_TRUE(store->todoOrder().empty());
    EXPECT_FALSE(QFileInfo::exists(files));

    store->deleteNote(idNumber(2)); // no folder of files
    store->deleteNote(idNumber(404)); // no memo at all
    EXPECT_TRUE(store->notes().empty());
}

TEST_F(ArchiveAndDelete, LinkInPlaceOfTheFileFolderIsRemovedNotFollowed)
{
    write(plainNote(1));
    QTemporaryDir outside;
    QFile keep(outside.filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Files"))));
    const QString link = folder.filePath(QStringLiteral("Files/") + uuidText(idNumber(1)));
    ASSERT_TRUE(QFile::link(outside.path(), link));
    store->deleteNote(idNumber(1));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(keep.fileName()));
}

TEST_F(ArchiveAndDelete, DeletingTheLastMemoOfARetiredCanvasRemovesTheCanvas)
{
    const QUuid retired = addCanvas(7);
    const QUuid live = addCanvas(8);
    Note onRetired = plainNote(1);
    onRetired.canvasID = retired;
    write(onRetired);
    db().execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = 5 WHERE id = ?"), {SQLiteValue::uuid(retired)});
    store->deleteNote(onRetired.id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(retired)}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(live)}), 1);
}

TEST_F(ArchiveAndDelete, DeletingWithAGivenOrder)
{
    Note note = plainNote(1, QStringLiteral("☐ a"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0)};
    write(note);
    Note other = plainNote(2, QStringLiteral("☐ b"));
    other.checklist = std::vector<NoteChecklistItem>{item(2, 0)};
    write(other);
    const std::vector<QUuid> stored = store->todoOrder();
    expectError([&] { store->deleteNote(note.id, std::vector<QUuid>{item(2, 0).id, item(2, 0).id}); },
                TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs));
    EXPECT_EQ(store->notes().size(), 2u);
    const qint64 replacements = store->todoOrderCache->databaseReplacementCount;
    store->deleteNote(note.id, stored);
    EXPECT_EQ(store->todoOrderCache->databaseReplacementCount, replacements);
    EXPECT_EQ(store->notes().size(), 1u);
}

TEST_F(ArchiveAndDelete, DeletingRetiresTheMemoFromGoalMemory)
{
    const QUuid goal = addGoal(50);
    store->saveNoteLinkedToGoal(plainNote(1), goal);
    store->deleteNote(idNumber(1));
    EXPECT_EQ(count(QStringLiteral("SELECT is_deleted FROM goal_memory_sources WHERE goal_id = ?"), {SQLiteValue::uuid(goal)}), 1);
}

// --- schedules ---

class ScheduleStore : public StoreNotesTest
{
public:
    NoteScheduleEvent event(const QUuid &noteID, const QString &id, double start)
    {
        return NoteScheduleEvent{id, noteID, QStringLiteral("일정"), QStringLiteral("일정"), Date{start}, Date{start + 60},
                                 false, std::nullopt, std::nullopt, true, std::nullopt};
    }
    NoteScheduleEvent calendar(int n, double start = 1'700'000'000)
    {
        return event(NoteScheduleEvent::calendarOnlyNoteID(), QStringLiteral("calendar-%1").arg(n), start);
    }
    std::vector<QString> ids(const std::vector<NoteScheduleEvent> &events)
    {
        std::vector<QString> out;
        for (const auto &e : events)
            out.push_back(e.id);
        return out;
    }
    const NoteScheduleStoreError invalid{NoteScheduleStoreError::Case::invalidEvents};
};

TEST_F(ScheduleStore, CalendarOnlyLimitsAndChecks)
{
    std::vector<NoteScheduleEvent> events;
    for (int i = 0; i < 5000; ++i)
        events.push_back(calendar(i));
    store->replaceCalendarOnlyEvents(events);
    EXPECT_EQ(store->calendarOnlyEvents().size(), 5000u);
    events.push_back(calendar(5000));
    expectError([&] { store->replaceCalendarOnlyEvents(events); }, invalid, "5001");
    expectError([&] { store->replaceCalendarOnlyEvents({event(idNumber(1), QStringLiteral("x"), 0)}); }, invalid, "memo id");
    expectError([&] { store->replaceCalendarOnlyEvents({calendar(1), calendar(1)}); }, invalid, "repeat");
    EXPECT_EQ(store->calendarOnlyEvents().size(), 5000u);
    store->replaceCalendarOnlyEvents({});
    EXPECT_TRUE(store->calendarOnlyEvents().empty());
}

TEST_F(ScheduleStore, OneOrderForEveryList)
{
    write(plainNote(1));
    write(plainNote(2));
    NoteScheduleEvent dismissed = event(idNumber(1), QStringLiteral("d"), 50);
    dismissed.dismissedAt = Date{10};
    db().immediateTransaction([&] {
        NoteStoreSchedules::replaceScheduleEvents(db(), idNumber(2), {event(idNumber(2), QStringLiteral("b"), 100)});
        NoteStoreSchedules::replaceScheduleEvents(db(), idNumber(1),
                                                  {event(idNumber(1), QStringLiteral("9"), 100), event(idNumber(1), QStringLiteral("10"), 100),
                                                   dismissed});
    });
    NoteScheduleEvent calendarDismissed = calendar(2, 30);
    calendarDismissed.dismissedAt = Date{1};
    store->replaceCalendarOnlyEvents({calendar(1, 75), calendarDismissed});

    EXPECT_EQ(ids(store->scheduleEventsIncludingDismissed()),
              (std::vector<QString>{QStringLiteral("calendar-2"), QStringLiteral("d"), QStringLiteral("calendar-1"),
                                    QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("b")}));
    EXPECT_EQ(ids(store->scheduleEvents()),
              (std::vector<QString>{QStringLiteral("calendar-1"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("b")}));
    EXPECT_EQ(ids(store->storedScheduleEvents(idNumber(2))), (std::vector<QString>{QStringLiteral("b")}));

    db().immediateTransaction([&] { NoteStoreSchedules::replaceScheduleEvents(db(), idNumber(1), {}); });
    EXPECT_TRUE(store->storedScheduleEvents(idNumber(1)).empty());
}

TEST_F(ScheduleStore, DamagedRowsFailTheRead)
{
    store->replaceCalendarOnlyEvents({calendar(1)});
    db().execute(QStringLiteral("UPDATE calendar_only_events SET id = 'calendar-other'"));
    expectError([&] { store->calendarOnlyEvents(); }, NoteStoreError::invalidStoredData(), "payload id");

    write(plainNote(1));
    db().execute(QStringLiteral("INSERT INTO note_schedule_events (note_id, id, payload) VALUES (?, 'x', '{')"),
                 {SQLiteValue::uuid(idNumber(1))});
    expectError([&] { store->storedScheduleEvents(); }, NoteStoreError::invalidStoredData(), "payload not JSON");
}

} // namespace
