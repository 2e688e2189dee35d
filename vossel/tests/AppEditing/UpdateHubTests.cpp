#include "vossel/tests/AppEditing/EditingFixture.h"

#include "VosselCore/Note/NoteTagRules.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

struct HubCase
{
    const char *name;
    bool typing;
    std::function<void(Note &)> change;
    bool changesDate;
    bool dirty;
    int notices;
    bool presentationHeldBack;
    bool windowRefreshed;
};

} // namespace

TEST_F(EditingTest, HubFollowUpsDependOnTheKindOfChange)
{
    const std::vector<HubCase> cases = {
        {"same value", false, [](Note &n) { n.title = QStringLiteral("memo 1"); }, false, false, 0, false, false},
        {"position", false, [](Note &n) { n.canvasPosition = NoteCanvasPosition{40, 50}; }, false, true, 2, false, true},
        {"colour", false, [](Note &n) { n.color = NoteColor::sky; }, false, true, 2, false, true},
        {"pin", false, [](Note &n) { n.isPinned = true; }, false, true, 2, false, true},
        {"tags", false, [](Note &n) { n.tags = {QStringLiteral("여행")}; }, false, true, 2, false, true},
        {"body", false, [](Note &n) { n.body = QStringLiteral("new body"); }, true, true, 1, false, true},
        // An open memo window follows typing elsewhere; its own typing is an echo it ignores.
        {"body typed", true, [](Note &n) { n.body = QStringLiteral("typed"); }, true, true, 0, true, true},
        {"title typed with colour", true,
         [](Note &n) {
             n.title = QStringLiteral("typed");
             n.color = NoteColor::sage;
         },
         true, true, 1, true, true},
    };
    for (const HubCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Note before = current(1);
        const auto revision = model->browserNotesRevision;
        notices = 0;
        edit(1, c.change, c.typing);
        const Note after = current(1);
        EXPECT_EQ(after.updatedAt != before.updatedAt, c.changesDate);
        if (c.changesDate) {
            EXPECT_EQ(after.updatedAt, clock->date());
        }
        EXPECT_EQ(model->dirtyIDs.contains(idNumber(1)), c.dirty);
        EXPECT_EQ(model->saveTasks.contains(idNumber(1)), c.dirty);
        EXPECT_EQ(model->browserNotesRevision != revision, c.dirty);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(model->pendingPresentationNoteIDs.contains(idNumber(1)), c.presentationHeldBack);
        EXPECT_EQ(model->pendingBoardSync.contains(idNumber(1)), c.presentationHeldBack);
        const auto &refreshed = model->stickyWindows->refreshed;
        EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), idNumber(1)) > 0, c.windowRefreshed);
    }
}

TEST_F(EditingTest, UnknownMemoChangesNothing)
{
    const auto revision = model->browserNotesRevision;
    edit(99, [](Note &n) { n.body = QStringLiteral("x"); });
    EXPECT_EQ(model->browserNotesRevision, revision);
    EXPECT_TRUE(model->dirtyIDs.empty());
    EXPECT_TRUE(model->saveTasks.empty());
    EXPECT_EQ(notices, 0);
}

TEST_F(EditingTest, ThreeQuickEditsGiveOneSaveThreeSecondsAfterTheLast)
{
    for (int i = 0; i < 3; ++i) {
        edit(1, [i](Note &n) { n.body = QStringLiteral("draft %1").arg(i); }, true);
        clock->advance(1);
    }
    EXPECT_EQ(stored(1)->body, QStringLiteral("body 1"));
    clock->advance(1.9);
    EXPECT_TRUE(model->dirtyIDs.contains(idNumber(1)));
    EXPECT_EQ(stored(1)->body, QStringLiteral("body 1"));
    clock->advance(0.1);
    EXPECT_FALSE(model->dirtyIDs.contains(idNumber(1)));
    EXPECT_EQ(stored(1)->body, QStringLiteral("draft 2"));
    EXPECT_TRUE(model->saveTasks.empty());
}

