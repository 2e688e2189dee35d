#include "vossel/tests/App/AppModelFixture.h"

#include "VosselCore/Database/NoteRepositoryLocation.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

int modeOf(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

Environment withoutOverride(const QString &home)
{
    return {{QStringLiteral("HOME"), home}};
}

} // namespace

TEST_F(AppModelTest, FirstStartCreatesAPrivateFolderAndAnEmptyLibrary)
{
    auto model = makeModel(parameters(withoutOverride(homeFolder())));
    const QString folder = homeFolder() + QStringLiteral("/.local/share/vossel");
    EXPECT_EQ(model->dataDirectory, folder);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/wembi.sqlite")));
    for (const QString &path : {homeFolder(), homeFolder() + QStringLiteral("/.local"),
                                homeFolder() + QStringLiteral("/.local/share"), folder})
        EXPECT_EQ(modeOf(path), 0700) << path.toStdString();
    EXPECT_NE(model->store, nullptr);
    EXPECT_FALSE(model->storageError().has_value());
    EXPECT_TRUE(model->notes().empty());
    ASSERT_TRUE(model->hasCanvasCloudSync());
    EXPECT_TRUE(model->canvasCloudSync().started);
    ASSERT_TRUE(model->hasRepositoryBackup());
    EXPECT_TRUE(model->repositoryBackup().automaticBackupsStarted);
}

TEST_F(AppModelTest, ChosenFolderThatIsGoneIsNotCreated)
{
    const QString gone = root.filePath(QStringLiteral("gone"));
    preferences->setString(NoteRepositoryLocation::preferenceKey.toString(), gone);
    auto model = makeModel(parameters(withoutOverride(homeFolder())));
    EXPECT_TRUE(model->requiresExistingRepository);
    EXPECT_TRUE(model->repositorySelectionIsValid);
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(model->store, nullptr);
    EXPECT_EQ(model->storageError(),
              QStringLiteral("메모 저장소를 열지 못했어요. 메모 저장 폴더가 올바르지 않습니다."));
    EXPECT_TRUE(model->notes().empty());
    EXPECT_FALSE(model->hasCanvasCloudSync());
}

TEST_F(AppModelTest, ChosenFolderWithoutLibraryGetsNoNewDatabase)
{
    const QString chosen = root.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    preferences->setString(NoteRepositoryLocation::preferenceKey.toString(), chosen);
    auto model = makeModel(parameters(withoutOverride(homeFolder())));
    EXPECT_FALSE(QFileInfo::exists(chosen + QStringLiteral("/wembi.sqlite")));
    EXPECT_EQ(model->store, nullptr);
    EXPECT_EQ(model->storageError(),
              QStringLiteral("메모 저장소를 열지 못했어요. 선택한 폴더에 wembi.sqlite가 없습니다."));
}

TEST_F(AppModelTest, ChosenFolderWithLibraryOpensIt)
{
    seed([](NoteStore &store) { store.save(memo(1)); });
    preferences->setString(NoteRepositoryLocation::preferenceKey.toString(), dataFolder());
    auto model = makeModel(parameters(withoutOverride(homeFolder())));
    EXPECT_FALSE(model->storageError().has_value());
    ASSERT_EQ(model->notes().size(), 1u);
    EXPECT_EQ(model->dataDirectory, dataFolder());
}

TEST_F(AppModelTest, NewerLibraryIsRefusedAndLeftAlone)
{
    seed([](NoteStore &store) {
        store.save(memo(1));
        store.database().execute(QStringLiteral("PRAGMA user_version = 76"));
    });
    auto model = makeModel();
    EXPECT_EQ(model->store, nullptr);
    ASSERT_TRUE(model->storageError().has_value());
    EXPECT_TRUE(model->storageError()->startsWith(QStringLiteral("메모 저장소를 열지 못했어요. 이 메모 저장소는 더 새로운")));
    EXPECT_TRUE(model->notes().empty());
    EXPECT_TRUE(model->canvases().empty());
}

