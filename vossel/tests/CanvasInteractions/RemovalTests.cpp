#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

namespace vossel {
namespace {

using namespace testing;

class RemovalTest : public CanvasInteractionsTest
{
public:
    const QSizeF board{3600, 2400};
    std::vector<QUuid> ids(std::initializer_list<int> numbers) const
    {
        std::vector<QUuid> out;
        for (int n : numbers)
            out.push_back(id(n));
        return out;
    }
    void makeAIReply(int n)
    {
        model->changeNotes([this, n](std::vector<Note> &notes) {
            for (Note &note : notes)
                if (note.id == id(n))
                    note.aiOrigin = NoteAIOrigin{};
        });
    }
};

TEST_F(RemovalTest, LinkedMemosStayOnTheCanvasAndFollowShownLinks)
{
    // 1–2, 1–5, 2–3 shown; 3–4 hidden; 2–7 reaches another canvas; 5–8 an archived memo.
    link({{1, 2}, {1, 5}, {2, 3}, {3, 4}, {2, 7}, {5, 8}}, {{3, 4}});
    EXPECT_EQ(model->linkedNotes(id(1)), ids({2, 5}));
    EXPECT_EQ(model->connectedNotes(id(1)), ids({2, 5, 3})) << "depth first, in order of discovery";
    EXPECT_EQ(model->linkedNotes(id(4)), std::vector<QUuid>{});
    EXPECT_EQ(model->connectedNotes(id(999)), std::vector<QUuid>{});
}

TEST_F(RemovalTest, CardsSelectedTogetherAreDeletedTogetherAfterOneQuestion)
{
    link({{1, 4}});
    canvas->selectCard(id(1), false, false, 1);
    canvas->selectCard(id(2), false, true, 2);
    canvas->requestDeletion(id(1), {}, board);
    ASSERT_EQ(recorder.sheets.size(), 1u);
    const auto &sheet = recorder.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("선택한 메모 2개를 삭제할까요?"));
    EXPECT_EQ(sheet.message, QStringLiteral("휴지통으로 옮겨지고 30일 뒤 완전히 지워져요. 연결된 다른 메모는 남아요."));
    ASSERT_EQ(sheet.choices.size(), 1u);
    EXPECT_EQ(sheet.choices[0].title, QStringLiteral("2개 삭제"));
    EXPECT_TRUE(sheet.choices[0].isDestructive);
    EXPECT_TRUE(recorder.trashed.empty()) << "nothing goes before the answer";
    sheet.choices[0].action();
    EXPECT_EQ(recorder.trashed, ids({2, 1})) << "in the canvas's memo order, newest first";
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>(2, NoteDisappearKind::trash));
    EXPECT_EQ(recorder.puffs.size(), 2u);
    EXPECT_TRUE(canvas->cardMotions.group().empty());
    EXPECT_TRUE(model->note(id(4)) && !model->note(id(4))->archivedAt) << "the linked memo stays";
}

TEST_F(RemovalTest, AIRepliesGoAtOnceEvenWithLinks)
{
    makeAIReply(3);
    link({{3, 4}});
    canvas->requestDeletion(id(3), {}, board);
    EXPECT_TRUE(recorder.sheets.empty());
    EXPECT_TRUE(recorder.popovers.empty());
    EXPECT_EQ(recorder.trashed, ids({3}));
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::trash});
}

TEST_F(RemovalTest, LinkedMemosAreAskedAboutAndGoBeforeTheMemo)
{
    link({{1, 2}, {2, 3}, {3, 4}});
    canvas->requestDeletion(id(1), {}, board);
    ASSERT_EQ(recorder.sheets.size(), 1u);
    const auto sheet = recorder.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("이 메모를 삭제할까요?"));
    EXPECT_EQ(sheet.titles(), (std::vector<QString>{QStringLiteral("이 메모만 삭제"),
                                                    QStringLiteral("직접 연결된 1개도 같이 삭제"),
                                                    QStringLiteral("묶음 전체 3개도 같이 삭제")}));
    for (const CanvasChoice &choice : sheet.choices)
        EXPECT_TRUE(choice.isDestructive);
    sheet.choices[2].action();
    EXPECT_EQ(recorder.trashed, ids({2, 3, 4, 1}));
    EXPECT_EQ(recorder.sounds.size(), 1u) << "only the memo itself makes a sound";
    EXPECT_EQ(recorder.puffs.size(), 1u);
}