TEST_F(EditingTest, TextChangeResetsTheMemosAIState)
{
    auto perspective = std::make_shared<NotePerspectiveController>();
    auto reply = std::make_shared<CanvasAIReplyController>();
    model->perspectiveStates[idNumber(1)] = perspective;
    model->canvasAIReplyStates[idNumber(1)] = reply;
    model->analysisErrors[idNumber(1)] = QStringLiteral("failed");
    const auto revision = model->noteRevision(idNumber(1));

    edit(1, [](Note &n) { n.color = NoteColor::sky; });
    EXPECT_TRUE(perspective->changes.empty());
    EXPECT_EQ(model->noteRevision(idNumber(1)), revision);

    edit(1, [](Note &n) { n.body = QStringLiteral("changed"); });
    EXPECT_EQ(perspective->changes, std::vector<bool>{false});
    EXPECT_EQ(reply->cancellations, 1);
    EXPECT_EQ(model->noteRevision(idNumber(1)), revision + 1);
    EXPECT_FALSE(model->analysisErrors.contains(idNumber(1)));
    EXPECT_EQ(model->goalProposals().readCancellations, 1);
    EXPECT_EQ(model->aiInbox().removedItemNotes, std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(neighbours->climberAuthoringEdits, std::vector<QUuid>{idNumber(1)});
}

TEST_F(EditingTest, ColourAndPinReachTheSuggestionAndRelatedCopies)
{
    model->relatedCache[idNumber(2)] = {RelatedNote(current(1), QString(), 0.5, ConnectionKind::manual)};
    model->relatedFallbackCache[idNumber(3)] = {};
    edit(1, [](Note &n) {
        n.color = NoteColor::rose;
        n.isPinned = true;
    });
    EXPECT_EQ(model->suggestionNotesByID.at(idNumber(1)).color, NoteColor::rose);
    EXPECT_TRUE(model->suggestionNotesByID.at(idNumber(1)).isPinned);
    EXPECT_EQ(model->relatedCache.at(idNumber(2)).front().note.color, NoteColor::rose);
    EXPECT_TRUE(model->relatedCache.at(idNumber(2)).front().note.isPinned);
    EXPECT_TRUE(model->relatedFallbackCache.empty());
}

TEST_F(EditingTest, ChecklistItemsFollowTheirLinesUnlessTheChangeSetThem)
{
    const QString body = QString(QChar(NoteChecklist::openBox)) + QStringLiteral(" milk");
    edit(1, [&](Note &n) {
        n.body = body;
        n.checklist = std::vector<NoteChecklistItem>{{idNumber(11), 0, false}};
    }, false, false);

    edit(1, [&](Note &n) { n.body = QStringLiteral("shop\n") + body; });
    ASSERT_TRUE(current(1).checklist);
    EXPECT_EQ(current(1).checklist->front().id, idNumber(11));
    EXPECT_EQ(current(1).checklist->front().offset, 5);

    // The change sets the checklist itself: kept as given.
    edit(1, [&](Note &n) {
        n.body = QStringLiteral("shop!\n") + body;
        n.checklist = std::vector<NoteChecklistItem>{{idNumber(12), 6, false}};
    });
    EXPECT_EQ(current(1).checklist->front().id, idNumber(12));
}

TEST_F(EditingTest, NewlyOpenedItemAsksTheTodoListOnlyWhenItShows)
{
    struct Case
    {
        bool visible;
        BoardSidebarMode mode;
        bool typing;
        bool asks;
    };
    const Case cases[] = {
        {true, BoardSidebarMode::todos, false, true},
        {false, BoardSidebarMode::todos, false, false},
        {true, BoardSidebarMode::calendar, false, false},
        {true, BoardSidebarMode::today, false, false},
        {true, BoardSidebarMode::todos, true, false},
    };
    const QString box = QString(QChar(NoteChecklist::openBox));
    const QString ticked = QString(QChar(NoteChecklist::tickedBox));
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        edit(2, [&](Note &n) {
            n.body = ticked + QStringLiteral(" done");
            n.checklist = std::vector<NoteChecklistItem>{{idNumber(21), 0, true}};
        }, false, false);
        model->calendarVisible = c.visible;
        model->boardSidebarMode = c.mode;
        model->todoCanvasSelectionRequest = std::nullopt;
        // Unticking an item counts as newly opened.
        edit(2, [&](Note &n) {
            n.body = box + QStringLiteral(" done");
            n.checklist = std::vector<NoteChecklistItem>{{idNumber(21), 0, false}};
        }, c.typing, false);
        const auto &request = model->todoCanvasSelectionRequest();
        EXPECT_EQ(request.has_value(), c.asks);
        if (request) {
            EXPECT_EQ(request->noteID, idNumber(2));
            EXPECT_EQ(request->itemID, idNumber(21));
        }
    }
}

TEST_F(EditingTest, BlankedMemoLosesItsAITagsAndTheCatalogFollows)
{
    edit(1, [](Note &n) {
        NoteTagRules::applyAI({QStringLiteral("ai-tag")}, {}, {}, n);
        NoteTagRules::applyClimber({QStringLiteral("climb")}, n);
    });
    ASSERT_FALSE(current(1).tags.empty());
    Note expected = current(1);
    expected.title.clear();
    expected.body = QStringLiteral(" \n\t");
    NoteTagRules::applyAI({}, {}, {}, expected);
    NoteTagRules::applyClimber({}, expected);
    edit(1, [](Note &n) {
        n.title.clear();
        n.body = QStringLiteral(" \n\t");
    });
    EXPECT_EQ(current(1).tags, expected.tags);
    EXPECT_EQ(current(1).tagPolicy, expected.tagPolicy);
}

TEST_F(EditingTest, SecureCardsTakeTheirOwnPath)
{
    edit(1, [](Note &n) {
        n.secureCard = SecureCardEnvelope{};
        n.body = QStringLiteral("ignored");
    });
    EXPECT_EQ(neighbours->secureCardSaves, std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(current(1).body, QStringLiteral("body 1"));
    EXPECT_TRUE(model->dirtyIDs.empty());
}
