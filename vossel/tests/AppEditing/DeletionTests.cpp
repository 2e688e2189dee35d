#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

MemoCanvas retired(int n)
{
    MemoCanvas canvas;
    canvas.id = idNumber(n);
    canvas.name = QStringLiteral("retired %1").arg(n);
    canvas.deletedAt = Date{1};
    return canvas;
}

} // namespace

TEST_F(EditingTest, DeletionEmptiesEveryStructure)
{
    const QUuid id = idNumber(1);
    // Fill what a memo in use leaves around.
    edit(1, [](Note &n) { n.body = QStringLiteral("https://youtu.be/9bZkp7q19f0 pending"); }, true);
    model->applyContentSnapshot(YouTubeVideo::first(QStringLiteral("https://youtu.be/9bZkp7q19f0")), id);
    model->saveErrors[id] = QStringLiteral("x");
    model->storageWaitIDs.insert(id);
    model->storageRetryCounts[id] = 3;
    model->analysisErrors[id] = QStringLiteral("x");
    model->pendingCalendarExportNoteIDs.insert(id);
    model->pendingDietAuthoring.insert(id);
    model->canvasInlineEditingNoteIDs.insert(id);
    model->activeNoteWindows.insert(id);
    model->analysisQueue = {id, idNumber(2), id};
    model->chatQueue = {id};
    auto reply = std::make_shared<CanvasAIReplyController>();
    model->canvasAIReplyStates[id] = reply;
    model->perspectiveStates[id] = std::make_shared<NotePerspectiveController>();
    model->goals().storedLinks = {GoalNoteLink{id, idNumber(500), GoalLinkSource::manual, {}, {}, false, {}, {}},
                                  GoalNoteLink{idNumber(2), idNumber(500), GoalLinkSource::manual, {}, {}, false, {}, {}}};
    model->canvasSelection.select(id);
    std::vector<QUuid> emptied;
    model->savedCalendarEventsDidChange = [&](const QUuid &note, const std::vector<NoteScheduleEvent> &events) {
        if (events.empty())
            emptied.push_back(note);
    };

    const auto revision = model->revisions[id];
    ASSERT_TRUE(model->deleteNote(id));
    EXPECT_FALSE(model->note(id));
    EXPECT_FALSE(stored(1));
    EXPECT_FALSE(model->dirtyIDs.contains(id));
    EXPECT_FALSE(model->saveTasks.contains(id));
    EXPECT_FALSE(model->saveErrors.contains(id));
    EXPECT_FALSE(model->storageWaitIDs.contains(id));
    EXPECT_FALSE(model->storageRetryCounts.contains(id));
    EXPECT_FALSE(model->analysisErrors.contains(id));
    EXPECT_FALSE(model->lastInput.contains(id));
    EXPECT_FALSE(model->pendingPresentationNoteIDs.contains(id));
    EXPECT_FALSE(model->pendingCalendarExportNoteIDs.contains(id));
    EXPECT_FALSE(model->pendingDietAuthoring.contains(id));
    EXPECT_FALSE(model->canvasInlineEditingNoteIDs.contains(id));
    EXPECT_FALSE(model->activeNoteWindows.contains(id));
    EXPECT_FALSE(model->contentTasks.contains(id));
    EXPECT_FALSE(model->contentGenerations.contains(id));
    EXPECT_FALSE(model->pendingContent.contains(id));
    EXPECT_FALSE(model->knownVideos().contains(id));
    EXPECT_FALSE(model->perspectiveStates.contains(id));
    EXPECT_FALSE(model->canvasAIReplyStates.contains(id));
    EXPECT_EQ(reply->cancellations, 1);
    EXPECT_EQ(model->analysisQueue, std::vector<QUuid>{idNumber(2)});
    EXPECT_TRUE(model->chatQueue.empty());
    EXPECT_EQ(model->revisions.at(id), revision + 1);
    EXPECT_EQ(model->goals().storedLinks.size(), 1u);
    EXPECT_FALSE(model->canvasSelection.id().has_value());
    EXPECT_EQ(model->stickyWindows->closed, std::vector<QUuid>{id});
    EXPECT_EQ(emptied, std::vector<QUuid>{id});
    EXPECT_EQ(neighbours->stoppedPlayback, std::vector<QUuid>{id});
    EXPECT_FALSE(model->suggestionNotesByID.contains(id));

    // Nothing is left for the pending tasks to do, and a second deletion is refused.
    clock->advance(10);
    settleWorker();
    EXPECT_FALSE(model->deleteNote(id));
}

TEST_F(EditingTest, RefusedDeletionKeepsTheMemo)
{
    WriteLockHolder lock(databasePath());
    EXPECT_FALSE(model->deleteNote(idNumber(1)));
    EXPECT_TRUE(model->actionError()->startsWith(AppModelDeletion::deleteFailureLead));
    EXPECT_TRUE(model->note(idNumber(1)));
    EXPECT_EQ(neighbours->stoppedPlayback, std::vector<QUuid>{idNumber(1)});

    model->actionError = std::nullopt;
    EXPECT_FALSE(model->deleteNote(idNumber(42)));
    EXPECT_FALSE(model->actionError());
}

TEST_F(EditingTest, DeletingTheLastMemoOfARetiredCanvasPrunesIt)
{
    // Memo 2 and 3 move onto retired canvases 301 and 303 in memory; 302 is named by none.
    model->changeNotes([](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == idNumber(2))
                n.canvasID = idNumber(301);
            if (n.id == idNumber(3))
                n.canvasID = idNumber(303);
        }
    });
    model->retiredCanvases = {retired(301), retired(302), retired(303)};
    ASSERT_TRUE(model->deleteNote(idNumber(2)));
    ASSERT_EQ(model->retiredCanvases().size(), 1u);
    EXPECT_EQ(model->retiredCanvases().front().id, idNumber(303));
}

TEST_F(EditingTest, DeletionPassesTheOrderWithoutTheMemosTodos)
{
    const QString box = QString(QChar(NoteChecklist::openBox));
    edit(1, [&](Note &n) {
        n.body = box + QStringLiteral(" a");
        n.checklist = std::vector<NoteChecklistItem>{{idNumber(11), 0, false}};
    }, false, false);
    edit(2, [&](Note &n) {
        n.body = box + QStringLiteral(" b");
        n.checklist = std::vector<NoteChecklistItem>{{idNumber(21), 0, false}};
    }, false, false);
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    ASSERT_TRUE(model->saveNote(idNumber(2)));
    ASSERT_EQ(model->todoProjection.order.size(), 2u);
    ASSERT_TRUE(model->deleteNote(idNumber(1)));
    EXPECT_EQ(model->store->todoOrder(), std::vector<QUuid>{idNumber(21)});
    EXPECT_EQ(model->allPendingTodos().size(), 1u);
}

TEST_F(EditingTest, DeletionInsideABatchPublishesOnceAtTheClose)
{
    // Published properties announce themselves at once; the batched notices wait.
    int inside = 0;
    {
        AppModelFeature::ContentBatch batch(*model);
        ASSERT_TRUE(model->deleteNote(idNumber(3)));
        inside = notices;
        EXPECT_TRUE(model->contentNotificationPending);
    }
    EXPECT_EQ(notices, inside + 1);
    EXPECT_FALSE(model->contentNotificationPending);
}
