#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteConnection link(int from, int to, ConnectionKind kind, double score = 0.5, bool hidden = false,
                    const QString &reason = QString())
{
    return NoteConnection{idNumber(from), idNumber(to), kind, reason, score, hidden};
}

} // namespace

TEST_F(EditingTest, AfterChangeCountsTodayAndInvalidatesRelatedByKindOfChange)
{
    struct Case
    {
        const char *name;
        std::function<void(Note &)> change;
        bool today;
        bool related;
    };
    const std::vector<Case> cases = {
        {"pin", [](Note &n) { n.isPinned = true; }, false, false},
        {"colour", [](Note &n) { n.color = NoteColor::mint; }, false, false},
        {"position", [](Note &n) { n.canvasPosition = NoteCanvasPosition{1, 2}; }, false, false},
        {"tag order", [](Note &n) { std::reverse(n.tags.begin(), n.tags.end()); }, true, true},
        {"archived", [](Note &n) { n.archivedAt = Date{1'700'000'900}; }, true, false},
        {"checklist",
         [](Note &n) { n.checklist = std::vector<NoteChecklistItem>{{idNumber(50), 0, true}}; }, true, false},
        {"body", [](Note &n) { n.body = QStringLiteral("changed"); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Note previous = current(1);
        previous.tags = {QStringLiteral("a"), QStringLiteral("b")};
        model->suggestionNotesByID.insert_or_assign(previous.id, previous);
        model->relatedCache[idNumber(1)] = {};
        const auto today = model->boardPanelChanges.values.today;
        model->contentNotificationPending = false;
        Note next = previous;
        c.change(next);
        model->noteDidChange(next);
        EXPECT_EQ(model->boardPanelChanges.values.today != today, c.today);
        EXPECT_EQ(!model->relatedCache.contains(idNumber(1)), c.related);
        // Snapshot, window and owed change follow every time.
        EXPECT_EQ(model->suggestionNotesByID.at(idNumber(1)), next);
        EXPECT_EQ(model->stickyWindows->refreshed.back(), idNumber(1));
        EXPECT_TRUE(model->contentNotificationPending);
    }
}

TEST_F(EditingTest, AfterChangeOfAnUnknownMemoCountsEverywhereUnlessTodayShows)
{
    model->suggestionNotesByID.erase(idNumber(1));
    auto today = model->boardPanelChanges.values.today;
    model->noteDidChange(current(1));
    EXPECT_EQ(model->boardPanelChanges.values.today, today + 1);

    model->suggestionNotesByID.erase(idNumber(1));
    model->boardPanelChanges.visibleMode = BoardSidebarMode::today;
    today = model->boardPanelChanges.values.today;
    model->noteDidChange(current(1));
    EXPECT_EQ(model->boardPanelChanges.values.today, today);
}

TEST_F(EditingTest, AfterChangeInvalidatesTheEndsOfAIAndManualLinksOnly)
{
    model->setConnections({{idNumber(1),
                            {link(1, 2, ConnectionKind::manual), link(3, 1, ConnectionKind::ai),
                             link(1, 4, ConnectionKind::keyword)}}});
    for (int n : {1, 2, 3, 4})
        model->relatedCache[idNumber(n)] = {};
    Note changed = current(1);
    changed.body = QStringLiteral("new");
    model->noteDidChange(changed);
    EXPECT_FALSE(model->relatedCache.contains(idNumber(1)));
    EXPECT_FALSE(model->relatedCache.contains(idNumber(2)));
    EXPECT_FALSE(model->relatedCache.contains(idNumber(3)));
    EXPECT_TRUE(model->relatedCache.contains(idNumber(4)));
    EXPECT_EQ(model->relatedNoteGenerations.at(idNumber(2)), 1);
}

TEST_F(EditingTest, EndOfEditingTouchesOnlyASavedMemo)
{
    // An AI-made memo waits for its first touch.
    Note made = current(2);
    made.aiOrigin = NoteAIOrigin{};
    model->changeNotes([&](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == made.id)
                n = made;
        }
    });
    model->canvasInlineEditingNoteIDs.insert(made.id);
    edit(2, [](Note &n) { n.body = QStringLiteral("typed on the card"); }, true);
    EXPECT_TRUE(model->pendingRecentTouches.contains(made.id));

    // Still unsaved: the touch waits.
    model->noteScheduleDidChange(made.id);
    EXPECT_TRUE(model->pendingRecentTouches.contains(made.id));
    EXPECT_FALSE(model->recentMemoMarks.touched.contains(made.id));

    edit(2, [](Note &n) { n.body = QStringLiteral("typed again"); }, true);
    ASSERT_TRUE(model->saveNote(made.id)); // deferred: editing goes on
    EXPECT_TRUE(model->pendingRecentTouches.contains(made.id));
    model->canvasInlineEditingNoteIDs.erase(made.id);
    model->noteScheduleDidChange(made.id);
    EXPECT_FALSE(model->pendingRecentTouches.contains(made.id));
    EXPECT_EQ(model->recentMemoMarks.touched.at(made.id), clock->date());
    EXPECT_EQ(model->store->recentMemoMarks({}).touched.at(made.id), clock->date());
}

TEST_F(EditingTest, TouchKeepsTheFirstDate)
{
    Note made = current(3);
    made.aiOrigin = NoteAIOrigin{};
    model->changeNotes([&](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == made.id)
                n = made;
        }
    });
    const Date first = clock->date();
    model->touchRecentMemo(made.id, first);
    model->pendingRecentTouches.insert(made.id); // a pending touch skips the waiting test
    model->touchRecentMemo(made.id, first.addingSeconds(60));
    EXPECT_EQ(model->recentMemoMarks.touched.at(made.id), first);
    EXPECT_EQ(model->store->recentMemoMarks({}).touched.at(made.id), first);
    EXPECT_FALSE(model->pendingRecentTouches.contains(made.id));

    // A memo that does not wait for a touch is left alone.
    const auto revision = model->recentMemoMarksRevision;
    model->touchRecentMemo(idNumber(1), first);
    EXPECT_EQ(model->recentMemoMarksRevision, revision);
}
