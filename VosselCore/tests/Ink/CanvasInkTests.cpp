#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Ink/CanvasInkEraser.h"
#include "VosselCore/Ink/CanvasInkStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vossel;

namespace {

CanvasInkStroke line(std::vector<CanvasInkPoint> points, CanvasInkTool tool = CanvasInkTool::pen, double width = 2)
{
    CanvasInkStroke s;
    s.id = newUUID();
    s.order = 1.5;
    s.points = std::move(points);
    s.style.tool = tool;
    s.style.width = width;
    return s;
}

// A horizontal pen stroke from (0,100) to (x,100) with a point every pt.
CanvasInkStroke horizontal(double toX, double every = 10)
{
    std::vector<CanvasInkPoint> points;
    for (double x = 0; x <= toX; x += every)
        points.push_back({x, 100});
    return line(points);
}

CanvasInkStroke eraserAt(std::vector<CanvasInkPoint> points, double width = 2)
{
    return line(std::move(points), CanvasInkTool::eraser, width);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QUuid canvasA = *parseUUID(u"AAAAAAAA-0000-0000-0000-000000000001");

} // namespace

TEST(CanvasInkStroke, ValidityLimitsIncludeTheirEnds)
{
    struct Case
    {
        const char *name;
        std::vector<CanvasInkPoint> points;
        double width;
        std::optional<std::vector<double>> rgba;
        bool valid;
    };
    const std::vector<CanvasInkPoint> many(4096, CanvasInkPoint{1, 1});
    const std::vector<CanvasInkPoint> tooMany(4097, CanvasInkPoint{1, 1});
    const Case cases[] = {
        {"corners", {{0, 0}, {100000, 100000}}, 1, std::nullopt, true},
        {"widest", {{5, 5}}, 12, std::nullopt, true},
        {"4096 points", many, 2, std::nullopt, true},
        {"4097 points", tooMany, 2, std::nullopt, false},
        {"no points", {}, 2, std::nullopt, false},
        {"negative", {{-1, 5}}, 2, std::nullopt, false},
        {"beyond", {{5, 100001}}, 2, std::nullopt, false},
        {"nan", {{std::nan(""), 5}}, 2, std::nullopt, false},
        {"thin", {{5, 5}}, 0.5, std::nullopt, false},
        {"too wide", {{5, 5}}, 12.5, std::nullopt, false},
        {"rgba", {{5, 5}}, 2, std::vector<double>{0, 0.5, 1, 1}, true},
        {"rgba of three", {{5, 5}}, 2, std::vector<double>{0, 0.5, 1}, false},
        {"rgba above one", {{5, 5}}, 2, std::vector<double>{0, 0.5, 1.1, 1}, false},
    };
    for (const auto &c : cases) {
        CanvasInkStroke s = line(c.points, CanvasInkTool::pen, c.width);
        s.style.rgba = c.rgba;
        EXPECT_EQ(s.isValid(), c.valid) << c.name;
    }
}

TEST(CanvasInkCoding, WritesMembersInOrderAndReadsThemBack)
{
    CanvasInkStroke s = line({{1.25, 2}, {3, 4.1}}, CanvasInkTool::highlighter, 12);
    s.groupID = *parseUUID(u"BBBBBBBB-0000-0000-0000-000000000002");
    s.style.color = CanvasInkColor::purple;
    s.style.rgba = std::vector<double>{0.1, 0.2, 0.3, 1};
    s.id = *parseUUID(u"CCCCCCCC-0000-0000-0000-000000000003");
    const CanvasInkMap map{{canvasA, {s}}};
    const QByteArray bytes = canvasInkCoding::encode(map);
    EXPECT_EQ(bytes,
              "[\"AAAAAAAA-0000-0000-0000-000000000001\",[{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\","
              "\"order\":1.5,\"groupID\":\"BBBBBBBB-0000-0000-0000-000000000002\",\"points\":[{\"x\":1.25,\"y\":2},"
              "{\"x\":3,\"y\":4.1}],\"style\":{\"tool\":\"highlighter\",\"color\":\"purple\",\"width\":12,"
              "\"rgba\":[0.1,0.2,0.3,1]}}]]");
    EXPECT_EQ(canvasInkCoding::decode(bytes), map);
    EXPECT_EQ(canvasInkCoding::encode({}), "[]");
}

TEST(CanvasInkCoding, FillsOrderAndStyleAndRefusesMalformedMembers)
{
    const CanvasInkMap map = canvasInkCoding::decode(
        "[\"aaaaaaaa-0000-0000-0000-000000000001\",[{\"points\":[{\"y\":1,\"x\":2}],\"id\":"
        "\"CCCCCCCC-0000-0000-0000-000000000003\",\"groupID\":null},{\"id\":\"CCCCCCCC-0000-0000-0000-000000000004\","
        "\"points\":[]}]]");
    const auto &strokes = map.at(canvasA);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].order, 0.0);
    EXPECT_EQ(strokes[1].order, 1.0);
    EXPECT_FALSE(strokes[0].groupID);
    EXPECT_EQ(strokes[0].style, CanvasInkStyle{});
    EXPECT_EQ(strokes[0].points, (std::vector<CanvasInkPoint>{{2, 1}}));

    const char *bad[] = {
        "{}",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\"]",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\",[{\"points\":[]}]]",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\",[{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\","
        "\"points\":[{\"x\":\"1\",\"y\":1}]}]]",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\",[{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\","
        "\"points\":[],\"style\":{\"tool\":\"brush\",\"color\":\"red\",\"width\":2}}]]",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\",[{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\","
        "\"points\":[],\"style\":{\"tool\":\"pen\",\"width\":2}}]]",
        "[\"AAAAAAAA-0000-0000-0000-000000000001\",[],\"AAAAAAAA-0000-0000-0000-000000000001\",[]]",
    };
    for (const char *text : bad)
        EXPECT_THROW(canvasInkCoding::decode(text), JsonError) << text;
}

