#include "GeometryTestSupport.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;
namespace M = vossel::NoteCanvasMetrics;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

class CardSizeTest : public GeometryTest
{
};

Note withImage(int n, std::int64_t pw, std::int64_t ph)
{
    Note note = memo(n);
    NoteImageAttachment image;
    image.pixelWidth = pw;
    image.pixelHeight = ph;
    note.images = std::vector<NoteImageAttachment>{image};
    return note;
}

TEST_F(CardSizeTest, StoredWidthIsUsedOnlyInsideItsRange)
{
    struct Case
    {
        std::optional<double> stored;
        double text;
        double video;
    };
    const Case cases[] = {
        {std::nullopt, 240, 360}, {1000, 240, 360}, {960, 960, 960}, {239.9, 240, 360}, {nan, 240, 360}, {500, 500, 500},
    };
    for (const auto &c : cases) {
        Note note = memo(1);
        note.canvasWidth = c.stored;
        EXPECT_EQ(M::cardSize(note).width(), c.text) << c.stored.value_or(-1);
        note.body = videoLink;
        EXPECT_EQ(M::cardSize(note).width(), c.video) << c.stored.value_or(-1);
        EXPECT_EQ(M::cardWidth(note), c.video);
    }
}

TEST_F(CardSizeTest, VideoCardsFollowTheFrameRatioAndCaption)
{
    Note onInbox = memo(1);
    onInbox.body = videoLink;
    onInbox.canvasWidth = 700;
    CanvasBoardIDs::setInboxCanvasID(onInbox.canvasID);
    EXPECT_EQ(M::cardSize(onInbox), QSizeF(240, 205));
    CanvasBoardIDs::setInboxCanvasID(std::nullopt);

    Note linkOnly = memo(2);
    linkOnly.body = videoLink;
    EXPECT_EQ(M::cardSize(linkOnly), QSizeF(360, 273));

    Note captioned = linkOnly;
    captioned.body = videoLink + QStringLiteral("\n짧은 설명");
    EXPECT_EQ(M::cardSize(captioned), QSizeF(360, 273 + 17 + 23));
    EXPECT_EQ(*M::mediaSize(captioned, true), QSizeF(360, 273));

    // Only the board's video set decides once it is given.
    M::BoardContext context;
    context.videoIDs = M::IDSet{};
    EXPECT_EQ(M::cardSize(linkOnly, context).width(), 240);
    context.videoIDs = M::IDSet{memo(3).id};
    EXPECT_EQ(M::cardSize(memo(3), context), QSizeF(360, 273));
}

TEST_F(CardSizeTest, CaptionIsZeroForBlankTextAndOneLineAtLeast)
{
    Note note = memo(1);
    note.body = QStringLiteral("  \n \n");
    EXPECT_EQ(M::mediaCaption(note, false, 240), 0);
    note.body = QStringLiteral("한 줄");
    EXPECT_EQ(M::mediaCaption(note, false, 240), 17 + 23);
    note.body = videoLink;
    EXPECT_EQ(M::mediaCaption(note, true, 360), 0);
    EXPECT_GT(M::mediaCaption(note, false, 360), 0);
}

TEST_F(CardSizeTest, ImageCardsFitTheFirstImage)
{
    struct Case
    {
        std::int64_t pw, ph;
        double block;
    };
    const Case cases[] = {{4000, 1000, 146}, {100, 10, 130}, {0, 0, 90 + 2 * 224.0 / 3}, {224, 630, 720}, {10, 10000, 720}};
    for (const auto &c : cases) {
        Note note = withImage(1, c.pw, c.ph);
        note.canvasWidth = 700; // image cards ignore a stored width
        EXPECT_NEAR(M::cardSize(note).height(), c.block, 1e-9) << c.pw << "x" << c.ph;
        EXPECT_EQ(M::cardSize(note).width(), 240);
        EXPECT_NEAR(M::mediaSize(note, false)->height(), c.block, 1e-9);
        note.body = QStringLiteral("caption");
        EXPECT_NEAR(M::cardSize(note).height(), c.block + 40, 1e-9);
        // A diet image card drops the caption and adds the diet extra.
        EXPECT_NEAR(M::cardSize(note, false, false, std::nullopt, true, std::nullopt).height(), c.block + 11, 1e-9);
    }
    EXPECT_FALSE(M::mediaSize(memo(2), false));
}

