#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteConnection link(int from, int to, ConnectionKind kind, double score, bool hidden = false)
{
    return NoteConnection{idNumber(from), idNumber(to), kind, QStringLiteral("r%1").arg(to), score, hidden};
}

std::vector<QUuid> idsOf(const std::vector<RelatedNote> &list)
{
    std::vector<QUuid> ids;
    for (const auto &r : list)
        ids.push_back(r.note.id);
    return ids;
}

// Memos 1 … 9 in the suggestion index; memo 1's links are set by each test.
class RelatedTest : public EditingTest
{
public:
    void SetUp() override
    {
        EditingTest::SetUp();
        for (int n = 4; n <= 9; ++n) {
            Note note = memo(n);
            model->suggestionNotes.push_back(note);
        }
        model->resetRelatedCaches();
    }
    void linkFirst(std::vector<NoteConnection> links)
    {
        std::map<QUuid, std::vector<NoteConnection>> all;
        all[idNumber(1)] = std::move(links);
        model->setConnections(std::move(all));
    }
};

} // namespace

TEST_F(RelatedTest, FallbackOrderAndFilters)
{
    model->connectionDismissals[idNumber(1)] = {AIConnectionDismissal{idNumber(1), idNumber(7), {}, {}}};
    linkFirst({
        link(1, 2, ConnectionKind::ai, 0.9),
        link(1, 3, ConnectionKind::manual, 0.2),
        link(4, 1, ConnectionKind::manual, 0.2),
        link(1, 5, ConnectionKind::ai, 3.0),               // score limited to 1
        link(1, 2, ConnectionKind::ai, 0.1),               // b listed once
        link(1, 6, ConnectionKind::ai, 0.8),
        link(6, 1, ConnectionKind::ai, 0.1, true),         // a hidden link hides the pair
        link(1, 7, ConnectionKind::ai, 0.7),               // dismissed
        link(1, 8, ConnectionKind::keyword, 0.99),         // keyword links never count
        link(1, 9, ConnectionKind::ai, std::nan("")),      // not a finite score
        link(1, 42, ConnectionKind::manual, 0.9),          // not in the index
    });
    const auto list = model->relatedNotes(idNumber(1), 100);
    EXPECT_EQ(idsOf(list), (std::vector<QUuid>{idNumber(3), idNumber(4), idNumber(5), idNumber(2)}));
    EXPECT_EQ(list[2].score, 1.0);
    EXPECT_EQ(list[3].score, 0.9);
    EXPECT_TRUE(model->relatedFallbackCache.contains(idNumber(1)));
}

TEST_F(RelatedTest, LimitsAndMemosWithoutLinks)
{
    EXPECT_TRUE(model->relatedNotes(idNumber(1), 0).empty());
    EXPECT_TRUE(model->relatedNotes(idNumber(42), 10).empty());
    EXPECT_FALSE(model->relatedCache.contains(idNumber(42)));
    EXPECT_TRUE(model->relatedNotes(idNumber(2), 10).empty());
    EXPECT_TRUE(model->relatedCache.contains(idNumber(2)));

    std::vector<NoteConnection> many;
    for (int n = 1000; n < 1150; ++n) {
        model->suggestionNotes.push_back(memo(n));
        many.push_back(link(1, n, ConnectionKind::manual, 0.5));
    }
    model->resetRelatedCaches();
    linkFirst(many);
    EXPECT_EQ(model->relatedNotes(idNumber(1), 300).size(), 100u);
    EXPECT_EQ(model->relatedNotes(idNumber(1), 12).size(), 12u);
}

TEST_F(RelatedTest, MatchedListReplacesTheFallback)
{
    linkFirst({link(1, 2, ConnectionKind::manual, 0.5)});
    const auto fallback = model->relatedNotes(idNumber(1), 100);
    settleWorker();
    EXPECT_TRUE(model->relatedCache.contains(idNumber(1)));
    EXPECT_FALSE(model->relatedFallbackCache.contains(idNumber(1)));
    EXPECT_EQ(model->relatedNotes(idNumber(1), 100), fallback);
    EXPECT_FALSE(model->relatedWorker);
}

TEST_F(RelatedTest, StaleMatchingsAreDropped)
{
    linkFirst({link(1, 2, ConnectionKind::manual, 0.5)});
    int matchings = 0;
    model->relatedMatcher = [&matchings](const Note &, const std::vector<Note> &among, const std::vector<NoteConnection> &,
                                         const std::vector<AIConnectionDismissal> &, int) {
        ++matchings;
        std::vector<RelatedNote> list;
        for (const Note &n : among)
            list.emplace_back(n, QStringLiteral("matched"), 0.4, ConnectionKind::manual);
        return list;
    };
    // Invalidated while matched: matched again, then stored.
    model->relatedNotes(idNumber(1), 100);
    processEvents(); // the worker takes the memo
    model->invalidateRelated({idNumber(1)});
    settleWorker();
    EXPECT_EQ(matchings, 2);
    ASSERT_TRUE(model->relatedCache.contains(idNumber(1)));
    EXPECT_EQ(model->relatedCache.at(idNumber(1)).front().reason, QStringLiteral("matched"));

    // Reset while matched: dropped without a new matching.
    model->invalidateRelated({idNumber(1)});
    model->relatedNotes(idNumber(1), 100);
    processEvents();
    model->resetRelatedCaches();
    settleWorker();
    EXPECT_EQ(matchings, 3);
    EXPECT_FALSE(model->relatedCache.contains(idNumber(1)));
}