TEST_F(AppModelTest, PendingImportFollowsWembiDataDir)
{
    struct Case
    {
        const char *name;
        Environment environment;
        bool imports;
        bool startsSyncAndBackups;
    };
    const Case cases[] = {
        {"WEMBI_DATA_DIR names the folder", {{QStringLiteral("WEMBI_DATA_DIR"), dataFolder()}}, false, false},
        {"empty WEMBI_DATA_DIR", {{QStringLiteral("WEMBI_DATA_DIR"), QString()}, {QStringLiteral("HOME"), homeFolder()}},
         true, true},
        {"VOSSEL_DATA_DIR names the folder", {{QStringLiteral("VOSSEL_DATA_DIR"), dataFolder()}}, true, false},
    };
    for (const auto &c : cases) {
        int imports = 0;
        auto p = parameters(c.environment);
        p.applyPendingImport = [&](NoteStore &, const QString &) { ++imports; };
        auto model = makeModel(std::move(p));
        EXPECT_FALSE(model->storageError().has_value()) << c.name;
        EXPECT_EQ(imports, c.imports ? 1 : 0) << c.name;
        EXPECT_EQ(model->hasCanvasCloudSync(), c.startsSyncAndBackups) << c.name;
        EXPECT_EQ(model->hasRepositoryBackup(), c.startsSyncAndBackups) << c.name;
    }
}

