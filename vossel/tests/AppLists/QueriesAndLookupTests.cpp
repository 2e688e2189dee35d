#include "vossel/tests/AppLists/ListsFixture.h"

#include "vossel/App/AppModelValues.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

MemoCanvas goalCanvas(int n, const QUuid &goalID, bool hidden = false)
{
    MemoCanvas canvas = canvasNumbered(n);
    canvas.goalID = goalID;
    if (hidden)
        canvas.hiddenAt = Date{1};
    return canvas;
}

std::vector<QUuid> canvasIDs(const std::vector<MemoCanvas> &canvases)
{
    std::vector<QUuid> ids;
    for (const auto &c : canvases)
        ids.push_back(c.id);
    return ids;
}

const QUuid readingGoal = idNumber(500);
const QUuid weightGoalID = idNumber(501);
const QUuid plainGoal = idNumber(502);
const QUuid canvaslessGoal = idNumber(503);

} // namespace

class CanvasQueriesTest : public ListsTest
{
public:
    void SetUp() override
    {
        ListsTest::SetUp();
        book = memo(10);
        setLibrary({book});
        model->goals().goals = {
            GoalListItem{readingGoal, QStringLiteral("read"), QStringLiteral("active"), Date{1}, QStringLiteral("reading")},
            GoalListItem{weightGoalID, QStringLiteral("weight"), QStringLiteral("active"), Date{1}, QStringLiteral("weight")},
            GoalListItem{plainGoal, QStringLiteral("plain"), QStringLiteral("active"), Date{1}, std::nullopt},
        };
        // After the goals: a change of the goals reloads the canvases from the store.
        setCanvases({canvasNumbered(1), goalCanvas(2, readingGoal), goalCanvas(3, weightGoalID),
                     goalCanvas(4, plainGoal), goalCanvas(5, readingGoal, true)});
    }

    void setBookArchived(bool archived)
    {
        book.archivedAt = archived ? std::optional(Date{7}) : std::nullopt;
        setLibrary({book});
    }

    Note book;
};

TEST_F(CanvasQueriesTest, ReadingGoalCanvasLeavesTheTabsWhileItsBookIsLive)
{
    const std::vector<QUuid> all{idNumber(101), idNumber(102), idNumber(103), idNumber(104)};
    EXPECT_EQ(canvasIDs(model->tabCanvases()), all);

    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{{book.id, readingGoal}};
    EXPECT_EQ(model->readingGoalCanvasIDs(), (std::set<QUuid>{idNumber(102), idNumber(105)}));
    EXPECT_EQ(canvasIDs(model->tabCanvases()), (std::vector<QUuid>{idNumber(101), idNumber(103), idNumber(104)}));

    setBookArchived(true);
    EXPECT_TRUE(model->readingGoalCanvasIDs().empty());
    EXPECT_EQ(canvasIDs(model->tabCanvases()), all);

    setBookArchived(false);
    EXPECT_EQ(canvasIDs(model->tabCanvases()), (std::vector<QUuid>{idNumber(101), idNumber(103), idNumber(104)}));
}

TEST_F(CanvasQueriesTest, BookOfAGoalWithoutCanvasChangesNothing)
{
    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{{book.id, canvaslessGoal}};
    EXPECT_TRUE(model->readingGoalCanvasIDs().empty());
    EXPECT_EQ(model->tabCanvases().size(), 4u);
    EXPECT_EQ(canvasIDs(model->sidebarArchivedCanvases()), std::vector<QUuid>{idNumber(105)});
}

TEST_F(CanvasQueriesTest, ArchiveListLeavesOutShelvedGoalsWhateverTheBook)
{
    EXPECT_EQ(canvasIDs(model->sidebarArchivedCanvases()), std::vector<QUuid>{idNumber(105)});
    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{{book.id, readingGoal}};
    setBookArchived(true);
    EXPECT_TRUE(model->sidebarArchivedCanvases().empty());
    // A missing book memo does not bring the canvas back either.
    setLibrary({});
    EXPECT_TRUE(model->sidebarArchivedCanvases().empty());
}

TEST_F(CanvasQueriesTest, WeightGoalOfACanvas)
{
    struct Case
    {
        const char *name;
        QUuid canvas;
        std::optional<QUuid> expected;
    };
    const Case cases[] = {
        {"weight goal", idNumber(103), weightGoalID},
        {"reading goal", idNumber(102), std::nullopt},
        {"goal without template", idNumber(104), std::nullopt},
        {"canvas without goal", idNumber(101), std::nullopt},
        {"unknown canvas", idNumber(999), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto goal = model->weightGoal(c.canvas);
        EXPECT_EQ(goal ? std::optional(goal->id) : std::nullopt, c.expected) << c.name;
    }
}

TEST_F(CanvasQueriesTest, SuggestionSortFollowsTheDestination)
{
    Note pinnedEarly = memo(1);
    pinnedEarly.isPinned = true;
    pinnedEarly.archivedAt = Date{10};
    Note archivedLate = memo(2);
    archivedLate.archivedAt = Date{20};
    std::vector<Note> notes{pinnedEarly, archivedLate};

    model->sortSuggestionNotes(notes);
    EXPECT_EQ(idsOf(notes), (std::vector<QUuid>{idNumber(1), idNumber(2)}));
    model->libraryDestination = LibraryDestination::archive;
    model->sortSuggestionNotes(notes);
    EXPECT_EQ(idsOf(notes), (std::vector<QUuid>{idNumber(2), idNumber(1)}));
    EXPECT_TRUE(model->suggestionOrder(archivedLate, pinnedEarly));
}

TEST(NormalizedTags, CleanedAndSorted)
{
    struct Case
    {
        const char *name;
        std::vector<QString> tags;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"case and number sign give one tag, the first spelling",
         {QStringLiteral("Work"), QStringLiteral("#work"), QStringLiteral("WORK")},
         {QStringLiteral("Work")}},
        {"numbers by value", {QStringLiteral("tag10"), QStringLiteral("Tag2")}, {QStringLiteral("Tag2"), QStringLiteral("tag10")}},
        {"empty and overlong tags are left out", {QStringLiteral("  "), QString(41, u'x'), QStringLiteral("ok")},
         {QStringLiteral("ok")}},
        {"no tags", {}, {}},
    };
    for (const auto &c : cases) {
        Note n = memo(1);
        n.tags = c.tags;
        EXPECT_EQ(normalizedTags(n), c.expected) << c.name;
    }
}

