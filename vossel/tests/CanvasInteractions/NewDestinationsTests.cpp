#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

namespace vossel {
namespace {

using namespace testing;

class NewDestinationsTest : public CanvasInteractionsTest
{
public:
    void SetUp() override
    {
        CanvasInteractionsTest::SetUp();
        canvas->interactions.askName = [this](const QString &title, const QString &placeholder, const QRectF &anchor,
                                              std::function<void(const QString &)> onCreate) {
            asks.push_back({title, placeholder, anchor, std::move(onCreate)});
        };
    }
    struct Ask
    {
        QString title;
        QString placeholder;
        QRectF anchor;
        std::function<void(const QString &)> onCreate;
    };
    std::vector<Ask> asks;
    const QSizeF board{3600, 2400};
};

TEST_F(NewDestinationsTest, ANamedNewCanvasTakesTheCard)
{
    canvas->presentNewCanvasName(id(5), {}, board);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].title, QStringLiteral("새 캔버스 이름"));
    EXPECT_EQ(asks[0].placeholder, QStringLiteral("캔버스 이름"));
    EXPECT_EQ(asks[0].anchor, canvas->cardFrame(current(5)));
    asks[0].onCreate(QStringLiteral("  여행 "));
    std::optional<QUuid> made;
    for (const MemoCanvas &listed : model->canvases())
        if (listed.name == QStringLiteral("여행"))
            made = listed.id;
    ASSERT_TRUE(made);
    EXPECT_EQ(current(5).canvasID, *made);
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});
    canvas->presentNewCanvasName(id(8), {}, board); // archived: no popover
    EXPECT_EQ(asks.size(), 1u);
}

TEST_F(NewDestinationsTest, ANamedNewFolderTakesTheCardAndRefusesTakenNames)
{
    canvas->presentNewArchiveFolderName(id(4), {}, board);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].title, QStringLiteral("새 보관함 이름"));
    EXPECT_EQ(asks[0].placeholder, QStringLiteral("보관함 이름"));
    asks[0].onCreate(QStringLiteral("   "));
    EXPECT_EQ(model->actionError(), QStringLiteral("보관함 이름을 적어 주세요."));
    asks[0].onCreate(QStringLiteral("휴지통"));
    EXPECT_EQ(model->actionError(), QStringLiteral("이미 같은 이름의 보관함이 있어요."));
    EXPECT_TRUE(recorder.archived.empty());
    asks[0].onCreate(QStringLiteral("Books"));
    ASSERT_EQ(recorder.archived.size(), 1u);
    const auto folder = std::get<1>(recorder.archived[0]);
    ASSERT_TRUE(folder);
    bool listed = false;
    for (const ArchiveFolder &f : model->archiveFolders())
        listed = listed || (f.id == *folder && f.name == QStringLiteral("Books"));
    EXPECT_TRUE(listed);
    // Case and width do not make another name.
    EXPECT_FALSE(model->isArchiveFolderNameAvailable(QStringLiteral("ｂｏｏｋｓ")));
    EXPECT_TRUE(model->isArchiveFolderNameAvailable(QStringLiteral("Book")));
}

} // namespace
} // namespace vossel
