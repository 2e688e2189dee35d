#include "vossel/CanvasFurniture/NoteCanvasCardAssembly.h"
#include "vossel/CanvasFurniture/NoteCanvasReactions.h"

#include <gtest/gtest.h>

namespace vossel {
namespace {

using namespace NoteCanvasCardAssembly;

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

Note memo(int n)
{
    Note note;
    note.id = idNumber(n);
    return note;
}

NoteConnection connection(int from, int to, bool hidden)
{
    NoteConnection c;
    c.sourceID = idNumber(from);
    c.targetID = idNumber(to);
    c.isHidden = hidden;
    return c;
}

class CardAssemblyTest : public ::testing::Test
{
protected:
    CanvasCardPresentation presentation;
    std::map<QUuid, std::vector<NoteConnection>> connections;
    Context context()
    {
        Context c;
        c.presentation = &presentation;
        c.connections = &connections;
        c.hasStore = true;
        c.selectedCanvasID = idNumber(100);
        return c;
    }
};

TEST_F(CardAssemblyTest, DietSummaryIsLeftOutForAIRepliesAndVideoMemos)
{
    presentation.dietSummaries[idNumber(1)] = CanvasDietMealSummary::pending;
    presentation.dietSummaries[idNumber(2)] = CanvasDietMealSummary::pending;
    presentation.dietSummaries[idNumber(3)] = CanvasDietMealSummary::pending;
    Note reply = memo(2);
    reply.aiOrigin = NoteAIOrigin{};
    presentation.videos.emplace(idNumber(3), *YouTubeVideo::parse(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    EXPECT_TRUE(cardInputs(memo(1), false, false, {}, context()).dietSummary);
    EXPECT_FALSE(cardInputs(reply, false, false, {}, context()).dietSummary);
    EXPECT_FALSE(cardInputs(memo(3), false, false, {}, context()).dietSummary);
}

TEST_F(CardAssemblyTest, ImagesAreVisibleForMemosWithoutImages)
{
    Note pictured = memo(2);
    pictured.images = std::vector<NoteImageAttachment>{NoteImageAttachment{}};
    EXPECT_TRUE(cardInputs(memo(1), false, false, {}, context()).imageIsVisible);
    EXPECT_FALSE(cardInputs(pictured, false, false, {}, context()).imageIsVisible);
    auto withImages = context();
    withImages.imageIDs = {idNumber(2)};
    EXPECT_TRUE(cardInputs(pictured, false, false, {}, withImages).imageIsVisible);
}

TEST_F(CardAssemblyTest, VideoResumesOnlyWithoutVisibleConnections)
{
    EXPECT_TRUE(cardInputs(memo(1), false, false, {}, context()).resumesVideo);
    connections[idNumber(1)] = {connection(1, 2, true)};
    EXPECT_TRUE(cardInputs(memo(1), false, false, {}, context()).resumesVideo);
    connections[idNumber(1)].push_back(connection(1, 3, false));
    EXPECT_FALSE(cardInputs(memo(1), false, false, {}, context()).resumesVideo);
}

TEST_F(CardAssemblyTest, FooterRequestReachesOnlyItsCardAndActionsFollowTheStore)
{
    presentation.footerRequest = CanvasCardFooterRequest{idNumber(50), idNumber(2), CanvasCardFooterAction::ai, false};
    EXPECT_FALSE(cardInputs(memo(1), false, false, {}, context()).footerActionRequest);
    EXPECT_TRUE(cardInputs(memo(2), false, false, {}, context()).footerActionRequest);

    auto noStore = context();
    noStore.hasStore = false;
    const auto in = cardInputs(memo(1), true, true, QRectF(0, 0, 300, 200), noStore);
    EXPECT_FALSE(in.canDelete);
    EXPECT_FALSE(in.offersAddTag);
    EXPECT_FALSE(in.offersReorderTags);
    EXPECT_TRUE(in.isSelected);
    EXPECT_TRUE(in.isDragging);
    EXPECT_EQ(in.cardSizeOverride, QSizeF(300, 200));
    Note secure = memo(3);
    secure.secureCard = SecureCardEnvelope{};
    EXPECT_FALSE(cardInputs(secure, false, false, {}, context()).offersReorderTags);
}

TEST_F(CardAssemblyTest, OnlyTheInlineCardOfAScheduleCanvasLeavesByArrow)
{
    presentation.inlineEditingID = idNumber(1);
    auto schedule = context();
    schedule.isScheduleCanvas = true;
    EXPECT_TRUE(cardInputs(memo(1), false, false, {}, schedule).offersLeaveInlineCard);
    EXPECT_FALSE(cardInputs(memo(2), false, false, {}, schedule).offersLeaveInlineCard);
    EXPECT_FALSE(cardInputs(memo(1), false, false, {}, context()).offersLeaveInlineCard);
}

TEST(NoteCanvasCardLayer, ElementsInOrderWithIdentitiesAndPlaceholdersOfThisCanvas)
{
    const QUuid canvas = idNumber(100);
    const std::vector<Note> memos{memo(1), memo(2)};
    const std::map<QUuid, QRectF> frames{{idNumber(1), QRectF(10, 10, 240, 116)}};
    const auto computed = [](const Note &) { return QRectF(500, 500, 240, 116); };
    const CanvasAIFollowUpPlacement followUp{idNumber(7), QRectF(20, 300, 400, 44)};
    const std::vector<PendingConversion> conversions{{idNumber(8), canvas, QPointF(40, 40), QStringLiteral("긴 제목")},
                                                     {idNumber(9), idNumber(101), QPointF(0, 0), QString()}};
    const auto layer = cardLayer(memos, frames, computed, followUp, QSizeF(3600, 2400), conversions, canvas);
    ASSERT_EQ(layer.size(), 5u);
    EXPECT_EQ(layer[0].frame, QRectF(10, 10, 240, 116));
    EXPECT_EQ(layer[1].frame, QRectF(500, 500, 240, 116)); // missing from the map: computed
    EXPECT_EQ(layer[2].identity, QStringLiteral("ai-follow-up-00000000-0000-0000-0000-000000000007"));
    EXPECT_EQ(layer[3].kind, Element::Kind::pendingReplies);
    EXPECT_EQ(layer[3].frame, QRectF(0, 0, 3600, 2400));
    EXPECT_EQ(layer[4].frame, QRectF(40, 40, 240, 116)); // whatever the title
    EXPECT_EQ(cardLayer(memos, frames, computed, std::nullopt, QSizeF(1, 1), {}, canvas).size(), 3u);
}

TEST(NoteCanvasCardLayer, FooterRequestsOpenAndCloseWithTheirCard)
{
    ScreenState state;
    followUpSubmitted(state, std::nullopt, true); // refused by the model: nothing
    EXPECT_FALSE(state.footerActionRequest);
    followUpSubmitted(state, idNumber(3), false); // no AI asked: no footer
    EXPECT_FALSE(state.footerActionRequest);
    followUpSubmitted(state, idNumber(3), true);
    ASSERT_TRUE(state.footerActionRequest);
    EXPECT_EQ(state.footerActionRequest->action, CanvasCardFooterAction::ai);
    EXPECT_FALSE(state.footerActionRequest->closes);

    presentationRetentionChanged(state, idNumber(3), true, 10);
    EXPECT_TRUE(state.presentedCardIDs.count(idNumber(3)));
    presentationRetentionChanged(state, idNumber(4), false, 11); // another card: request stays
    EXPECT_TRUE(state.footerActionRequest);
    presentationRetentionChanged(state, idNumber(3), false, 12);
    EXPECT_FALSE(state.footerActionRequest);
    EXPECT_FALSE(state.presentedCardIDs.count(idNumber(3)));
    EXPECT_EQ(state.footerListClosed, (ScreenState::FooterListClosed{idNumber(3), CanvasCardFooterAction::ai, 12}));
}

TEST(NoteCanvasReactions, SelectionChangeFollowsInMotionsAndSuppressions)
{
    CanvasCardMotionStore motions;
    motions.setGroup({idNumber(1), idNumber(2)});
    std::optional<QUuid> suppressed = idNumber(9);
    std::optional<QUuid> slides = idNumber(2);
    EXPECT_TRUE(NoteCanvasReactions::selectionChanged(motions, std::nullopt, idNumber(2), suppressed, slides));
    EXPECT_EQ(motions.selectedID(), idNumber(2));
    EXPECT_EQ(motions.group().size(), 2u); // the new card is in the group: kept
    EXPECT_FALSE(suppressed);
    EXPECT_EQ(slides, idNumber(2));
    // Selecting none empties the group and dispatches no media focus.
    EXPECT_FALSE(NoteCanvasReactions::selectionChanged(motions, idNumber(2), std::nullopt, suppressed, slides));
    EXPECT_TRUE(motions.group().empty());
    EXPECT_FALSE(slides);
    // The initial run: old and new equal.
    EXPECT_FALSE(NoteCanvasReactions::selectionChanged(motions, idNumber(1), idNumber(1), suppressed, slides));
}

TEST(NoteCanvasReactions, PerCardStateFollowsTheDisplayedCardsAndTheInlineCard)
{
    const auto kept = NoteCanvasReactions::keptCardIDs({idNumber(1)}, idNumber(5));
    std::map<QUuid, int> playRequests{{idNumber(1), 1}, {idNumber(2), 2}, {idNumber(5), 5}};
    std::set<QUuid> presented{idNumber(2), idNumber(5)};
    NoteCanvasReactions::retainCards(playRequests, kept);
    NoteCanvasReactions::retainCards(presented, kept);
    EXPECT_EQ(playRequests.size(), 2u);
    EXPECT_EQ(presented, std::set{idNumber(5)});
}

} // namespace
} // namespace vossel
