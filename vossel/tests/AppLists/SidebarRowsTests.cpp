#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Note/NoteAIOrigin.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QUuid first = canvasNumbered(1).id;
const QUuid second = canvasNumbered(2).id;

Note at(int n, double updated, const QUuid &canvas = canvasNumbered(1).id)
{
    Note note = memo(n, canvas, 1'700'000'000);
    note.updatedAt = Date{updated};
    note.body = QStringLiteral("body %1").arg(n);
    return note;
}

Note archivedAt(int n, double archived, double updated = 1'700'000'000)
{
    Note note = at(n, updated);
    note.archivedAt = Date{archived};
    return note;
}

std::vector<QUuid> rowIDs(const std::vector<SidebarMemoRow> &rows)
{
    std::vector<QUuid> ids;
    for (const auto &r : rows)
        ids.push_back(r.id);
    return ids;
}

const SidebarMemoRow *rowOf(const std::vector<SidebarMemoRow> &rows, const QUuid &id)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const SidebarMemoRow &r) { return r.id == id; });
    return found == rows.end() ? nullptr : &*found;
}

ArchiveFolder folder(int n, const QString &name)
{
    return ArchiveFolder{idNumber(700 + n), name, Date{1}, std::nullopt, std::nullopt};
}

} // namespace

using SidebarRowsTest = ListsTest;

TEST_F(SidebarRowsTest, HiddenAndDeletedCanvasesHaveNoRowsAndMissingCanvasesNoName)
{
    MemoCanvas hidden = canvasNumbered(3);
    hidden.hiddenAt = Date{1};
    MemoCanvas deleted = canvasNumbered(4);
    deleted.deletedAt = Date{1};
    setCanvases({canvasNumbered(1), canvasNumbered(2), hidden, deleted});
    setLibrary({at(1, 10), at(2, 20, hidden.id), at(3, 30, deleted.id), at(4, 40, idNumber(999))});

    const auto &rows = model->sidebarMemoRows(true);
    EXPECT_EQ(rowIDs(rows), (std::vector<QUuid>{idNumber(4), idNumber(1)}));
    EXPECT_EQ(rowOf(rows, idNumber(4))->canvasName, QString());
    EXPECT_EQ(rowOf(rows, idNumber(1))->canvasName, QStringLiteral("canvas 1"));
    EXPECT_EQ(rowOf(rows, idNumber(1))->preview, QStringLiteral("body 1"));
    EXPECT_FALSE(rowOf(rows, idNumber(1))->isArchived);
}

TEST_F(SidebarRowsTest, InboxMemosAreOnlySearchRows)
{
    setLibrary({at(1, 10), at(2, 20, second)});
    model->inboxCanvasID = second;
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(false)), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(true)), (std::vector<QUuid>{idNumber(2), idNumber(1)}));

    model->inboxCanvasID.reset();
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(false)), (std::vector<QUuid>{idNumber(2), idNumber(1)}));
}

TEST_F(SidebarRowsTest, UntouchedAIMemoJoinsTheRecentRowsAfterItsFirstTouch)
{
    Note made = at(2, 20);
    made.aiOrigin = NoteAIOrigin{};
    setLibrary({at(1, 30), made});
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(false)), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(true)).size(), 2u);

    model->recentMemoMarks.touched[made.id] = Date{40};
    ++model->recentMemoMarksRevision;
    const auto &rows = model->sidebarMemoRows(false);
    EXPECT_EQ(rowIDs(rows), (std::vector<QUuid>{idNumber(2), idNumber(1)}));
    EXPECT_EQ(rowOf(rows, made.id)->updatedAt, Date{40});
}

TEST_F(SidebarRowsTest, ArchivedRowNames)
{
    model->archiveFolders = {folder(1, QStringLiteral("Trips")), folder(2, QString())};
    setLibrary({archivedAt(1, 10), archivedAt(2, 20), archivedAt(3, 30), archivedAt(4, 40), at(5, 50)});
    model->archiveFolderByNote = std::map<QUuid, QUuid>{
        {idNumber(2), folder(1, {}).id}, {idNumber(3), ArchiveFolder::baseID()}, {idNumber(4), idNumber(799)}};

    const auto &rows = model->archivedSidebarRows();
    EXPECT_EQ(rowIDs(rows), (std::vector<QUuid>{idNumber(4), idNumber(3), idNumber(2), idNumber(1)}));
    struct Case
    {
        const char *name;
        int memo;
        QString expected;
    };
    const Case cases[] = {
        {"in no folder", 1, QStringLiteral("보관함")},
        {"in a named folder", 2, QStringLiteral("보관함 \u00B7 Trips")},
        {"in the base folder", 3, QStringLiteral("보관함")},
        {"in a folder that no longer exists", 4, QStringLiteral("보관함")},
    };
    for (const auto &c : cases) {
        const SidebarMemoRow *row = rowOf(rows, idNumber(c.memo));
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->canvasName, c.expected) << c.name;
        EXPECT_TRUE(row->isArchived);
        EXPECT_FALSE(row->isPinned);
    }
}

