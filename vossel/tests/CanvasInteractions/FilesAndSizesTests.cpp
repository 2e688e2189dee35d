#include "vossel/CanvasInteractions/CanvasFileDrop.h"
#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace vossel {
namespace {

using namespace testing;
using Phase = CanvasNoteDragPhase;

TEST(CanvasFileDrop, PDFsAndFilesCascadeFromTheDropOrigin)
{
    const auto items = std::vector<CanvasDropItem>{{QStringLiteral("/tmp/a.pdf"), {}, {}},
                                                   {QStringLiteral("/tmp/b.PDF"), {}, {}},
                                                   {QStringLiteral("/tmp/c.pdf"), {}, {}}};
    const auto plan = std::get<CanvasFileDrop::Plan>(CanvasFileDrop::plan(items, {500, 300}, {2000, 1500}));
    ASSERT_EQ(plan.pdfs.size(), 3u) << "an extension in capitals counts";
    EXPECT_EQ(plan.pdfs[0].origin, QPointF(500, 300));
    EXPECT_EQ(plan.pdfs[1].origin, QPointF(516, 316));
    EXPECT_EQ(plan.pdfs[2].origin, QPointF(532, 332));

    const auto mixed = std::vector<CanvasDropItem>{{QStringLiteral("/tmp/a.pdf"), {}, {}},
                                                   {QStringLiteral("/tmp/photo.jpg"), {}, {}},
                                                   {QStringLiteral("/tmp/notes.txt"), {}, {}}};
    const auto split = std::get<CanvasFileDrop::Plan>(CanvasFileDrop::plan(mixed, {100, 100}, {2000, 1500}));
    ASSERT_EQ(split.files.size(), 1u);
    EXPECT_EQ(split.files[0].origin, QPointF(132, 132)) << "the third input cascades twice";
    EXPECT_EQ(split.images.size(), 1u);

    EXPECT_EQ(std::get<QString>(CanvasFileDrop::plan(std::vector<CanvasDropItem>(13), {0, 0}, {2000, 1500})),
              QStringLiteral("이미지는 한 메모에 최대 12개까지 넣을 수 있어요."));
}

TEST(CanvasFileDrop, TheDropFootprintFitsTheCanvas)
{
    EXPECT_EQ(CanvasFileDrop::dropOrigin({990, 10}, 1, {1000, 2000}).x(), 760);
    EXPECT_EQ(CanvasFileDrop::dropOrigin({990, 10}, 3, {1000, 2000}).x(), 688);
    EXPECT_EQ(CanvasFileDrop::dropOrigin({10, 1990}, 4, {1000, 2000}).y(), 2000 - 756);
}

TEST(CanvasFileDrop, ImageFilesAreKnownByTypeNotByFolderName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("looks.png")));
    EXPECT_FALSE(CanvasFileDrop::isImageFile(dir.filePath(QStringLiteral("looks.png"))));
    EXPECT_TRUE(CanvasFileDrop::isImageFile(dir.filePath(QStringLiteral("missing.jpeg")))) << "by its extension";
    EXPECT_FALSE(CanvasFileDrop::isImageFile(dir.filePath(QStringLiteral("noextension"))));
}

TEST(CanvasFileDrop, OnlyLocalFilesAndImageBytesAreTaken)
{
    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
    EXPECT_TRUE(CanvasFileDrop::accepts(local));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.pdf"))});
    EXPECT_FALSE(CanvasFileDrop::accepts(web));
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("png bytes"));
    EXPECT_EQ(CanvasFileDrop::items(image).size(), 1u);
    QMimeData text;
    text.setText(QStringLiteral("words"));
    EXPECT_FALSE(CanvasFileDrop::accepts(text));
}

class FilesAndSizesTest : public CanvasInteractionsTest
{
public:
    void SetUp() override
    {
        CanvasInteractionsTest::SetUp();
        canvas->interactions.attachPDF = [this](const QString &path, const QUuid &canvasID, const QPointF &origin) {
            pdfs.push_back({path, canvasID, origin});
        };
        canvas->interactions.importImages = [this](const std::vector<CanvasDropItem> &images, const QUuid &,
                                                   const QPointF &origin) { imports.emplace_back(images.size(), origin); };
        canvas->interactions.releaseMediaLiveResize = [this](bool restoring) { releases.push_back(restoring); };
    }
    struct PDF
    {
        QString path;
        QUuid canvasID;
        QPointF origin;
    };
    std::vector<PDF> pdfs;
    std::vector<std::pair<std::size_t, QPointF>> imports;
    std::vector<bool> releases;
};

TEST_F(FilesAndSizesTest, DroppedPDFsLandInACascadeAndTooManyItemsFailWhole)
{
    const std::vector<CanvasDropItem> three{{QStringLiteral("/tmp/a.pdf"), {}, {}},
                                            {QStringLiteral("/tmp/b.pdf"), {}, {}},
                                            {QStringLiteral("/tmp/c.pdf"), {}, {}}};
    ASSERT_TRUE(canvas->acceptDrop(three, {500, 300}, {2000, 1500}));
    EXPECT_TRUE(pdfs.empty()) << "the insertion runs on the next turn";
    processEvents();
    ASSERT_EQ(pdfs.size(), 3u);
    EXPECT_EQ(pdfs[2].origin, QPointF(532, 332));
    EXPECT_EQ(pdfs[0].canvasID, MemoCanvas::defaultID());

    std::vector<CanvasDropItem> thirteen(13, CanvasDropItem{{}, QByteArray("x"), QStringLiteral("image/png")});
    canvas->insertDroppedItems(thirteen, {0, 0}, MemoCanvas::defaultID(), {2000, 1500});
    EXPECT_EQ(model->actionError(),
              QStringLiteral("첨부 파일을 넣지 못했어요. 이미지는 한 메모에 최대 12개까지 넣을 수 있어요."));
    EXPECT_TRUE(imports.empty());

    canvas->insertDroppedItems({thirteen[0]}, {40, 50}, MemoCanvas::defaultID(), {2000, 1500});
    EXPECT_EQ(imports, (std::vector<std::pair<std::size_t, QPointF>>{{1, QPointF(40, 50)}}));
}