TEST_F(CardSizeTest, TextCardHeightAddsBandsBeforeTheMinimumAndStripsAfter)
{
    struct Case
    {
        const char *what;
        int lines;
        bool ai;
        bool pdf;
        bool saveError;
        bool diet;
        std::optional<int> preset;
        double height;
    };
    const Case cases[] = {
        {"one line", 1, false, false, false, false, std::nullopt, 116},
        {"three lines", 3, false, false, false, false, std::nullopt, 51 + 92},
        {"pdf after minimum", 1, false, true, false, false, std::nullopt, 194},
        {"save error", 1, false, false, true, false, std::nullopt, 17 + 109},
        {"ai has no footer", 5, true, false, false, false, std::nullopt, 85 + 59},
        {"ai minimum", 1, true, false, false, false, std::nullopt, 116},
        {"diet extra", 1, false, false, false, true, std::nullopt, 127},
        {"diet from ai", 1, true, false, false, true, std::nullopt, 116},
        {"diet and pdf", 4, false, true, false, true, std::nullopt, 68 + 92 + 78 + 11},
        {"preset one line", 5, false, false, false, false, 1, 116},
        {"preset two is ten lines", 12, false, false, false, false, 2, 170 + 92},
    };
    for (const auto &c : cases) {
        Note note = memo(1);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("줄");
        note.body = lines.join(QLatin1Char('\n'));
        if (c.ai)
            note.aiOrigin = NoteAIOrigin{};
        if (c.pdf)
            note.pdf = CanvasPDF{};
        EXPECT_EQ(M::cardSize(note, false, c.saveError, c.preset, c.diet, std::nullopt), QSizeF(240, c.height)) << c.what;
    }
}

TEST_F(CardSizeTest, BoardContextSuppliesTheFlags)
{
    Note note = memo(1);
    M::BoardContext context;
    context.saveErrorIDs = {note.id};
    context.dietNoteIDs = {note.id};
    EXPECT_EQ(M::cardSize(note, context).height(), 17 + 109 + 11);
    EXPECT_EQ(M::cardSize(note).height(), 116);
}

TEST_F(CardSizeTest, SecureCardsUseAMeasuredHeightOnlyWhenUsable)
{
    Note note = memo(1);
    note.secureCard = SecureCardEnvelope{};
    note.body = videoLink; // a secure card is never a video card
    EXPECT_EQ(M::cardSize(note), QSizeF(240, 172));
    for (double measured : {0.0, -5.0, nan, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(M::cardSize(note, false, false, std::nullopt, false, measured).height(), 172) << measured;
    M::BoardContext context;
    context.secureCardSizes[note.id] = QSizeF(240, 300);
    note.canvasWidth = 480;
    EXPECT_EQ(M::cardSize(note, context), QSizeF(480, 300));
}

TEST_F(CardSizeTest, InboxDecidesPlaceholderAndAIReplies)
{
    const QUuid inbox = idNumber(77);
    EXPECT_EQ(M::placeholderSize(std::nullopt), QSizeF(240, 205)); // two absent ids are equal
    EXPECT_EQ(M::placeholderSize(inbox), QSizeF(360, 273));
    EXPECT_TRUE(M::showsAIReplies(std::nullopt));
    EXPECT_TRUE(M::showsAIReplies(inbox));
    CanvasBoardIDs::setInboxCanvasID(inbox);
    EXPECT_EQ(M::placeholderSize(inbox), QSizeF(240, 205));
    EXPECT_EQ(M::placeholderSize(std::nullopt), QSizeF(360, 273));
    EXPECT_FALSE(M::showsAIReplies(inbox));
    EXPECT_TRUE(M::showsAIReplies(std::nullopt));
}

TEST_F(CardSizeTest, PreviewLayoutClampsAndHalvesTheWidth)
{
    Note note = memo(1);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212.7).width, 212.5);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, -3).width, 1);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 10000).width, 4096);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 100).lineCount, 1); // empty body: one line
}

} // namespace
