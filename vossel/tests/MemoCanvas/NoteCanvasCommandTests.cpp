#include "vossel/Canvas/CanvasNotifications.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/tests/MemoCanvas/NoteCanvasFixture.h"

#include <limits>

namespace vossel {
namespace {

using testing::idNumber;

TEST_F(NoteCanvasViewTest, EstimatesFollowTheBoardInputs)
{
    // A body long enough that the 116-point minimum plays no part.
    model->updateNote(id(1), false, false, [](Note &n) {
        n.body = QStringLiteral("첫 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄\n여섯째 줄");
    });
    const Note plain = *model->note(id(1));
    const QSizeF base = canvas->estimatedCardSize(plain);
    ASSERT_GT(base.height(), 140);
    EXPECT_EQ(base.width(), 240);

    model->saveErrors[id(1)] = QStringLiteral("디스크가 가득 찼어요");
    EXPECT_EQ(canvas->estimatedCardSize(plain).height(), base.height() + 17); // the save-error row
    model->saveErrors.clear();
    EXPECT_EQ(canvas->estimatedCardSize(plain), base);

    canvas->cardState.dietNoteIDs = {id(1)};
    EXPECT_EQ(canvas->estimatedCardSize(plain).height(), base.height() + 11); // the diet strip
    canvas->cardState.dietNoteIDs.clear();

    Note wide = plain;
    wide.canvasWidth = 1200; // outside 240…960: the default, not the clamp
    EXPECT_EQ(canvas->estimatedCardSize(wide).width(), 240);
    wide.canvasWidth = 500;
    EXPECT_EQ(canvas->estimatedCardSize(wide).width(), 500);
}

TEST_F(NoteCanvasViewTest, SecureCardsTakeTheirReportedHeightWhenItIsUsable)
{
    Note secure = *model->note(id(1));
    secure.secureCard = SecureCardEnvelope{};
    for (const double height : {0.0, std::numeric_limits<double>::infinity(), -5.0}) {
        canvas->secureCardSizes = {{id(1), QSizeF(240, height)}};
        EXPECT_EQ(canvas->estimatedCardSize(secure).height(), 172) << height;
    }
    canvas->secureCardSizes = {{id(1), QSizeF(240, 300)}};
    EXPECT_EQ(canvas->estimatedCardSize(secure).height(), 300);
}

TEST_F(NoteCanvasViewTest, LayoutFramesFollowTheDragAndStayOnTheBoard)
{
    const Note note = *model->note(id(2));
    const QSizeF size = canvas->estimatedCardSize(note);
    const QSizeF board(1000, 800);
    EXPECT_EQ(canvas->layoutFrame(note, {}, board).topLeft(), QPointF(24, 24)); // no entry
    EXPECT_EQ(canvas->layoutFrame(note, {{id(2), {5000, 5000}}}, board).topLeft(),
              QPointF(1000 - size.width(), 800 - size.height()));
    EXPECT_EQ(canvas->layoutFrame(note, {{id(2), {std::numeric_limits<double>::quiet_NaN(), 10}}}, board).topLeft(),
              QPointF(24, 10));
    canvas->cardState.dragSession.current = CanvasCardDrag{id(2), {300, 400}, {}};
    EXPECT_EQ(canvas->layoutFrame(note, {{id(2), {10, 10}}}, board).topLeft(), QPointF(300, 400));
}

TEST_F(NoteCanvasViewTest, DietDayIncludesItsStartAndNotItsEnd)
{
    const double start = 1'700'000'000;
    canvas->cardState.dietDayInterval = std::pair{Date{start}, Date{start + 86'400}};
    Note note = testing::memo(9);
    for (const auto &[at, inside] : std::vector<std::pair<double, bool>>{
             {start, true}, {start + 86'399, true}, {start + 86'400, false}, {start - 1, false}}) {
        note.createdAt = Date{at};
        EXPECT_EQ(canvas->isInDietDay(note), inside) << at - start;
    }
    canvas->cardState.dietDayInterval.reset();
    EXPECT_TRUE(canvas->isInDietDay(note));
}

TEST_F(NoteCanvasViewTest, CardCountLeavesShelvedBooksOut)
{
    EXPECT_EQ(canvas->visibleMemoCount(), 3);
    model->shelfByNote[id(1)] = QUuid::createUuid();
    model->shelfByNote[id(5)] = QUuid::createUuid(); // a book of another canvas
    EXPECT_EQ(canvas->visibleMemoCount(), 2);
}

TEST_F(NoteCanvasViewTest, CopyTakesTheTrimmedBodyElseTheTitle)
{
    model->updateNote(id(1), false, false, [](Note &n) {
        n.title = QStringLiteral("  제목 ");
        n.body = QStringLiteral(" \n  ");
    });
    model->updateNote(id(2), false, false, [](Note &n) { n.body = QStringLiteral("\n 본문\n"); });
    canvas->selectNote(id(1), false);
    EXPECT_EQ(canvas->selectedNoteTextForCopy(), QStringLiteral("제목"));
    canvas->selectNote(id(2), false);
    EXPECT_EQ(canvas->selectedNoteTextForCopy(), QStringLiteral("본문"));
    canvas->inlineEditingID = id(2);
    EXPECT_FALSE(canvas->selectedNoteTextForCopy());
    canvas->inlineEditingID.reset();
    canvas->clearSelection();
    EXPECT_FALSE(canvas->selectedNoteTextForCopy());
}

TEST_F(NoteCanvasViewTest, ChecklistOffsetsCountFromTheShownText)
{
    struct Case
    {
        const char *name;
        QString lead;
    };
    // The card hides the leading blank run; a scalar outside the basic plane counts two units.
    for (const Case &c : {Case{"two blank lines", QStringLiteral("\n\n")}, Case{"nothing", QString()},
                          Case{"spaces and a tab", QStringLiteral("  \t")}}) {
        SCOPED_TRACE(c.name);
        const QString body = c.lead + QStringLiteral("☐ 우유\n☐ 빵");
        model->updateNote(id(3), true, false, [&](Note &n) {
            n.body = body;
            n.checklist = std::vector<NoteChecklistItem>{{QUuid::createUuid(), c.lead.size()},
                                                         {QUuid::createUuid(), c.lead.size() + 5}};
        });
        EXPECT_FALSE(canvas->toggleChecklist(id(3), 1)); // no box there
        ASSERT_TRUE(canvas->toggleChecklist(id(3), 5));
        EXPECT_EQ(model->note(id(3))->body, c.lead + QStringLiteral("☐ 우유\n☑ 빵"));
    }
    EXPECT_FALSE(canvas->toggleChecklist(idNumber(77), 0)); // no such memo
}

TEST_F(NoteCanvasViewTest, LinkingWhileAnotherCardIsEditedKeepsTheSelection)
{
    canvas->selectNote(id(3), false);
    canvas->inlineEditingID = id(3);
    EXPECT_TRUE(canvas->linkNotes(id(1), id(2)));
    EXPECT_EQ(canvas->selectedID(), id(3));
    canvas->inlineEditingID.reset();
    EXPECT_TRUE(canvas->linkNotes(id(2), id(3)));
    EXPECT_EQ(canvas->selectedID(), id(2));
}

TEST_F(NoteCanvasViewTest, CardTitleOfAMissingMemoIsNone)
{
    EXPECT_EQ(canvas->cardTitle(id(1)), model->note(id(1))->displayTitle());
    EXPECT_FALSE(canvas->cardTitle(idNumber(77)));
}

TEST_F(NoteCanvasViewTest, ConnectionTargetSkipsHiddenLinksAndReadsBothDirections)
{
    NoteConnection visible{id(2), id(1), ConnectionKind::manual, {}, 1, false};
    NoteConnection hidden{id(1), id(3), ConnectionKind::manual, {}, 1, true};
    model->setConnections({{id(1), {visible, hidden}}});
    EXPECT_EQ(canvas->connectionTarget(id(1), id(2)), id(1));
    EXPECT_FALSE(canvas->connectionTarget(id(1), id(3)));
    EXPECT_TRUE(canvas->thoughtThreads({{id(1), QRectF(0, 0, 10, 10)}}).empty()); // threads are off
}

TEST_F(NoteCanvasViewTest, TagHighlightTogglesAndEndsWithTheLastTaggedCard)
{
    model->updateNote(id(1), false, false, [](Note &n) { n.tags = {QStringLiteral("여행")}; });
    model->updateNote(id(3), false, false, [](Note &n) { n.tags = {QStringLiteral("여행")}; });
    canvas->toggleTagHighlight(QStringLiteral("여행"));
    EXPECT_EQ(canvas->tagLitIDs, (std::set<QUuid>{id(1), id(3)}));
    EXPECT_EQ(canvas->cardMotions.litIDs(), (std::set<QUuid>{id(1), id(3)}));

    model->updateNote(id(2), false, false, [](Note &n) { n.tags = {QStringLiteral("여행")}; });
    canvas->refreshTagHighlight(); // a newly tagged card lights without another click
    EXPECT_EQ(canvas->tagLitIDs.size(), 3u);

    for (int n : {1, 2, 3})
        model->updateNote(id(n), false, false, [](Note &note) { note.tags.clear(); });
    canvas->refreshTagHighlight();
    EXPECT_FALSE(canvas->tagHighlightKey);
    EXPECT_FALSE(canvas->cardMotions.litIDs());

    model->updateNote(id(1), false, false, [](Note &n) { n.tags = {QStringLiteral("여행")}; });
    canvas->toggleTagHighlight(QStringLiteral("여행"));
    canvas->toggleTagHighlight(QStringLiteral("여행")); // the same tag again turns it off
    EXPECT_FALSE(canvas->tagHighlightKey);
    canvas->toggleTagHighlight(QStringLiteral("여행"));
    canvas->blankCanvasClick();
    EXPECT_FALSE(canvas->tagHighlightKey);
}

TEST_F(NoteCanvasViewTest, MascotQueries)
{
    EXPECT_FALSE(canvas->climberIsDirectQuestion(idNumber(77)));
    canvas->isDirectQuestion = [](const QString &, const QString &) { return true; };
    EXPECT_TRUE(canvas->climberIsDirectQuestion(id(1)));
    canvas->releaseClimberTentSelection = [](const QUuid &) { return true; };
    EXPECT_TRUE(canvas->climberReleaseTentSelection(id(1)));
    canvas->inlineEditingID = id(2);
    EXPECT_FALSE(canvas->climberReleaseTentSelection(id(1)));
    canvas->inlineEditingID.reset();
    canvas->cardState.dragSession.current = CanvasCardDrag{id(2), {}, {}};
    EXPECT_FALSE(canvas->climberReleaseTentSelection(id(1)));
    EXPECT_EQ(canvas->climberSpeechLanguage(), QStringLiteral("ko"));
}

TEST_F(NoteCanvasViewTest, SwitchingCanvasesDropsTheTransientState)
{
    CanvasViewportSessions sessions(dataFolder(), preferences);
    canvas->viewportSessions = &sessions;
    canvas->inputs();
    canvas->visibleRect = QRectF(300, 200, 800, 600);
    canvas->zoom = 0.5;
    canvas->cardMotions.lift(id(1), QPointF(10, 10));
    canvas->cardState.dragSession.current = CanvasCardDrag{id(1), {10, 10}, {}};
    canvas->requestDeletion(id(2));
    canvas->initialColumns = 3;
    canvas->cardState.selectionRevealSuppressedID = id(3);
    int finished = 0;
    canvas->hooks.finishInlineEditing = [&] { ++finished; };
    const QUuid first = model->selectedCanvasID();

    ASSERT_TRUE(model->selectCanvas(other, false, false, false));
    canvas->resetForCanvasSwitch(other, 560, QSizeF(3600, 2400));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(canvas->cardState.dragSession.current);
    EXPECT_FALSE(canvas->deletionCandidate);
    EXPECT_FALSE(canvas->cardState.selectionRevealSuppressedID);
    EXPECT_EQ(canvas->initialColumns, 2); // recomputed for the width by the placement
    EXPECT_EQ(canvas->inputs().initialViewport, (CanvasViewport{QPointF(0, 0), 1.0})); // never shown
    EXPECT_EQ(sessions.savedViewport(first), (CanvasViewport{QPointF(300, 200), 0.5}));
}

TEST_F(NoteCanvasViewTest, PlacementGivesOnlyUnplacedMemosAnOrigin)
{
    const Note fresh = *model->createMemo(std::nullopt, false, false);
    ASSERT_FALSE(fresh.canvasPosition);
    std::map<QUuid, NoteCanvasPosition> before;
    for (int n : {1, 2, 3})
        before[id(n)] = *model->note(id(n))->canvasPosition;
    canvas->placeUnplacedNotes(1000, QSizeF(3600, 2400));
    ASSERT_TRUE(model->note(fresh.id)->canvasPosition);
    for (int n : {1, 2, 3})
        EXPECT_EQ(*model->note(id(n))->canvasPosition, before.at(id(n)));
    EXPECT_EQ(canvas->initialColumns, 3);
}

TEST_F(NoteCanvasViewTest, AFastDropMovesTheCardWithoutRebuildingTheBoard)
{
    canvas->selectNote(id(2), false);
    canvas->framePass();
    const auto builds = canvas->regionBuildCount();
    ASSERT_TRUE(canvas->canDropInPlace(id(2), QPointF(400, 500)));
    ASSERT_TRUE(canvas->dropInPlace(id(2), QPointF(400, 500)));
    const auto in = canvas->framePass();
    EXPECT_EQ(canvas->regionBuildCount(), builds);
    EXPECT_EQ(model->note(id(2))->canvasPosition, (NoteCanvasPosition{400, 500}));
    const auto face = std::find_if(in.cardFaces.begin(), in.cardFaces.end(),
                                   [&](const CanvasCardFace &f) { return f.id == id(2); });
    ASSERT_NE(face, in.cardFaces.end());
    EXPECT_EQ(face->frame.topLeft(), QPointF(400, 500));

    // An ordinary move rebuilds; a card that is not selected, or a grouped one, is not dropped in place.
    model->moveNote(id(1), {30, 700});
    canvas->framePass();
    EXPECT_EQ(canvas->regionBuildCount(), builds + 1);
    EXPECT_FALSE(canvas->canDropInPlace(id(1), QPointF(0, 0)));
    model->minimapVisible = true;
    EXPECT_FALSE(canvas->canDropInPlace(id(2), QPointF(0, 0)));
}

TEST_F(NoteCanvasViewTest, FacesFollowTheVisibleArea)
{
    canvas->visibleRect = QRectF(2000, 2000, 400, 300); // far from every card
    EXPECT_TRUE(canvas->framePass().cardFaces.empty());
    canvas->visibleRect = QRectF(-100, 0, 500, 300); // card 1 and, within the margin, cards 2 and 3
    const auto in = canvas->framePass();
    ASSERT_EQ(in.cardFaces.size(), 3u);
    const auto shown = canvas->notesShown();
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(in.cardFaces[i].id, shown[i].id); // in the canvas's card order
    EXPECT_EQ(in.cardRects.size(), 3u);
}

TEST_F(NoteCanvasViewTest, ArrowSlotsNeedRoomOnTheBoard)
{
    const std::unordered_map<QUuid, QRectF> frames{{id(1), QRectF(100, 300, 240, 116)},
                                                   {id(2), QRectF(600, 300, 240, 116)}};
    const QSizeF board(3600, 2400);
    const QRectF card(100, 300, 240, 116);
    EXPECT_FALSE(canvas->slotBeside(card, CanvasArrow::left, frames, board)); // off the left edge
    EXPECT_EQ(canvas->slotBeside(card, CanvasArrow::down, frames, board), QRectF(100, 440, 240, 116));
    EXPECT_FALSE(canvas->slotBeside(card, CanvasArrow::right, frames, board)); // within 24 points of card 2
    EXPECT_EQ(canvas->slotBeside(card, CanvasArrow::up, frames, board), QRectF(100, 160, 240, 116));
    // A card 10 points from the left edge has no room below it either: the margin leaves the board.
    EXPECT_FALSE(canvas->slotBeside(QRectF(10, 300, 240, 116), CanvasArrow::down, {}, board));
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

TEST_F(NoteCanvasViewTest, MenuCopiesTrimmedTitleAndBody)
{
    model->updateNote(id(1), false, false, [](Note &n) {
        n.title = QStringLiteral("  ");
        n.body = QStringLiteral(" 본문 \n");
    });
    model->updateNote(id(2), false, false, [](Note &n) {
        n.title = QStringLiteral("제목");
        n.body = QStringLiteral("본문");
    });
    const auto menu = canvas->cardMenuActions({}, QSizeF(3600, 2400));
    EXPECT_EQ(menu.copyNoteText(id(1)), QStringLiteral("본문"));
    EXPECT_EQ(menu.copyNoteText(id(2)), QStringLiteral("제목\n본문"));
    EXPECT_EQ(menu.copyNoteText(idNumber(77)), QString());
    EXPECT_FALSE(menu.noteColor(idNumber(77)));
    EXPECT_TRUE(menu.setLocked);
    for (const auto &[canvasID, name] : menu.moveDestinations)
        EXPECT_NE(canvasID, model->selectedCanvasID());
    EXPECT_EQ(menu.shelfOptions(id(1)), std::optional(std::vector<CanvasShelfOption>{})); // no shelf yet
}

TEST_F(NoteCanvasViewTest, BookDetailJoinsAuthorAndPages)
{
    struct Case
    {
        QString author;
        std::optional<std::int64_t> pages;
        QString expected;
    };
    for (const Case &c : {Case{QStringLiteral("  "), 320, QStringLiteral("320쪽")},
                          Case{QStringLiteral("한강"), std::nullopt, QStringLiteral("한강")},
                          Case{QStringLiteral(" 한강\n"), 320, QStringLiteral("한강 · 320쪽")},
                          Case{QStringLiteral("  "), std::nullopt, QString()}}) {
        NoteBook book;
        book.noteID = id(1);
        book.author = c.author;
        book.pages = c.pages;
        model->noteBooks = std::map<QUuid, NoteBook>{{id(1), book}};
        EXPECT_EQ(canvas->bookDetail(id(1)), c.expected);
    }
    EXPECT_EQ(canvas->bookDetail(id(2)), QString());
}

TEST_F(NoteCanvasViewTest, ShelfActionsPlaceBooksBesideTheirShelf)
{
    CanvasShelfPresentation shelf{QUuid::createUuid(), QStringLiteral("책장"), QRectF(100, 200, 300, 120),
                                  {{id(1), QRectF(10, 20, 30, 100)}}};
    std::vector<std::tuple<QUuid, double, double, bool>> unshelved;
    std::vector<std::tuple<QUuid, double, double, bool>> shelved;
    canvas->shelfHooks.unshelveBook = [&](const QUuid &b, double x, double y, bool keeps) {
        unshelved.emplace_back(b, x, y, keeps);
    };
    canvas->shelfHooks.shelveBook = [&](const QUuid &b, const std::optional<QUuid> &, double x, double y, bool at) {
        shelved.emplace_back(b, x, y, at);
    };
    std::optional<QRectF> opened;
    canvas->shelfHooks.openBook = [&](const QUuid &, const QRectF &rect) { opened = rect; };
    const auto actions = canvas->shelfActions({shelf});
    actions.unshelve(id(1));
    actions.unshelve(id(2)); // on no shelf: keeps its position
    actions.reshelve(id(1), std::nullopt);
    EXPECT_EQ(unshelved, (std::vector<std::tuple<QUuid, double, double, bool>>{{id(1), 100, 336, false},
                                                                               {id(2), 0, 0, true}}));
    EXPECT_EQ(shelved, (std::vector<std::tuple<QUuid, double, double, bool>>{{id(1), 424, 200, false}}));
    actions.open(id(2)); // no spine: nothing opens
    EXPECT_FALSE(opened);
    actions.open(id(1));
    EXPECT_EQ(opened, QRectF(110, 220, 30, 100));
    EXPECT_EQ(canvas->selectedID(), id(1));
    for (const auto &[canvasID, name] : actions.otherCanvases)
        EXPECT_NE(canvasID, model->selectedCanvasID());
}

TEST(NoteCanvasLiveCards, CardsOverALiveCardInRegionOrderAreLive)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    // A overlaps C, B overlaps only A; C is live and comes last.
    const std::vector<NoteCanvasView::RegionFrame> regions{
        {a, QRectF(0, 0, 100, 100)}, {b, QRectF(90, 0, 100, 100)}, {c, QRectF(50, 50, 10, 10)}};
    EXPECT_EQ(NoteCanvasView::liveCardIDs({c}, 3, {a, b, c}, regions), (std::set<QUuid>{c}));
    // In the other order A follows C and B follows A.
    const std::vector<NoteCanvasView::RegionFrame> reversed{regions[2], regions[0], regions[1]};
    EXPECT_EQ(NoteCanvasView::liveCardIDs({c}, 3, {a, b, c}, reversed), (std::set<QUuid>{a, b, c}));
    // Every card live: nothing to walk.
    EXPECT_EQ(NoteCanvasView::liveCardIDs({a, b}, 2, {}, {}), (std::set<QUuid>{a, b}));
}

TEST_F(NoteCanvasViewTest, FocusOnAStackedMemoIsHeldBackAndTheStackDissolves)
{
    model->cardStacks = std::map<QUuid, std::vector<QUuid>>{{id(1), {id(2)}}};
    canvas->focusRequest = CanvasFocusRequest{QUuid::createUuid(), id(2), CanvasFocusPosition::center};
    EXPECT_FALSE(canvas->effectiveFocusRequest());
    canvas->runChangeHandlers();
    EXPECT_TRUE(model->cardStacks().empty());
    EXPECT_EQ(canvas->effectiveFocusRequest(), canvas->focusRequest);
}

TEST_F(NoteCanvasViewTest, AnInlineEditRequestIsHonouredOnce)
{
    std::vector<QUuid> begun;
    canvas->hooks.beginEditingInPlace = [&](const QUuid &noteID) { begun.push_back(noteID); };
    canvas->inlineEditRequest = CanvasInlineEditRequest{QUuid::createUuid(), id(1)};
    canvas->runChangeHandlers();
    testing::processEvents();
    NoteCanvasView rebuilt(*model); // the same request handed to a rebuilt view
    rebuilt.hooks.beginEditingInPlace = canvas->hooks.beginEditingInPlace;
    rebuilt.inlineEditRequest = canvas->inlineEditRequest;
    rebuilt.runChangeHandlers();
    testing::processEvents();
    EXPECT_EQ(begun, std::vector<QUuid>{id(1)});
}

TEST_F(NoteCanvasViewTest, RemovingACanvasDropsItsSortEntry)
{
    canvas->runChangeHandlers();
    canvas->sortEntries[other] = NoteCanvasSortOrder::title;
    canvas->sortEntries[model->selectedCanvasID()] = NoteCanvasSortOrder::creation;
    ASSERT_TRUE(model->deleteCanvas(other));
    canvas->runChangeHandlers();
    EXPECT_FALSE(canvas->sortEntries.count(other));
    EXPECT_TRUE(canvas->sortEntries.count(model->selectedCanvasID()));
}

TEST_F(NoteCanvasViewTest, CanvasWillHideFinishesEditingOnlyForThisCanvas)
{
    int finished = 0;
    canvas->hooks.finishInlineEditing = [&] { ++finished; };
    emit CanvasNotifications::center().canvasWillHide(other);
    EXPECT_EQ(finished, 0);
    emit CanvasNotifications::center().canvasWillHide(model->selectedCanvasID());
    EXPECT_EQ(finished, 1);
}

TEST_F(NoteCanvasViewTest, FollowUpBarOnlyForASelectedAIMemoNotHeld)
{
    model->updateNote(id(2), false, false, [](Note &n) { n.aiOrigin = NoteAIOrigin{}; });
    const auto notes = canvas->notesShown();
    const std::unordered_map<QUuid, QRectF> frames{{id(1), QRectF(24, 24, 240, 116)},
                                                   {id(2), QRectF(324, 24, 240, 116)}};
    canvas->selectNote(id(1), false);
    EXPECT_FALSE(canvas->followUpPlacement(notes, frames)); // not made by AI
    canvas->selectNote(id(2), false);
    const auto placement = canvas->followUpPlacement(notes, frames);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->rect, QRectF(324, 148, 240, 40));
    canvas->heldFollowUpID = id(2);
    EXPECT_FALSE(canvas->followUpPlacement(notes, frames));
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

TEST_F(NoteCanvasViewTest, NewMemoDestinationChoosesWindowOrCard)
{
    std::vector<QUuid> windows;
    std::vector<QUuid> edited;
    canvas->openNoteWindow = [&](const QUuid &id) { windows.push_back(id); };
    canvas->hooks.beginEditingInPlace = [&](const QUuid &id) { edited.push_back(id); };
    for (const auto &[value, inWindow] : std::vector<std::pair<std::optional<QString>, bool>>{
             {std::nullopt, false}, {QStringLiteral("stack"), false}, {QStringLiteral("card"), false},
             {QStringLiteral("window"), true}}) {
        windows.clear();
        edited.clear();
        if (value)
            preferences->setString(AppModelCreation::newMemoDestinationKey, *value);
        const auto created = canvas->createMemo(QPointF(900, 900));
        ASSERT_TRUE(created);
        EXPECT_EQ(windows, inWindow ? std::vector<QUuid>{*created} : std::vector<QUuid>{});
        EXPECT_EQ(edited, inWindow ? std::vector<QUuid>{} : std::vector<QUuid>{*created});
        EXPECT_EQ(canvas->selectedID(), created);
    }
}

TEST_F(NoteCanvasViewTest, ANewCardAtANonFiniteOrFarPointStaysOnTheBoard)
{
    const auto created = canvas->createMemo(QPointF(std::numeric_limits<double>::infinity(), -50));
    ASSERT_TRUE(created);
    EXPECT_EQ(model->note(*created)->canvasPosition, (NoteCanvasPosition{24, 0}));
    const QSizeF board = canvas->boardSize();
    const auto far = canvas->createMemo(QPointF(1e9, 1e9));
    ASSERT_TRUE(far);
    EXPECT_EQ(model->note(*far)->canvasPosition,
              (NoteCanvasPosition{board.width() - 240, board.height() - 116}));
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

TEST_F(NoteCanvasViewTest, CardControlsRouteToTheirHandlers)
{
    std::vector<std::pair<QString, QUuid>> calls;
    auto record = [&](const char *what) { return [&calls, what](const QUuid &id, auto &&...) { calls.emplace_back(what, id); }; };
    canvas->hooks.requestAIReply = record("ai");
    canvas->hooks.editDietMeal = record("meal");
    canvas->hooks.performFooterAction = [&](CanvasCardFooterAction, const QUuid &id) { calls.emplace_back("footer", id); };
    canvas->hooks.openSecureCardSettings = record("settings");
    canvas->hooks.lockSecureCard = record("lock");
    canvas->hooks.showConnectedSchedule = record("schedule");
    canvas->hooks.addDefaultSchedule = record("new schedule");
    model->calendarConnectedNoteIDs = {id(1)};

    canvas->footerAction(id(2), CanvasCardFooterAction::ai);
    ASSERT_TRUE(canvas->footerActionRequest);
    EXPECT_EQ(canvas->footerActionRequest->noteID, id(2));
    EXPECT_EQ(canvas->selectedID(), id(2));
    canvas->footerAction(id(3), CanvasCardFooterAction::dietMeal);
    canvas->footerAction(id(3), CanvasCardFooterAction::tags);
    canvas->secureCardKey(id(1), true);
    canvas->secureCardKey(id(1), false);
    canvas->faceCalendarAction(id(1));
    canvas->faceCalendarAction(id(2));
    const std::vector<std::pair<QString, QUuid>> expected{
        {"ai", id(2)},       {"meal", id(3)},     {"footer", id(3)},         {"settings", id(1)},
        {"lock", id(1)},     {"schedule", id(1)}, {"new schedule", id(2)},
    };
    EXPECT_EQ(calls, expected);
    canvas->blankCanvasClick();
    EXPECT_FALSE(canvas->footerActionRequest);
    EXPECT_FALSE(canvas->selectedID());
}

TEST_F(NoteCanvasViewTest, TheArrowSlotIsMarkedOnlyWithoutASelection)
{
    canvas->clearSelection();
    canvas->runChangeHandlers();
    EXPECT_FALSE(canvas->inputs().nextSlotMarker);
    canvas->arrowSlot = QRectF(700, 300, 240, 116);
    canvas->runChangeHandlers();
    EXPECT_EQ(canvas->shownNextSlot, QRectF(700, 300, 240, 116));
    canvas->selectNote(id(1), false);
    canvas->runChangeHandlers();
    EXPECT_FALSE(canvas->shownNextSlot);
    // New Memo with an arrow slot and no selection takes the slot and clears it.
    canvas->clearSelection();
    ASSERT_TRUE(canvas->createMemoInNextSlot());
    EXPECT_EQ(model->note(*canvas->selectedID())->canvasPosition, (NoteCanvasPosition{700, 300}));
    EXPECT_FALSE(canvas->arrowSlot);
}

} // namespace
} // namespace vossel

#include "vossel/Climber/ClimberBookFlyerCatalogSession.h"

namespace vossel {
namespace {

TEST_F(NoteCanvasViewTest, NoBookFlyerWhileACardIsWrittenInPlace)
{
    const Date now = Date::now();
    ClimberBookFlyerCatalogSession session([&](Date, std::function<void(std::optional<std::vector<BookFlyer>>)> done) {
        BookFlyer flyer;
        flyer.id = QStringLiteral("b1");
        flyer.validFrom = Date{now.secondsSince1970 - 3600};
        flyer.validUntil = Date{now.secondsSince1970 + 3600};
        done(std::vector<BookFlyer>{flyer});
    });
    EXPECT_FALSE(canvas->climberBookFlyer()); // no catalogue
    canvas->bookFlyers = &session;
    model->canvasInlineEditingNoteIDs = {id(1)};
    EXPECT_FALSE(canvas->climberBookFlyer());
    model->canvasInlineEditingNoteIDs.clear();
    const auto flyer = canvas->climberBookFlyer();
    ASSERT_TRUE(flyer);
    EXPECT_EQ(flyer->id, QStringLiteral("b1"));
}

} // namespace
} // namespace vossel