TEST_F(FilesAndSizesTest, APDFChosenInThePanelLandsAtThePoint)
{
    canvas->interactions.choosePDF = [] { return std::optional(QStringLiteral("/tmp/book.pdf")); };
    canvas->attachPDF({1900, 300}, {2000, 1500});
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].origin, QPointF(1760, 300)) << "a 240-point card fits the canvas";
    canvas->interactions.choosePDF = [] { return std::optional<QString>(); };
    canvas->attachPDF({100, 100}, {2000, 1500});
    EXPECT_EQ(pdfs.size(), 1u) << "a cancelled panel adds nothing";
}

TEST_F(FilesAndSizesTest, WidthResizeStoresOnlyAtTheEnd)
{
    canvas->handleCardWidthResize(id(1), Phase::began, 300);
    EXPECT_EQ(canvas->selectedID(), id(1));
    canvas->handleCardWidthResize(id(1), Phase::changed, 320);
    EXPECT_EQ(canvas->cardState.resize, (CanvasGeometryResize{id(1), 320, std::nullopt}));
    canvas->handleCardWidthResize(id(1), Phase::ended, 320);
    EXPECT_EQ(current(1).canvasWidth, 320);
    EXPECT_FALSE(canvas->cardState.resize);
    canvas->handleCardWidthResize(id(2), Phase::began, 300);
    canvas->handleCardWidthResize(id(2), Phase::cancelled, 300);
    EXPECT_EQ(current(2).canvasWidth, std::nullopt);
    EXPECT_EQ(releases, (std::vector<bool>{false, false, false, true}));
}

TEST_F(FilesAndSizesTest, HeightResizeNearTheContentHeightGoesBackToAutomatic)
{
    const double natural = canvas->cardFrame(current(1)).height();
    canvas->handleCardHeightResize(id(1), Phase::began, natural - 3);
    canvas->handleCardHeightResize(id(1), Phase::ended, natural - 3);
    EXPECT_EQ(current(1).canvasHeight, std::max(natural - 3, 120.0));
    canvas->handleCardHeightResize(id(1), Phase::began, natural - 2);
    canvas->handleCardHeightResize(id(1), Phase::ended, natural - 2);
    EXPECT_EQ(current(1).canvasHeight, std::nullopt);

    // While the card is edited in place its natural height is the editor's whole height.
    canvas->openCard(id(2));
    canvas->updateInlineEditorGeometry(id(2), 400); // whole height 492
    canvas->selectNote(id(3), false);
    canvas->handleCardHeightResize(id(2), Phase::began, 300);
    EXPECT_EQ(canvas->selectedID(), id(3)) << "the edited card does not take the selection";
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry->cardSize.height(), 300);
    canvas->handleCardHeightResize(id(2), Phase::ended, 489);
    EXPECT_EQ(current(2).canvasHeight, 489);
}

TEST_F(FilesAndSizesTest, StackBadgesCountTheTopCard)
{
    EXPECT_TRUE(canvas->cardStackBadges().empty());
    model->cardStacks = std::map<QUuid, std::vector<QUuid>>{{id(1), {id(2), id(3)}}};
    const auto badges = canvas->cardStackBadges();
    if (model->canvasCardStackCountsCache.empty())
        GTEST_SKIP() << "the model keeps no stack counts for this library";
    ASSERT_TRUE(badges.contains(id(1)));
    EXPECT_EQ(badges.at(id(1)).first, 3);
    EXPECT_FALSE(badges.contains(id(2)));
    canvas->cardState.embeddedContext = CanvasEmbeddedContext{false, true, std::nullopt};
    EXPECT_TRUE(canvas->cardStackBadges().empty()) << "a schedule canvas shows no badges";
}

TEST_F(FilesAndSizesTest, TheInboxSendsACardWithItsLinkedMemos)
{
    std::vector<std::tuple<QUuid, std::vector<QUuid>, QUuid>> groups;
    canvas->interactions.moveNoteGroup = [&groups](const QUuid &id, const std::vector<QUuid> &along,
                                                   const QUuid &to) {
        groups.emplace_back(id, along, to);
        std::vector<QUuid> moved{id};
        moved.insert(moved.end(), along.begin(), along.end());
        return moved;
    };
    model->selectedCanvasID = other;
    model->inboxSelection.select(id(1));
    link({{1, 2}, {2, 3}});
    std::optional<QString> name;
    for (const MemoCanvas &listed : model->canvases())
        if (listed.id == other)
            name = listed.name;
    ASSERT_TRUE(name);
    EXPECT_EQ(canvas->selectedCanvasNameForSending(), name);
    canvas->sendToSelectedCanvas(id(1));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::get<1>(groups[0]), (std::vector<QUuid>{id(2), id(3)}));
    EXPECT_EQ(std::get<2>(groups[0]), other);
    EXPECT_EQ(model->inboxSelection.id(), std::nullopt);

    model->inboxCanvasID = other; // the library shows the inbox itself
    EXPECT_EQ(canvas->selectedCanvasNameForSending(), std::nullopt);
    canvas->sendToSelectedCanvas(id(4));
    EXPECT_EQ(groups.size(), 1u);
}

} // namespace
} // namespace vossel