TEST(CanvasInkStore, FirstStrokeCreatesFolderAndPrivateFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"data/inner"_qs);
    CanvasInkStore store(folder);
    EXPECT_FALSE(store.loadError());
    EXPECT_TRUE(store.strokes(canvasA).empty());
    const CanvasInkStroke s = horizontal(30);
    EXPECT_TRUE(store.add(s, canvasA));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(store.url()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CanvasInkStore reopened(folder);
    EXPECT_EQ(reopened.strokes(canvasA), std::vector<CanvasInkStroke>{s});
}

TEST(CanvasInkStore, OutOfLimitFileIsKeptAndEveryChangeRefused)
{
    const char *strokes[] = {
        "{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\",\"points\":[{\"x\":1,\"y\":1}],"
        "\"style\":{\"tool\":\"pen\",\"color\":\"red\",\"width\":0.5}}",
        "{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\",\"points\":[{\"x\":-1,\"y\":1}]}",
        "{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\",\"points\":[{\"x\":1,\"y\":100001}]}",
        "{\"id\":\"CCCCCCCC-0000-0000-0000-000000000003\",\"points\":[{\"x\":1,\"y\":1}],\"order\":\"x\"}",
    };
    for (const char *stroke : strokes) {
        QTemporaryDir dir;
        const QByteArray bytes = QByteArray("[\"AAAAAAAA-0000-0000-0000-000000000001\",[") + stroke + "]]";
        writeFile(dir.filePath(CanvasInkStore::fileName), bytes);
        CanvasInkStore store(dir.path());
        ASSERT_TRUE(store.loadError()) << stroke;
        EXPECT_TRUE(store.strokesByCanvas.empty());
        EXPECT_ANY_THROW(store.add(horizontal(20), canvasA));
        EXPECT_ANY_THROW(store.undoLast(canvasA));
        EXPECT_ANY_THROW(store.replace({}, canvasA));
        EXPECT_EQ(readAll(store.url()), bytes);
    }
}

TEST(CanvasInkStore, LimitsAnswerFalseAndWriteNothing)
{
    QTemporaryDir dir;
    CanvasInkStore store(dir.path());
    std::vector<CanvasInkStroke> full;
    for (int i = 0; i < canvasInkMaximumStrokes; ++i)
        full.push_back(line({{double(i), 1}}));
    ASSERT_TRUE(store.replace(full, canvasA));
    const QByteArray before = readAll(store.url());
    EXPECT_FALSE(store.add(line({{5, 5}}), canvasA));
    EXPECT_FALSE(store.add(line({{-5, 5}}), *parseUUID(u"AAAAAAAA-0000-0000-0000-000000000009")));
    EXPECT_FALSE(store.replace(full, canvasA)); // equal: nothing to write
    full.push_back(line({{1, 1}}));
    EXPECT_FALSE(store.replace(full, canvasA));
    EXPECT_EQ(readAll(store.url()), before);
    EXPECT_EQ(store.strokesByCanvas.size(), 1u);

    EXPECT_TRUE(store.replace({}, canvasA));
    EXPECT_EQ(readAll(store.url()), "[]");
}

TEST(CanvasInkStore, UndoRemovesTheLastStrokesWholeGroup)
{
    QTemporaryDir dir;
    CanvasInkStore store(dir.path());
    const CanvasInkStroke lone = horizontal(20);
    CanvasInkStroke piece = horizontal(20);
    piece.groupID = newUUID();
    std::vector<CanvasInkStroke> list{piece, lone, piece, piece, piece};
    for (auto &s : list)
        s.id = s.groupID ? newUUID() : s.id;
    ASSERT_TRUE(store.replace(list, canvasA));
    EXPECT_TRUE(store.undoLast(canvasA));
    EXPECT_EQ(store.strokes(canvasA), std::vector<CanvasInkStroke>{lone});
    EXPECT_TRUE(store.undoLast(canvasA));
    EXPECT_TRUE(store.strokes(canvasA).empty());
    EXPECT_FALSE(store.undoLast(canvasA));
}

