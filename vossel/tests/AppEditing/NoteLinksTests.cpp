#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

// A goal canvas (goal 500, which exists), a canvas of a deleted goal (501), a life-history
// canvas (entry 600) and a diet canvas.
class NoteLinksTest : public EditingTest
{
public:
    void SetUp() override
    {
        EditingTest::SetUp();
        // The goal lists first: a change of them refreshes the canvases from the store.
        model->goals().goals = {GoalListItem{idNumber(500), QStringLiteral("goal"), QStringLiteral("active"), Date{}}};
        model->goals().timeline.lifeHistory.entries = {
            LifeHistoryEntryItem{idNumber(600), QStringLiteral("school"), Date{}}};
        MemoCanvas goal = canvasWith(201);
        goal.goalID = idNumber(500);
        MemoCanvas deleted = canvasWith(202);
        deleted.goalID = idNumber(501);
        MemoCanvas history = canvasWith(203);
        history.historyID = idNumber(600);
        std::vector<MemoCanvas> canvases = model->canvases();
        canvases.insert(canvases.end(), {goal, deleted, history, canvasWith(204)});
        model->canvases = canvases;
        neighbours->dietCanvas = idNumber(204);
        neighbours->dietGoal = idNumber(700);
        model->dietMemoController.emplace();
    }
    static MemoCanvas canvasWith(int n)
    {
        MemoCanvas canvas;
        canvas.id = idNumber(n);
        canvas.name = QStringLiteral("canvas %1").arg(n);
        canvas.createdAt = Date{1'700'000'000};
        return canvas;
    }
    Note newNote(int n, int canvas)
    {
        Note note = memo(n, idNumber(canvas), 1'700'000'100);
        note.updatedAt = Date{1'700'000'200};
        return note;
    }
};

} // namespace

TEST_F(NoteLinksTest, NewMemoOnAGoalCanvasGetsOneManualLink)
{
    model->syncNoteLinks(newNote(10, 201));
    model->syncNoteLinks(newNote(10, 201));
    const auto links = model->goals().links(idNumber(10));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front(), (GoalNoteLink{idNumber(10), idNumber(500), GoalLinkSource::manual, QString(), QString(),
                                           false, Date{1'700'000'100}, Date{1'700'000'200}}));

    model->syncNoteLinks(newNote(11, 202)); // its goal is gone
    EXPECT_TRUE(model->goals().links(idNumber(11)).empty());

    Note secure = newNote(12, 201);
    secure.secureCard = SecureCardEnvelope{};
    const auto revision = model->savedNotesRevision;
    model->syncNoteLinks(secure);
    EXPECT_TRUE(model->goals().links(idNumber(12)).empty());
    EXPECT_TRUE(model->suggestionNotesByID.contains(idNumber(12)));
    EXPECT_EQ(model->savedNotesRevision, revision + 1);
}

TEST_F(NoteLinksTest, NewMemoOnALifeHistoryCanvasJoinsTheEntry)
{
    model->syncNoteLinks(newNote(10, 203));
    EXPECT_TRUE(model->goals().timeline.lifeHistory.linkedNoteIDs(idNumber(600)).contains(idNumber(10)));
}

TEST_F(NoteLinksTest, SnapshotOfAMemoOutsideTheListGoesLast)
{
    model->syncNoteLinks(newNote(10, 201));
    EXPECT_EQ(model->suggestionNotes.back().id, idNumber(10));
    // A known memo is replaced in place.
    Note changed = current(1);
    changed.body = QStringLiteral("changed");
    const auto index = std::find_if(model->suggestionNotes.begin(), model->suggestionNotes.end(),
                                    [](const Note &n) { return n.id == idNumber(1); })
                       - model->suggestionNotes.begin();
    model->syncNoteLinks(changed);
    EXPECT_EQ(model->suggestionNotes[std::size_t(index)].body, QStringLiteral("changed"));
}

TEST_F(NoteLinksTest, DietLogRefreshesOnContentChangesOfItsMemos)
{
    Note meal = newNote(10, 204);
    model->syncNoteLinks(meal);
    struct Case
    {
        const char *name;
        std::function<void(Note &)> change;
        bool refreshesDiet;
        bool bumps;
    };
    const Case cases[] = {
        {"re-dated", [](Note &n) { n.createdAt = Date{1'700'100'000}; }, true, true},
        {"pinned", [](Note &n) { n.isPinned = true; }, true, false},
        {"own write of the diet log", [](Note &n) { n.body = QStringLiteral("rice"); }, false, false},
        {"moved off the diet canvas", [](Note &n) { n.canvasID = idNumber(201); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int revision = model->dietMemoController->revision;
        c.change(meal);
        model->syncNoteLinks(meal, c.refreshesDiet);
        EXPECT_EQ(model->dietMemoController->revision != revision, c.bumps);
    }
}