TEST_F(RemovalTest, AMemoWithoutLinksIsConfirmedAtItsDeleteButton)
{
    canvas->requestDeletion(id(2), {}, board);
    ASSERT_EQ(recorder.popovers.size(), 1u);
    const QRectF frame = canvas->cardFrame(current(2));
    EXPECT_EQ(recorder.popovers[0].anchor, QRectF(frame.right() - 24, frame.top() + 6, 16, 16));
    canvas->requestDeletion(id(3), {}, board);
    EXPECT_EQ(recorder.popoversClosed, 2) << "each request closes the popover shown before";
    recorder.popovers[1].onDelete();
    EXPECT_EQ(recorder.trashed, ids({3}));
    // While a card is dragged, or without a store, nothing is asked.
    canvas->cardState.dragSession.current = CanvasCardDrag{id(1)};
    canvas->requestDeletion(id(2), {}, board);
    EXPECT_EQ(recorder.popovers.size(), 2u);
}

TEST_F(RemovalTest, AFailedMoveToTheTrashMakesNoSoundOrPuff)
{
    model->canvasServices.moveNotesToTrashFolder = [](const std::vector<QUuid> &, Date) { return false; };
    recorder.windows = {id(2)};
    canvas->deleteNote(id(2), canvas->cardFrame(current(2)));
    EXPECT_TRUE(recorder.sounds.empty());
    EXPECT_TRUE(recorder.puffs.empty());
    EXPECT_TRUE(recorder.windows.contains(id(2)));
}

TEST_F(RemovalTest, DeleteAllAsksWithTheCanvasNameAndShelvedCount)
{
    model->shelfByNote[id(1)] = idNumber(500);
    model->shelfByNote[id(2)] = idNumber(500);
    canvas->requestDeleteAll(MemoCanvas::defaultID());
    ASSERT_TRUE(canvas->deletionCandidate);
    const auto all = std::get<NoteCanvasView::PendingDeletion::AllCase>(canvas->deletionCandidate->value);
    EXPECT_EQ(all.noteIDs, ids({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(all.bookCount, 2);
    canvas->deletionCandidate.reset();
    canvas->requestDeleteAll(idNumber(777));
    EXPECT_FALSE(canvas->deletionCandidate) << "a canvas without memos asks nothing";

    // A memo moved away after the question stays.
    ASSERT_TRUE(model->moveNotesToCanvas(id(6), other, false, std::nullopt, true, std::nullopt));
    canvas->deleteAll(all.noteIDs, MemoCanvas::defaultID());
    EXPECT_EQ(recorder.trashed, ids({5, 4, 3, 2, 1}));
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::trash});
}

TEST_F(RemovalTest, DeleteAllWaitsForAnUnsavedInlineEdit)
{
    canvas->openCard(id(1));
    edit(1, [](Note &note) { note.body = QStringLiteral("unsaved"); });
    {
        WriteLockHolder lock(databasePath());
        canvas->requestDeleteAll(MemoCanvas::defaultID());
    }
    EXPECT_FALSE(canvas->deletionCandidate);
    EXPECT_EQ(canvas->inlineEditingID, id(1));
}

TEST_F(RemovalTest, ArchiveAllSendsEveryMemoWithItsGroup)
{
    canvas->archiveAll(MemoCanvas::defaultID(), idNumber(901));
    EXPECT_TRUE(recorder.archived.empty()) << "not an archive folder";
    int dismissed = 0;
    canvas->interactions.dismissArchiveNotice = [&dismissed] { ++dismissed; };
    canvas->archiveAll(MemoCanvas::defaultID(), idNumber(900));
    ASSERT_EQ(recorder.archived.size(), 6u);
    for (const auto &[noteID, folder, scope] : recorder.archived) {
        EXPECT_EQ(folder, idNumber(900));
        EXPECT_EQ(scope, 2);
    }
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});
    EXPECT_EQ(dismissed, 1);
}

