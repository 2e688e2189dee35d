#include "VosselCore/Ink/CanvasInkStore.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QFile>

using namespace vossel;
using namespace vossel::testing;

namespace {

CanvasInkStroke dot(double x)
{
    CanvasInkStroke s;
    s.id = newUUID();
    s.order = x; // a stroke read without one gets its index
    s.points = {{x, 10}};
    return s;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CanvasInkModelTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            a = store.createCanvas().id;
            b = store.createCanvas().id;
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->canvasServices.deleteNote = [](const QUuid &) { return true; };
    }

    QString inkPath() const { return dataFolder() + QStringLiteral("/CanvasInk.json"); }

    std::unique_ptr<AppModel> model;
    QUuid a, b;
};

TEST_F(CanvasInkModelTest, ChangesAreStoredOnlyForKnownCanvases)
{
    EXPECT_FALSE(model->addInkStroke(dot(1), newUUID()));
    EXPECT_FALSE(model->replaceInk({dot(1)}, newUUID()));
    EXPECT_FALSE(QFile::exists(inkPath()));

    EXPECT_TRUE(model->addInkStroke(dot(1), a));
    EXPECT_TRUE(model->addInkStroke(dot(2), a));
    EXPECT_TRUE(model->undoInk(a));
    EXPECT_EQ(model->canvasInk().strokes(a).size(), 1u);
    EXPECT_TRUE(model->replaceInk({dot(3), dot(4)}, b));
    EXPECT_FALSE(model->actionError().has_value());
    EXPECT_EQ(&model->canvasInk(), &model->canvasInk());
    EXPECT_EQ(CanvasInkStore(dataFolder()).strokesByCanvas, model->canvasInk().strokesByCanvas);
}

TEST_F(CanvasInkModelTest, ADamagedFileIsReportedAndNeverOverwritten)
{
    const QByteArray damaged = "[\"not a canvas\"";
    {
        QFile f(inkPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    EXPECT_FALSE(model->addInkStroke(dot(1), a));
    ASSERT_TRUE(model->actionError().has_value());
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("그림을 저장하지 못했어요. ")));
    EXPECT_FALSE(model->undoInk(a));
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("그림을 지우지 못했어요. ")));
    EXPECT_FALSE(model->replaceInk({}, a));
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("그림을 변경하지 못했어요. ")));
    EXPECT_ANY_THROW(model->reloadInkAfterSync());
    EXPECT_TRUE(model->deleteCanvas(b));
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("캔버스 그림을 정리하지 못했어요. ")));
    EXPECT_EQ(readFile(inkPath()), damaged);
}

TEST_F(CanvasInkModelTest, DeletingACanvasDropsItsInkAndKeepsTheRest)
{
    ASSERT_TRUE(model->addInkStroke(dot(1), a));
    ASSERT_TRUE(model->addInkStroke(dot(2), b));
    ASSERT_TRUE(model->deleteCanvas(a));
    EXPECT_FALSE(model->actionError().has_value());
    const CanvasInkStore reread(dataFolder());
    EXPECT_TRUE(reread.strokes(a).empty());
    EXPECT_EQ(reread.strokes(b).size(), 1u);
}

TEST_F(CanvasInkModelTest, SyncReloadTakesTheNewFileOrKeepsTheOldStrokes)
{
    ASSERT_TRUE(model->addInkStroke(dot(1), a));
    CanvasInkMap written{{b, {dot(5), dot(6)}}};
    auto write = [&](const QByteArray &bytes) {
        QFile f(inkPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(canvasInkCoding::encode(written));
    model->reloadInkAfterSync();
    EXPECT_EQ(model->canvasInk().strokesByCanvas, written);

    CanvasInkStroke outside = dot(1);
    outside.points = {{-4, 1}};
    write(canvasInkCoding::encode({{a, {outside}}}));
    EXPECT_THROW(model->reloadInkAfterSync(), CanvasInkFileError);
    EXPECT_EQ(model->canvasInk().strokesByCanvas, written);
}