using MemoLookupTest = ListsTest;

TEST_F(MemoLookupTest, EmptyListFindsNothingAndKeepsTheIndexEmpty)
{
    EXPECT_FALSE(model->note(idNumber(1)).has_value());
    EXPECT_TRUE(model->noteIndexByID.empty());
}

TEST_F(MemoLookupTest, MissingIDDoesNotRebuildTheIndex)
{
    setLibrary({memo(1), memo(2)});
    ASSERT_TRUE(model->note(idNumber(2)).has_value());
    model->noteIndexByID[idNumber(7)] = 0; // a stale hint must not be trusted
    const auto index = model->noteIndexByID;
    EXPECT_FALSE(model->note(idNumber(9)).has_value());
    EXPECT_FALSE(model->note(idNumber(7)).has_value());
    EXPECT_EQ(model->noteIndexByID, index);
}

TEST_F(MemoLookupTest, StaleIndexHealsItself)
{
    setLibrary({memo(1), memo(2), memo(3)});
    ASSERT_EQ(model->note(idNumber(3))->id, idNumber(3));
    EXPECT_EQ(model->noteIndexByID.at(idNumber(3)), 2);

    // Memos inserted at the front: the old position holds another memo.
    setLibrary({memo(4), memo(5), memo(1), memo(2), memo(3)});
    EXPECT_EQ(model->note(idNumber(3))->id, idNumber(3));
    EXPECT_EQ(model->noteIndexByID.at(idNumber(3)), 4);
    EXPECT_EQ(model->noteIndexByID.size(), 5u);

    // Memos removed from the end: the stored position lies beyond the list.
    setLibrary({memo(3)});
    EXPECT_EQ(model->note(idNumber(3))->id, idNumber(3));
    EXPECT_EQ(model->noteIndexByID.at(idNumber(3)), 0);
    EXPECT_FALSE(model->note(idNumber(5)).has_value());
}

TEST_F(MemoLookupTest, RepeatedIDGivesTheFirstMemo)
{
    Note later = memo(1);
    later.title = QStringLiteral("second copy");
    setLibrary({memo(2), memo(1), later});
    EXPECT_EQ(model->note(idNumber(1))->title, QStringLiteral("memo 1"));
    EXPECT_EQ(model->noteIndexByID.at(idNumber(1)), 1);
}

TEST_F(MemoLookupTest, KnownVideo)
{
    setLibrary({memo(1), memo(2)});
    model->setKnownVideos({{idNumber(2), *YouTubeVideo::parse(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ")}});
    EXPECT_FALSE(model->knownVideo(idNumber(1)).has_value());
    ASSERT_TRUE(model->knownVideo(idNumber(2)).has_value());
    EXPECT_EQ(model->knownVideo(idNumber(2))->id(), QStringLiteral("dQw4w9WgXcQ"));
}

TEST(SmallValues, RequestsWithFreshIDsDiffer)
{
    const QUuid canvas = idNumber(1);
    const auto step = CanvasTabStepRequest::make(canvas);
    const auto again = CanvasTabStepRequest::make(canvas);
    EXPECT_EQ(step.canvasID, again.canvasID);
    EXPECT_NE(step, again);
    EXPECT_EQ(step, step);
    EXPECT_NE(NoteMergeRequest::make(canvas), NoteMergeRequest::make(canvas));
}

TEST_F(ListsTest, PublishingATabStepForTheSameCanvasReachesTheTabStrip)
{
    int seen = 0;
    Cancellable watch = model->canvasTabStepRequest.subscribe(
        Publishers::droppingFirst<std::optional<CanvasTabStepRequest>>(
            Publishers::removingDuplicates<std::optional<CanvasTabStepRequest>>(
                [&](const std::optional<CanvasTabStepRequest> &) { ++seen; })));
    model->canvasTabStepRequest = CanvasTabStepRequest::make(idNumber(101));
    model->canvasTabStepRequest = CanvasTabStepRequest::make(idNumber(101));
    EXPECT_EQ(seen, 2);
}

TEST(SmallValues, IdleThinkingBaselineCases)
{
    using Baseline = AppModel::IdleThinkingBaseline;
    const Baseline counts = Baseline::counts({1, 2});
    const Baseline note = Baseline::note(memo(1));
    ASSERT_NE(counts.countsValue(), nullptr);
    EXPECT_EQ(*counts.countsValue(), (std::vector<quint32>{1, 2}));
    EXPECT_EQ(counts.noteValue(), nullptr);
    EXPECT_EQ(note.noteValue()->id, idNumber(1));
    EXPECT_NE(counts, note);
}