TEST_F(RemovalTest, SendingALinkedMemoAsksHowFarItReaches)
{
    link({{1, 2}, {2, 3}, {3, 4}});
    canvas->archiveFromCanvas(id(1), std::nullopt, {}, board);
    ASSERT_EQ(recorder.sheets.size(), 1u);
    EXPECT_EQ(recorder.sheets[0].title, QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?"));
    EXPECT_EQ(recorder.sheets[0].titles(), (std::vector<QString>{QStringLiteral("묶음 전체 3개 같이 보내기"),
                                                                 QStringLiteral("직접 연결된 1개만 같이 보내기"),
                                                                 QStringLiteral("이 메모만")}));
    EXPECT_FALSE(recorder.sheets[0].choices[0].isDestructive);
    recorder.sheets[0].choices[1].action();
    ASSERT_EQ(recorder.archived.size(), 1u);
    EXPECT_EQ(recorder.archived[0], std::make_tuple(id(1), std::optional<QUuid>{}, 1));
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});

    link({{5, 6}});
    canvas->moveFromCanvas(id(5), other, {}, board);
    ASSERT_EQ(recorder.sheets.size(), 2u);
    EXPECT_EQ(recorder.sheets[1].title, QStringLiteral("연결된 메모도 같이 옮길까요?"));
    EXPECT_EQ(recorder.sheets[1].titles(),
              (std::vector<QString>{QStringLiteral("같이 옮기기"), QStringLiteral("이 메모만")}));
    recorder.sheets[1].choices[1].action();
    EXPECT_EQ(current(5).canvasID, other);
    EXPECT_EQ(current(6).canvasID, MemoCanvas::defaultID());
}

TEST_F(RemovalTest, SelectedCardsLeaveTogetherWithoutAQuestion)
{
    link({{1, 5}});
    int dismissed = 0;
    canvas->interactions.dismissArchiveNotice = [&dismissed] { ++dismissed; };
    canvas->selectCard(id(1), false, false, 1);
    canvas->selectCard(id(2), false, true, 2);
    canvas->selectCard(id(3), false, true, 3);
    canvas->archiveFromCanvas(id(2), idNumber(900), {}, board);
    EXPECT_TRUE(recorder.sheets.empty());
    ASSERT_EQ(recorder.archived.size(), 3u);
    for (const auto &entry : recorder.archived)
        EXPECT_EQ(std::get<2>(entry), 0);
    EXPECT_EQ(recorder.puffs.size(), 3u);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(RemovalTest, MovingALoneMemoGoesAtOnceAndNotToItsOwnCanvas)
{
    canvas->moveFromCanvas(id(4), MemoCanvas::defaultID(), {}, board);
    EXPECT_TRUE(recorder.sounds.empty());
    recorder.windows = {id(4)};
    canvas->moveFromCanvas(id(4), other, {}, board);
    EXPECT_EQ(current(4).canvasID, other);
    EXPECT_FALSE(recorder.windows.contains(id(4))) << "its window closed first";
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});
    EXPECT_EQ(recorder.puffs.size(), 1u);
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

using namespace testing;

TEST_F(CanvasInteractionsTest, TheModelArchivesAMemoWithItsGroupIntoTheCanvasFolder)
{
    link({{1, 2}, {2, 3}});
    edit(1, [](Note &note) { note.body = QStringLiteral("typed before archiving"); });
    const auto folder = model->archiveFolderForCanvas(MemoCanvas::defaultID());
    ASSERT_TRUE(folder);
    EXPECT_EQ(model->archiveFolderForCanvas(MemoCanvas::defaultID()), folder) << "made once, then found";
    EXPECT_EQ(model->archiveFolderForCanvas(idNumber(777)), std::nullopt);
    ASSERT_TRUE(model->archiveNote(id(1), folder, 2));
    for (int n : {1, 2, 3})
        EXPECT_TRUE(current(n).archivedAt) << n;
    EXPECT_FALSE(current(4).archivedAt);
    EXPECT_EQ(model->archiveFolderByNote().at(id(2)), *folder);
    for (const Note &stored : model->store->notes())
        if (stored.id == id(1)) {
            EXPECT_TRUE(stored.archivedAt);
            EXPECT_EQ(stored.body, QStringLiteral("typed before archiving"));
        }
    EXPECT_FALSE(model->archiveNote(id(1), folder, 0)) << "already archived";
    ASSERT_TRUE(model->archiveNote(id(5), std::nullopt, 0));
    EXPECT_FALSE(current(6).archivedAt);
}

} // namespace
} // namespace vossel
