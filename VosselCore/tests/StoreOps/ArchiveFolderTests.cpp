#include "StoreOpsFixture.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

using FolderCase = ArchiveFolderStoreError::Case;

template<typename Body>
void expectFolderError(FolderCase expected, Body &&body)
{
    try {
        body();
        FAIL() << "no error";
    } catch (const ArchiveFolderStoreError &e) {
        EXPECT_EQ(e.code(), expected);
    }
}

class ArchiveFolders : public StoreOpsTest
{
protected:
    std::vector<QUuid> listedIDs()
    {
        std::vector<QUuid> ids;
        for (const ArchiveFolder &folder : store->archiveFolders())
            ids.push_back(folder.id);
        return ids;
    }
    std::optional<QString> canvasOf(const QUuid &folder)
    {
        return text(QStringLiteral("SELECT canvas_id FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(folder)});
    }
};

TEST_F(ArchiveFolders, CreatedFoldersAreTrimmedAndSortLast)
{
    const ArchiveFolder first = store->createArchiveFolder(QStringLiteral("  여행 "), std::nullopt);
    EXPECT_EQ(first.name, QStringLiteral("여행"));
    EXPECT_EQ(count(QStringLiteral("SELECT sort_order FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(first.id)}), 1);
    const ArchiveFolder second = store->createArchiveFolder(QStringLiteral("일"), std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT sort_order FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(second.id)}), 2);
    EXPECT_EQ(store->archiveFolders(), (std::vector<ArchiveFolder>{first, second}));
}

TEST_F(ArchiveFolders, BadNamesAreRefusedAndWriteNothing)
{
    const ArchiveFolder folder = store->createArchiveFolder(QStringLiteral("이름"), std::nullopt);
    const QString before = dump();
    for (const QString &bad : {QStringLiteral("   "), QString(121, QLatin1Char('x')), QStringLiteral("a\nb"),
                               QStringLiteral("a\u200Bb")}) {
        expectFolderError(FolderCase::invalidName, [&] { store->createArchiveFolder(bad, std::nullopt); });
        expectFolderError(FolderCase::invalidName, [&] { store->renameArchiveFolder(folder.id, bad); });
    }
    expectFolderError(FolderCase::folderNotFound, [&] { store->renameArchiveFolder(newUUID(), QStringLiteral("ok")); });
    EXPECT_EQ(dump(), before);
    store->renameArchiveFolder(folder.id, QStringLiteral(" 새 이름 "));
    EXPECT_EQ(store->archiveFolders().front().name, QStringLiteral("새 이름"));
}

TEST_F(ArchiveFolders, ACanvasIsLinkedToOneFolderAfterALink)
{
    const QUuid canvas = addCanvas();
    const ArchiveFolder a = store->createArchiveFolder(QStringLiteral("a"), canvas);
    const ArchiveFolder b = store->createArchiveFolder(QStringLiteral("b"), canvas);
    EXPECT_EQ(canvasOf(a.id), uuidText(canvas));
    EXPECT_EQ(canvasOf(b.id), uuidText(canvas));

    store->linkArchiveFolder(a.id, canvas);
    EXPECT_EQ(canvasOf(a.id), uuidText(canvas));
    EXPECT_EQ(canvasOf(b.id), QString());
    expectFolderError(FolderCase::folderNotFound, [&] { store->linkArchiveFolder(newUUID(), canvas); });
}

TEST_F(ArchiveFolders, ReorderNeedsExactlyTheStoredFolders)
{
    EXPECT_NO_THROW(store->reorderArchiveFolders({}));
    const QUuid a = store->createArchiveFolder(QStringLiteral("a"), std::nullopt).id;
    const QUuid b = store->createArchiveFolder(QStringLiteral("b"), std::nullopt).id;
    const QUuid c = store->createArchiveFolder(QStringLiteral("c"), std::nullopt).id;
    const QString before = dump();
    for (const std::vector<QUuid> &bad :
         std::vector<std::vector<QUuid>>{{}, {c, b}, {c, b, a, newUUID()}, {c, b, b}, {c, b, newUUID()}}) {
        expectFolderError(FolderCase::folderNotFound, [&] { store->reorderArchiveFolders(bad); });
        EXPECT_EQ(dump(), before);
    }
    store->reorderArchiveFolders({c, a, b});
    EXPECT_EQ(listedIDs(), (std::vector<QUuid>{c, a, b}));
}

TEST_F(ArchiveFolders, AFolderWithoutSortOrderSortsByInsertion)
{
    const QUuid a = store->createArchiveFolder(QStringLiteral("a"), std::nullopt).id;
    const QUuid b = store->createArchiveFolder(QStringLiteral("b"), std::nullopt).id;
    db().execute(QStringLiteral("UPDATE archive_folders SET sort_order = NULL WHERE id = ?"), {SQLiteValue::uuid(a)});
    db().execute(QStringLiteral("UPDATE archive_folders SET sort_order = 5 WHERE id = ?"), {SQLiteValue::uuid(b)});
    EXPECT_EQ(listedIDs(), (std::vector<QUuid>{a, b}));

    db().execute(QStringLiteral("UPDATE archive_folders SET name = '' WHERE id = ?"), {SQLiteValue::uuid(a)});
    EXPECT_THROW(store->archiveFolders(), NoteStoreError);
}

TEST_F(ArchiveFolders, DeletingAFolderNeedsItEmpty)
{
    const QUuid folder = store->createArchiveFolder(QStringLiteral("f"), std::nullopt).id;
    const QUuid note = addNote(NoteRow().archived(5));
    store->setArchiveFolder(note, folder);
    EXPECT_EQ(store->archiveFolderAssignments(), (std::map<QUuid, QUuid>{{note, folder}}));

    expectFolderError(FolderCase::folderNotEmpty, [&] { store->deleteArchiveFolder(folder); });
    store->setArchiveFolder(note, ArchiveFolder::baseID());
    EXPECT_TRUE(store->archiveFolderAssignments().empty());
    store->deleteArchiveFolder(folder);
    EXPECT_TRUE(store->archiveFolders().empty());
    expectFolderError(FolderCase::folderNotFound, [&] { store->deleteArchiveFolder(folder); });
}

TEST_F(ArchiveFolders, OnlyArchivedMemosGoIntoRealFolders)
{
    const QUuid folder = store->createArchiveFolder(QStringLiteral("f"), std::nullopt).id;
    const QUuid active = addNote();
    db().execute(QStringLiteral("INSERT INTO note_archive_folders (note_id, folder_id) VALUES (?, ?)"),
                 {SQLiteValue::uuid(active), SQLiteValue::uuid(folder)});
    store->setArchiveFolder(active, std::nullopt);
    EXPECT_TRUE(store->archiveFolderAssignments().empty());
    store->setArchiveFolder(active, ArchiveFolder::baseID());
    expectFolderError(FolderCase::noteNotArchived, [&] { store->setArchiveFolder(active, folder); });

    try {
        store->setArchiveFolder(newUUID(), std::nullopt);
        FAIL();
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), MemoCanvasStoreError::Case::noteNotFound);
    }

    const QUuid archived = addNote(NoteRow().archived(5));
    store->setArchiveFolder(archived, folder);
    expectFolderError(FolderCase::folderNotFound, [&] { store->setArchiveFolder(archived, newUUID()); });
    EXPECT_EQ(store->archiveFolderAssignments(), (std::map<QUuid, QUuid>{{archived, folder}}));
}

} // namespace