TEST_F(SidebarRowsTest, DiscardFolderKeepsItsMemosOutOfTheArchivedRows)
{
    model->archiveFolders = {folder(1, QStringLiteral("Discard")), folder(2, QStringLiteral("Keep"))};
    setLibrary({archivedAt(1, 10), archivedAt(2, 20), archivedAt(3, 30)});
    model->archiveFolderByNote =
        std::map<QUuid, QUuid>{{idNumber(1), folder(1, {}).id}, {idNumber(2), folder(2, {}).id}};
    EXPECT_EQ(rowIDs(model->archivedSidebarRows()).size(), 3u);

    preferences->setString(AppModel::archiveReviewDiscardFolderKey, uuidText(folder(1, {}).id));
    EXPECT_EQ(rowIDs(model->archivedSidebarRows()), (std::vector<QUuid>{idNumber(3), idNumber(2)}));

    // A chosen folder that no longer exists filters nothing.
    model->archiveFolders = {folder(2, QStringLiteral("Keep"))};
    EXPECT_EQ(rowIDs(model->archivedSidebarRows()).size(), 3u);
}

TEST_F(SidebarRowsTest, EqualRowsAreOrderedByIDText)
{
    setLibrary({at(2, 10), at(1, 10), at(3, 5)});
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(true)), (std::vector<QUuid>{idNumber(1), idNumber(2), idNumber(3)}));
}

TEST_F(SidebarRowsTest, PreviewsAreMadeOnlyForChangedMemos)
{
    setLibrary({at(1, 10), at(2, 20), at(3, 30)});
    model->sidebarMemoRows(true);
    EXPECT_EQ(model->sidebarPreviewBuildCount, 3u);

    Note edited = at(2, 20);
    edited.body = QStringLiteral("new body");
    setLibrary({at(1, 10), edited, at(3, 30)});
    EXPECT_EQ(rowOf(model->sidebarMemoRows(true), idNumber(2))->preview, QStringLiteral("new body"));
    EXPECT_EQ(model->sidebarPreviewBuildCount, 4u);

    Note pinned = at(1, 10);
    pinned.isPinned = true;
    setLibrary({pinned, edited, at(3, 30)});
    EXPECT_EQ(rowIDs(model->sidebarMemoRows(true)).front(), idNumber(1));
    EXPECT_EQ(model->sidebarPreviewBuildCount, 4u);
}

TEST_F(SidebarRowsTest, RecentRowsMergeTouchedArchivedMemos)
{
    Note waiting = archivedAt(3, 30, 35);
    waiting.aiOrigin = NoteAIOrigin{};
    setLibrary({at(1, 10), archivedAt(2, 20, 25), waiting});
    const auto &recent = model->recentSidebarRows();
    EXPECT_EQ(rowIDs(recent), (std::vector<QUuid>{idNumber(2), idNumber(1)}));
    EXPECT_TRUE(rowOf(recent, idNumber(2))->isArchived);

    const auto version = model->sidebarRowsVersion;
    model->recentSidebarRows();
    EXPECT_EQ(model->sidebarRowsVersion, version);
    EXPECT_EQ(model->sidebarRecentRowsCache.buildCount(), 1u);
}

TEST_F(SidebarRowsTest, CanvasRenameReusesEveryPreview)
{
    setLibrary({at(1, 10), at(2, 20)});
    model->sidebarMemoRows(true);
    const auto builds = model->sidebarPreviewBuildCount;
    const auto version = model->sidebarRowsVersion;
    model->canvases.modify([](std::vector<MemoCanvas> &list) { list[0].name = QStringLiteral("renamed"); });
    EXPECT_EQ(rowOf(model->sidebarMemoRows(true), idNumber(1))->canvasName, QStringLiteral("renamed"));
    EXPECT_EQ(model->sidebarPreviewBuildCount, builds);
    EXPECT_EQ(model->sidebarRowsVersion, version + 1);
}

TEST_F(SidebarRowsTest, NoMemosGiveEmptyListsAndEmptyParts)
{
    setLibrary({at(1, 10), archivedAt(2, 20)});
    model->recentSidebarRows();
    EXPECT_FALSE(model->sidebarRowPartsCache.empty());
    EXPECT_FALSE(model->sidebarArchivedRowPartsCache.empty());
    setLibrary({});
    EXPECT_TRUE(model->recentSidebarRows().empty());
    EXPECT_TRUE(model->sidebarMemoRows(true).empty());
    EXPECT_TRUE(model->archivedSidebarRows().empty());
    EXPECT_TRUE(model->sidebarRowPartsCache.empty());
    EXPECT_TRUE(model->sidebarArchivedRowPartsCache.empty());
}
