#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasInteractions/CanvasArrowSteps.h"
#include "vossel/CanvasInteractions/CanvasInlineEditorSizing.h"
#include "vossel/CanvasInteractions/CanvasLinkedMemoTexts.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <limits>

namespace vossel {
namespace {

QUuid uuid(const char *text)
{
    return *parseUUID(QString::fromLatin1(text));
}

const QUuid a = uuid("00000000-0000-4000-8000-00000000000A");
const QUuid b = uuid("00000000-0000-4000-8000-00000000000B");
const QUuid c = uuid("00000000-0000-4000-8000-00000000000C");

QRectF at(double x, double y)
{
    return QRectF(x, y, 100, 60);
}

TEST(CanvasArrowSteps, KeyCodesGiveArrowsOnlyForTheFourArrowKeys)
{
    EXPECT_EQ(CanvasArrowSteps::arrow(123), CanvasArrow::left);
    EXPECT_EQ(CanvasArrowSteps::arrow(124), CanvasArrow::right);
    EXPECT_EQ(CanvasArrowSteps::arrow(125), CanvasArrow::down);
    EXPECT_EQ(CanvasArrowSteps::arrow(126), CanvasArrow::up);
    EXPECT_EQ(CanvasArrowSteps::arrow(122), std::nullopt);
    EXPECT_EQ(CanvasArrowSteps::arrow(127), std::nullopt);
    EXPECT_EQ(CanvasArrowSteps::arrowForQtKey(Qt::Key_Left), CanvasArrow::left);
    EXPECT_EQ(CanvasArrowSteps::arrowForQtKey(Qt::Key_Up), CanvasArrow::up);
    EXPECT_EQ(CanvasArrowSteps::arrowForQtKey(Qt::Key_A), std::nullopt);
}

TEST(CanvasArrowSteps, NearestCardWeighsTheCrossOffsetTwice)
{
    struct Case
    {
        const char *name;
        CanvasArrow arrow;
        CanvasCardFrames frames;
        std::optional<QUuid> expected;
    };
    const Case cases[] = {
        {"the nearer of two in a line", CanvasArrow::right, {{a, at(300, 0)}, {b, at(400, 0)}}, a},
        {"250 right and 30 lower scores 310 and loses to 300", CanvasArrow::right,
         {{a, at(300, 0)}, {b, at(250, 30)}}, a},
        {"one point ahead is no candidate", CanvasArrow::right, {{a, at(1, 0)}}, std::nullopt},
        {"one and a half points ahead is", CanvasArrow::right, {{a, at(1.5, 0)}}, a},
        {"behind the start is no candidate", CanvasArrow::left, {{a, at(300, 0)}}, std::nullopt},
        {"up means a smaller y", CanvasArrow::up, {{a, at(0, -200)}, {b, at(0, 200)}}, a},
        {"down means a larger y", CanvasArrow::down, {{a, at(0, -200)}, {b, at(0, 200)}}, b},
        {"equal scores go to the smaller id string", CanvasArrow::right,
         {{c, at(300, 0)}, {b, at(300, 0)}}, b},
        {"equal scores: the same in every order", CanvasArrow::down, {{b, at(0, 300)}, {a, at(0, 300)}}, a},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CanvasArrowSteps::nearestCard(test.arrow, at(0, 0), test.frames), test.expected);
    }
}

TEST(CanvasArrowSteps, NearestToMiddleBreaksTiesByIdString)
{
    const QRectF view(0, 0, 1000, 600);
    EXPECT_EQ(CanvasArrowSteps::nearestToMiddle(view, {{a, at(0, 0)}, {b, at(450, 270)}}), b);
    EXPECT_EQ(CanvasArrowSteps::nearestToMiddle(view, {{c, at(350, 270)}, {b, at(550, 270)}}), b);
    EXPECT_EQ(CanvasArrowSteps::nearestToMiddle(view, {}), std::nullopt);
}

TEST(CanvasArrowSteps, EmptySlotLiesBesideTheCardWhenTheBoardHasRoom)
{
    const QRectF card(500, 500, 240, 116);
    const QSizeF board(3600, 2400);
    struct Case
    {
        CanvasArrow arrow;
        QPointF origin;
    };
    for (const Case test : {Case{CanvasArrow::right, {764, 500}}, Case{CanvasArrow::left, {236, 500}},
                            Case{CanvasArrow::up, {500, 360}}, Case{CanvasArrow::down, {500, 640}}}) {
        EXPECT_EQ(CanvasArrowSteps::emptySlot(card, test.arrow, {card}, {}, board),
                  QRectF(test.origin, QSizeF(240, 116)));
    }
    // Another card within the 24-point margin, a shelf, or the board's edge blocks it.
    EXPECT_EQ(CanvasArrowSteps::emptySlot(card, CanvasArrow::right, {card, QRectF(1020, 500, 100, 100)}, {}, board),
              std::nullopt);
    EXPECT_NE(CanvasArrowSteps::emptySlot(card, CanvasArrow::right, {card, QRectF(1029, 500, 100, 100)}, {}, board),
              std::nullopt);
    EXPECT_EQ(CanvasArrowSteps::emptySlot(card, CanvasArrow::down, {card}, {QRectF(500, 700, 300, 40)}, board),
              std::nullopt);
    EXPECT_EQ(CanvasArrowSteps::emptySlot(QRectF(10, 10, 240, 116), CanvasArrow::left, {}, {}, board), std::nullopt);
    EXPECT_EQ(CanvasArrowSteps::emptySlot(card, CanvasArrow::right, {card}, {}, QSizeF(1000, 2400)), std::nullopt);
}

TEST(CanvasLinkedMemoTexts, DeletionSheetNamesDirectAndBeyond)
{
    using namespace CanvasLinkedMemoTexts;
    const CanvasLinkedMemos allDirect{{a, b}, {a, b}};
    EXPECT_EQ(deletionChoiceTitles(allDirect),
              (std::vector<QString>{QStringLiteral("이 메모만 삭제"), QStringLiteral("연결된 메모 2개도 같이 삭제")}));
    EXPECT_EQ(deletionMessage(allDirect),
              QStringLiteral("이 메모와 연결된 메모 2개가 있어요. 같이 삭제하면 모두 휴지통으로 옮겨지고, 30일 뒤 "
                             "차례로 완전히 지워져요."));
    const CanvasLinkedMemos beyond{{a}, {a, b, c}};
    EXPECT_EQ(deletionChoiceTitles(beyond),
              (std::vector<QString>{QStringLiteral("이 메모만 삭제"), QStringLiteral("직접 연결된 1개도 같이 삭제"),
                                    QStringLiteral("묶음 전체 3개도 같이 삭제")}));
    EXPECT_TRUE(deletionMessage(beyond).startsWith(
        QStringLiteral("직접 연결된 메모 1개, 그 너머로 이어진 메모 2개가 있어요. ")));
    EXPECT_EQ(groupDeletionTitle(2), QStringLiteral("선택한 메모 2개를 삭제할까요?"));
    EXPECT_EQ(groupDeletionChoice(2), QStringLiteral("2개 삭제"));
}

TEST(CanvasLinkedMemoTexts, SendSheetOffersScopesWithTheirVerb)
{
    using namespace CanvasLinkedMemoTexts;
    const CanvasLinkedMemos beyond{{a}, {a, b, c}};
    using Choices = std::vector<std::pair<QString, int>>;
    EXPECT_EQ(sendChoices(SendKind::archive, beyond),
              (Choices{{QStringLiteral("묶음 전체 3개 같이 보내기"), 2},
                       {QStringLiteral("직접 연결된 1개만 같이 보내기"), 1},
                       {QStringLiteral("이 메모만"), 0}}));
    EXPECT_EQ(sendTitle(SendKind::archive), QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?"));
    const CanvasLinkedMemos twoDirect{{a, b}, {a, b}};
    EXPECT_EQ(sendChoices(SendKind::move, twoDirect),
              (Choices{{QStringLiteral("같이 옮기기"), 2}, {QStringLiteral("이 메모만"), 0}}));
    EXPECT_EQ(sendTitle(SendKind::move), QStringLiteral("연결된 메모도 같이 옮길까요?"));
    EXPECT_EQ(sendMessage(SendKind::move, QStringLiteral("A"), twoDirect),
              QStringLiteral("‘A’에 옮깁니다. 이 메모와 연결된 메모 2개가 있어요. 같이 옮기면 실행 취소할 수 있어요."));
    // A destination missing from the list leaves the quotation marks side by side.
    EXPECT_TRUE(sendMessage(SendKind::move, QString(), twoDirect).startsWith(QStringLiteral("‘’에 옮깁니다.")));
    EXPECT_EQ(sendMessage(SendKind::archive, QString(), twoDirect),
              QStringLiteral("이 메모와 연결된 메모 2개가 있어요. 같이 보내면 실행 취소할 수 있어요."));
}

TEST(CanvasInlineEditorSizing, MeasuredTextGivesTheCardHeight)
{
    using namespace CanvasInlineEditorSizing;
    Note plain;
    Note withPDF;
    withPDF.pdf = CanvasPDF{};
    Note withFile;
    withFile.file = CanvasFile{};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        const Note *note;
        double measured;
        bool diet;
        double height;
    };
    const Case cases[] = {
        {"plain 100", &plain, 100, false, 192},
        {"PDF 100", &withPDF, 100, false, 270},
        {"diet 100", &plain, 100, true, 203},
        {"zero is the least height", &plain, 0, false, 116},
        {"20 is the least height", &plain, 20, false, 116},
        {"not a number", &plain, nan, false, 116},
        {"not a number with a file", &withFile, nan, false, 194},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(textCardSize(*test.note, test.measured, test.diet), QSizeF(240, test.height));
    }
    Note wide;
    wide.canvasWidth = 480;
    EXPECT_EQ(textCardSize(wide, 100, false).width(), 480);
    wide.canvasWidth = 1200;
    EXPECT_EQ(textCardSize(wide, 100, false).width(), 240);
}

TEST(CanvasInlineEditorSizing, ScreenAndResizeLimitTheHeight)
{
    using namespace CanvasInlineEditorSizing;
    EXPECT_EQ(screenHeightCap(1000), 800);
    EXPECT_EQ(screenHeightCap(150), 140);
    EXPECT_EQ(screenHeightCap(std::nullopt), std::numeric_limits<double>::max());
    EXPECT_EQ(screenHeightCap(-1), std::numeric_limits<double>::max());
    EXPECT_EQ(screenHeightCap(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
    EXPECT_EQ(heightCap(800, 300, 500), 300);
    EXPECT_EQ(heightCap(800, std::nullopt, 500), 500);
    EXPECT_EQ(heightCap(400, std::nullopt, 500), 400);
    const auto capped = limited(a, QSizeF(240, 900), 800, true);
    EXPECT_EQ(capped, (CanvasInlineEditorGeometry{a, QSizeF(240, 800), 44, true, 900}));
    const auto media = mediaGeometry(a, QSizeF(240, 135), std::numeric_limits<double>::quiet_NaN(), 17);
    EXPECT_EQ(media, (CanvasInlineEditorGeometry{a, QSizeF(240, 17 + 23 + 135), 0, false, 0}));
}

TEST(CanvasInlineEditorSizing, OnlyMemosLeftEmptyAreRemoved)
{
    using namespace CanvasInlineEditorSizing;
    struct Case
    {
        const char *name;
        QString title;
        QString body;
        bool deleteIfEmpty;
        bool removed;
    };
    const Case cases[] = {
        {"unticked boxes only", {}, QStringLiteral("☐ "), false, true},
        {"ticked and unticked boxes with breaks", QStringLiteral(" \n"), QStringLiteral("☐\n☑ \n"), false, true},
        {"blank body kept without the flag", {}, QStringLiteral(" \n "), false, false},
        {"blank body removed with the flag", {}, QStringLiteral(" \n "), true, true},
        {"a box with a word", {}, QStringLiteral("☐ milk"), true, false},
        {"a title", QStringLiteral("x"), QString(), true, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Note note;
        note.title = test.title;
        note.body = test.body;
        EXPECT_EQ(isLeftEmpty(note, test.deleteIfEmpty), test.removed);
    }
    Note withImage;
    withImage.images = std::vector<NoteImageAttachment>(1);
    EXPECT_FALSE(isLeftEmpty(withImage, true));
    Note withPDF;
    withPDF.pdf = CanvasPDF{};
    EXPECT_FALSE(isLeftEmpty(withPDF, true));
}

} // namespace
} // namespace vossel