TEST(CanvasInkStore, FailedSaveLeavesTheStrokesAsTheyWere)
{
    QTemporaryDir dir;
    CanvasInkStore store(dir.path());
    const CanvasInkStroke first = horizontal(20);
    ASSERT_TRUE(store.add(first, canvasA));
    // A folder in the file's place makes every atomic write fail, whatever our rights.
    ASSERT_TRUE(QFile::remove(store.url()));
    ASSERT_TRUE(QDir().mkdir(store.url()));
    EXPECT_THROW(store.add(horizontal(40), canvasA), FileSystemError);
    EXPECT_THROW(store.undoLast(canvasA), FileSystemError);
    EXPECT_THROW(store.replace({horizontal(50)}, canvasA), FileSystemError);
    EXPECT_THROW(store.replace({}, canvasA), FileSystemError);
    EXPECT_THROW(store.replace({horizontal(50)}, newUUID()), FileSystemError);
    EXPECT_EQ(store.strokesByCanvas, (CanvasInkMap{{canvasA, {first}}}));
}

TEST(CanvasInkEraser, TrailFarAwayOrNotAnEraserChangesNothing)
{
    const std::vector<CanvasInkStroke> strokes{horizontal(200), line({{50, 50}})};
    EXPECT_EQ(CanvasInkEraser::erase(strokes, eraserAt({{500, 500}, {600, 600}})), strokes);
    EXPECT_EQ(CanvasInkEraser::erase(strokes, line({{100, 100}})), strokes);
    EXPECT_EQ(CanvasInkEraser::erase(strokes, eraserAt({})), strokes);
}

TEST(CanvasInkEraser, CrossingTheMiddleLeavesTwoPiecesOfOneGroupInPlace)
{
    const CanvasInkStroke before = line({{0, 0}});
    const CanvasInkStroke target = horizontal(200);
    const CanvasInkStroke after = line({{0, 300}});
    const auto result = CanvasInkEraser::erase({before, target, after}, eraserAt({{100, 50}, {100, 150}}));
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result.front(), before);
    EXPECT_EQ(result.back(), after);
    const double r = 2 * 5.5 * 0.5, hit = 1 + r;
    for (int i : {1, 2}) {
        EXPECT_NE(result[i].id, target.id);
        EXPECT_EQ(result[i].groupID, target.id);
        EXPECT_EQ(result[i].order, target.order);
        EXPECT_EQ(result[i].style, target.style);
    }
    // Cut ends lie within one sampling step of the eraser's reach; vertices stay exact.
    EXPECT_EQ(result[1].points.front(), (CanvasInkPoint{0, 100}));
    EXPECT_LT(result[1].points.back().x, 100 - hit);
    EXPECT_GT(result[1].points.back().x, 100 - hit - 3);
    EXPECT_GT(result[2].points.front().x, 100 + hit);
    EXPECT_LT(result[2].points.front().x, 100 + hit + 3);
    EXPECT_EQ(result[2].points.back(), (CanvasInkPoint{200, 100}));

    // Cut again, the pieces keep their common group.
    const auto again = CanvasInkEraser::erase(result, eraserAt({{50, 50}, {50, 150}}));
    ASSERT_EQ(again.size(), 5u);
    for (int i : {1, 2, 3})
        EXPECT_EQ(again[i].groupID, target.id);
}

TEST(CanvasInkEraser, EndsDotsAndSinglePointPieces)
{
    const CanvasInkStroke target = horizontal(200);
    const auto shorter = CanvasInkEraser::erase({target}, eraserAt({{0, 100}}));
    ASSERT_EQ(shorter.size(), 1u);
    EXPECT_EQ(shorter[0].groupID, target.id);
    EXPECT_EQ(shorter[0].points.back(), (CanvasInkPoint{200, 100}));
    EXPECT_GT(shorter[0].points.front().x, 6.5);

    const CanvasInkStroke dot = line({{300, 300}});
    EXPECT_TRUE(CanvasInkEraser::erase({dot}, eraserAt({{303, 303}})).empty());
    EXPECT_EQ(CanvasInkEraser::erase({dot}, eraserAt({{320, 300}})), std::vector<CanvasInkStroke>{dot});

    // Two points where the eraser covers one end leaves a single point: dropped.
    const CanvasInkStroke tiny = line({{400, 400}, {401, 400}});
    EXPECT_TRUE(CanvasInkEraser::erase({tiny}, eraserAt({{400, 400}})).empty());
}

TEST(CanvasInkEraser, WideHighlighterIsReachedAtItsFullWidth)
{
    CanvasInkStroke marker = line({{0, 100}, {200, 100}}, CanvasInkTool::highlighter, 12);
    const double r = 2 * 5.5 * 0.5;
    const double reach = 21;
    // A trail passing exactly reach + r from the line cuts it; one point further it does not.
    EXPECT_TRUE(CanvasInkEraser::erase({marker}, eraserAt({{0, 100 + reach + r}, {200, 100 + reach + r}})).empty());
    EXPECT_EQ(CanvasInkEraser::erase({marker}, eraserAt({{0, 100 + reach + r + 1}, {200, 100 + reach + r + 1}})),
              std::vector<CanvasInkStroke>{marker});
}