TEST_F(AppModelTest, FirstVideoOfEachMemoIsKnownAndTagged)
{
    seed([](NoteStore &store) {
        store.save(memo(1, MemoCanvas::defaultID(), 1'700'000'000,
                        QStringLiteral("https://youtu.be/dQw4w9WgXcQ\nhttps://youtu.be/9bZkp7q19f0")));
        store.save(memo(2, MemoCanvas::defaultID(), 1'700'000'001, QStringLiteral("plain text")));
    });
    auto model = makeModel();
    ASSERT_EQ(model->knownVideos().size(), 1u);
    EXPECT_EQ(model->knownVideos().at(idNumber(1)).id(), QStringLiteral("dQw4w9WgXcQ"));
    const auto &notes = model->notes();
    const auto withVideo = std::find_if(notes.begin(), notes.end(), [](const Note &n) { return n.id == idNumber(1); });
    ASSERT_NE(withVideo, notes.end());
    EXPECT_NE(std::find(withVideo->tags.begin(), withVideo->tags.end(), QStringLiteral("Youtube")), withVideo->tags.end());
}

TEST_F(AppModelTest, InboxIsNeverTheSelectedCanvasWhenAnotherIsVisible)
{
    MemoCanvas inbox;
    seed([&](NoteStore &store) { inbox = store.createCanvas(); });
    preferences->setString(QStringLiteral("vossel.inboxCanvasID"), uuidText(inbox.id));
    preferences->setString(QStringLiteral("Wembi.selectedCanvasID"), uuidText(inbox.id));
    auto model = makeModel();
    EXPECT_EQ(model->inboxCanvasID, inbox.id);
    EXPECT_EQ(model->selectedCanvasID(), MemoCanvas::defaultID());
    ASSERT_FALSE(model->recentCanvasIDs.empty());
    EXPECT_EQ(model->recentCanvasIDs.back(), inbox.id);
    EXPECT_EQ(model->canvasState().selectedCanvasID, MemoCanvas::defaultID());
}

TEST_F(AppModelTest, LoadSelectsTheRememberedCardOrTheFirstMemoOfTheCanvas)
{
    seed([](NoteStore &store) {
        Note older = memo(1);
        Note newer = memo(2, MemoCanvas::defaultID(), 1'700'000'100);
        store.save(older);
        store.save(newer);
    });
    {
        auto model = makeModel();
        EXPECT_EQ(model->canvasSelection.id(), idNumber(2)) << "the latest-updated memo comes first";
        EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedNoteID")), uuidText(idNumber(2)));
    }
    QVariantMap remembered;
    remembered.insert(uuidText(MemoCanvas::defaultID()), uuidText(idNumber(1)));
    preferences->setValue(QStringLiteral("Wembi.selectedNoteIDsByCanvas"), remembered);
    auto model = makeModel();
    EXPECT_EQ(model->canvasSelection.id(), idNumber(1));
}

TEST_F(AppModelTest, SchedulesLoadWithTheirVisibleSnapshot)
{
    seed([](NoteStore &store) {
        const Note note = memo(1);
        auto late = NoteScheduleEvent::manual(note.id, QStringLiteral("late"), QStringLiteral("late"),
                                              Date{1'800'000'000}, Date{1'800'003'600});
        auto early = NoteScheduleEvent::manual(note.id, QStringLiteral("early"), QStringLiteral("early"),
                                               Date{1'790'000'000}, Date{1'790'003'600});
        auto dismissed = NoteScheduleEvent::manual(note.id, QStringLiteral("gone"), QStringLiteral("gone"),
                                                   Date{1'780'000'000}, Date{1'780'003'600});
        dismissed.dismissedAt = Date{1'700'000'500};
        store.save(note, std::vector<NoteScheduleEvent>{late, early, dismissed});
    });
    auto model = makeModel();
    EXPECT_EQ(model->calendarEvents.size(), 3u);
    ASSERT_EQ(model->visibleCalendarEventSnapshot.size(), 2u);
    EXPECT_EQ(model->visibleCalendarEventSnapshot[0].title, QStringLiteral("early"));
    EXPECT_EQ(model->calendarConnectedNoteIDs, std::set<QUuid>{idNumber(1)});
    // Loading is a real change of the schedules: the calendar and Today were marked, then
    // construction acknowledged everything so that no panel starts marked.
    EXPECT_EQ(model->calendarEventsRevision, 1u);
    EXPECT_TRUE(model->boardPanelChanges.newModes().empty());
}

// A library whose memos loaded but whose canvases did not must not stay open: a later edit
// would write the to-do order of an empty projection over the stored one.
TEST_F(AppModelTest, CanvasReadFailingAfterTheMemosLeavesNoStore)
{
    seed([](NoteStore &store) {
        Note note = memo(1);
        note.tags = {QStringLiteral("kept")};
        store.save(note);
    });
    onGoalReload = [](NoteStore &store) {
        // Runs after the first canvas read; the second one then finds no table.
        store.database().execute(QStringLiteral("ALTER TABLE memo_canvases RENAME TO memo_canvases_elsewhere"));
    };
    auto model = makeModel();
    EXPECT_EQ(model->store, nullptr);
    ASSERT_TRUE(model->storageError().has_value());
    EXPECT_TRUE(model->storageError()->startsWith(QStringLiteral("메모 저장소를 열지 못했어요. ")));
    EXPECT_TRUE(model->notes().empty());
    EXPECT_TRUE(model->tagCatalog.noteCounts(NoteTagCatalog::Scope::all).empty());
    EXPECT_EQ(model->goalProposals().store, nullptr);
    EXPECT_FALSE(model->hasCanvasCloudSync());
}

TEST_F(AppModelTest, ToDosFollowCreationOrderWithTiesByIdText)
{
    const auto withTask = [](int n, double created, double updated) {
        Note note = memo(n, MemoCanvas::defaultID(), created, QStringLiteral("☐ task %1").arg(n));
        note.updatedAt = Date{updated};
        note.checklist = std::vector<NoteChecklistItem>{NoteChecklistItem{idNumber(1000 + n), 0, false}};
        return note;
    };
    seed([&](NoteStore &store) {
        store.save(withTask(1, 1'700'000'100, 1'700'000'900));
        store.save(withTask(2, 1'700'000'050, 1'700'000'060));
        store.save(withTask(4, 1'700'000'200, 1'700'000'800));
        store.save(withTask(3, 1'700'000'200, 1'700'000'300));
        store.database().execute(QStringLiteral("DELETE FROM todo_order"));
    });
    auto model = makeModel();
    std::vector<QUuid> order;
    for (const auto &entry : model->allPendingTodos())
        order.push_back(entry.id);
    EXPECT_EQ(order, (std::vector<QUuid>{idNumber(1002), idNumber(1001), idNumber(1003), idNumber(1004)}));
}

TEST_F(AppModelTest, ConnectionsListManualLinksUnderBothMemos)
{
    seed([](NoteStore &store) {
        for (int n = 1; n <= 3; ++n)
            store.save(memo(n));
        store.saveConnection(NoteConnection{idNumber(1), idNumber(2), ConnectionKind::manual, QStringLiteral("linked"), 1.0, false});
        store.saveConnection(NoteConnection{idNumber(2), idNumber(3), ConnectionKind::keyword, QStringLiteral("words"), 0.5, false});
    });
    auto model = makeModel();
    const auto &links = model->connections();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.at(idNumber(1)).size(), 1u);
    EXPECT_EQ(links.at(idNumber(2)).front().targetID, idNumber(2));
    EXPECT_FALSE(links.contains(idNumber(3))) << "keyword links are not kept";
    EXPECT_EQ(model->suggestionNotes.size(), 3u);
    EXPECT_EQ(model->suggestionNotesByID.size(), 3u);
}
