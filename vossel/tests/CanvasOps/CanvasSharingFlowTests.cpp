#include "vossel/CanvasSharing/CanvasSharing.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QFile>

using namespace vossel;
using namespace vossel::testing;

namespace {

// Answers panels and alerts from a script and records what was asked.
struct ScriptedDialogs : CanvasSharingDialogs
{
    std::optional<QString> savePanel(const QString &title, const QString &message, const QString &proposed) override
    {
        asked.push_back({title, message, {proposed}});
        return savePath;
    }
    std::optional<QString> openPanel(const QString &title) override
    {
        asked.push_back({title, {}, {}});
        return openPath;
    }
    int alert(const QString &message, const QString &informative, const QStringList &buttons) override
    {
        asked.push_back({message, informative, buttons});
        return answer;
    }
    void revealInFileManager(const QString &path) override { revealed = path; }
    void activate() override { ++activations; }

    struct Asked
    {
        QString text, informative;
        QStringList buttons;
    };
    std::vector<Asked> asked;
    std::optional<QString> savePath, openPath;
    int answer = 0;
    QString revealed;
    int activations = 0;
};

} // namespace

class CanvasSharingFlowTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            shared = store.createCanvas().id;
            store.renameCanvas(shared, QStringLiteral("A/B:C"));
            for (int n = 1; n <= 3; ++n) {
                Note note = memo(n, shared);
                note.canvasPosition = NoteCanvasPosition{double(n * 260), 24};
                store.save(note);
            }
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
    }

    std::unique_ptr<AppModel> model;
    ScriptedDialogs dialogs;
    QUuid shared;
};

TEST(CanvasSharingNames, PackageFileNames)
{
    EXPECT_EQ(CanvasSharing::fileName(QStringLiteral("A/B:C")), QStringLiteral("A B C.vossel"));
    EXPECT_EQ(CanvasSharing::fileName(QStringLiteral(" / \\ ")), QStringLiteral("캔버스.vossel"));
    EXPECT_EQ(CanvasSharing::fileName(QStringLiteral("여행\n")), QStringLiteral("여행.vossel"));
}

TEST_F(CanvasSharingFlowTest, ShareWritesTheFileAndImportAsksBeforeMakingACanvas)
{
    CanvasSharing sharing(*model, dialogs);
    const QString path = root.filePath(QStringLiteral("out.vossel"));
    dialogs.savePath = path;
    sharing.share(shared);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("캔버스 공유"));
    EXPECT_EQ(dialogs.asked[0].buttons, QStringList{QStringLiteral("A B C.vossel")});
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("‘A/B:C’ 캔버스를 파일로 만들었어요."));
    EXPECT_EQ(dialogs.asked[1].informative, QStringLiteral("메모 3개 · 책 0권"));
    EXPECT_EQ(dialogs.asked[1].buttons, (QStringList{QStringLiteral("파일 관리자에서 보기"), QStringLiteral("닫기")}));
    EXPECT_EQ(dialogs.revealed, path);
    ASSERT_TRUE(QFile::exists(path));

    const size_t canvasesBefore = model->canvases().size();
    dialogs.asked.clear();
    dialogs.answer = 1; // 취소
    sharing.importFile(path);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("‘A/B:C’ 캔버스를 가져올까요?"));
    EXPECT_EQ(dialogs.asked[0].informative, QStringLiteral("메모 3개 · 책 0권이 새 캔버스로 들어와요."));
    EXPECT_EQ(model->canvases().size(), canvasesBefore);

    model->libraryDestination = LibraryDestination::archive;
    dialogs.answer = 0; // 가져오기
    sharing.importFile(path);
    EXPECT_EQ(model->canvases().size(), canvasesBefore + 1);
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::canvas);
}

TEST_F(CanvasSharingFlowTest, OversizedBrokenOrStorelessImportsEndInOneAlert)
{
    CanvasSharing sharing(*model, dialogs);
    // Larger than the limit: refused from its size, before anything is read.
    const QString huge = root.filePath(QStringLiteral("huge.vossel"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(CanvasSharePackage::maximumFileBytes + 1));
    }
    sharing.importFile(huge);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("캔버스를 가져오지 못했어요."));
    EXPECT_EQ(dialogs.asked[0].informative, QStringLiteral("파일이 너무 커요."));
    EXPECT_EQ(dialogs.asked[0].buttons, QStringList{QStringLiteral("확인")});

    const QString broken = root.filePath(QStringLiteral("broken.vossel"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a canvas");
    }
    sharing.importFile(broken);
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral("캔버스를 가져오지 못했어요."));
    EXPECT_FALSE(dialogs.asked.back().informative.isEmpty());

    // Links that are not share links are ignored without a word.
    const size_t before = dialogs.asked.size();
    sharing.openLink(QStringLiteral("https://example.com/x.vossel"));
    EXPECT_EQ(dialogs.asked.size(), before);

    dialogs.savePath = root.filePath(QStringLiteral("ok.vossel"));
    sharing.share(shared);
    model->store.reset();
    dialogs.asked.clear();
    sharing.importFile(*dialogs.savePath);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].informative, QStringLiteral("지금은 캔버스를 가져올 수 없어요."));
    EXPECT_EQ(dialogs.activations, 0);
}
