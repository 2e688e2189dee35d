#include "vossel/tests/TextEditing/BodyEditingFixture.h"

#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/CardWallScroller.h"
#include "vossel/TextEditing/ChecklistCheckbox.h"
#include "vossel/NoteEditor/NoteIndexRow.h"
#include "vossel/NoteEditor/NoteTagEditor.h"
#include "VosselCore/Note/Note.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <QTextBlock>
#include <QTextLayout>

#include <QClipboard>
#include <QMimeData>

using namespace vossel;
using vossel::testing::BodyEditingFixture;

namespace {
const QString box = QStringLiteral("\u2610");
const QString ticked = QStringLiteral("\u2611");
} // namespace

using BodyEditing = BodyEditingFixture;

TEST_F(BodyEditing, TypingPublishesAndTheEchoWritesNothing)
{
    build(box + " 우유");
    const QUuid item = coordinator().nativeDocument().items.at(0).id;
    select(body()->text().size());
    type(body(), "a");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published.back().body, box + " 우유a");
    EXPECT_EQ(published.back().items.at(0).id, item);

    const int steps = body()->editingUndoManager()->count();
    configuration.text = published.back().body;
    configuration.checklist = {};
    bodyView->update(configuration); // the host's re-render with its own echo
    EXPECT_EQ(body()->text(), box + " 우유a");
    EXPECT_EQ(body()->editingUndoManager()->count(), steps);
    EXPECT_EQ(coordinator().nativeDocument().items.at(0).id, item);
}

TEST_F(BodyEditing, ReturnContinuesAndEndsTheChecklistAsNamedSteps)
{
    build(box + " 우유");
    select(body()->text().size());
    key(body(), Qt::Key_Return);
    EXPECT_EQ(body()->text(), box + " 우유\n" + box + " ");
    EXPECT_EQ(coordinator().nativeDocument().items.size(), 2u);
    EXPECT_EQ(undoName(), QStringLiteral("체크리스트 줄 추가"));
    EXPECT_EQ(body()->selectedRange().location, body()->text().size());

    key(body(), Qt::Key_Return);
    EXPECT_EQ(body()->text(), box + " 우유\n");
    EXPECT_EQ(coordinator().nativeDocument().items.size(), 1u);
    EXPECT_EQ(undoName(), QStringLiteral("체크리스트 종료"));

    body()->editingUndoManager()->undo();
    EXPECT_EQ(body()->text(), box + " 우유\n" + box + " ");
    EXPECT_EQ(coordinator().nativeDocument().items.size(), 2u);
}

TEST_F(BodyEditing, ShortcutsAreOneNamedUndoStepEach)
{
    build(QStringLiteral("사과\n") + box + " 배\n" + box + " 귤");
    struct Step { int key; Qt::KeyboardModifiers modifiers; qsizetype caret; QString text; QString undo; };
    const Step steps[] = {
        {Qt::Key_I, Qt::ControlModifier, 1, box + " 사과\n" + box + " 배\n" + box + " 귤", "체크박스 추가"},
        {Qt::Key_I, Qt::MetaModifier | Qt::ShiftModifier, 1, ticked + " 사과\n" + box + " 배\n" + box + " 귤", "체크 상태 변경"},
        {Qt::Key_Down, Qt::MetaModifier | Qt::ShiftModifier, 2, box + " 배\n" + ticked + " 사과\n" + box + " 귤", "해야할 일 순서 변경"},
        {Qt::Key_D, Qt::ControlModifier, 10, box + " 배\n" + ticked + " 사과", "현재 줄 삭제"},
        {Qt::Key_I, Qt::ControlModifier, 1, QStringLiteral("배\n") + ticked + " 사과", "체크박스 제거"},
    };
    std::vector<QString> texts{body()->text()};
    for (const Step &step : steps) {
        select(step.caret);
        key(body(), step.key, step.modifiers);
        EXPECT_EQ(body()->text(), step.text) << step.undo.toStdString();
        EXPECT_EQ(undoName(), step.undo);
        texts.push_back(body()->text());
    }
    // Undo walks back one command at a time and the items follow their text.
    for (auto it = texts.rbegin() + 1; it != texts.rend(); ++it) {
        body()->editingUndoManager()->undo();
        EXPECT_EQ(body()->text(), *it);
    }
    EXPECT_EQ(coordinator().nativeDocument().items.size(), 2u);
    body()->editingUndoManager()->redo();
    body()->editingUndoManager()->redo();
    ASSERT_EQ(coordinator().nativeDocument().items.size(), 3u);
    EXPECT_TRUE(coordinator().nativeDocument().items[0].isCompleted);
}

TEST_F(BodyEditing, ChecklistShortcutsFallThroughWithoutACoordinator)
{
    build(QStringLiteral("사과"));
    body()->checklistCoordinator = nullptr;
    select(1);
    key(body(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(body()->text(), QStringLiteral("사과"));
}

TEST_F(BodyEditing, BoxesTakeTheirWidthAndAThirteenPixelBodyGetsElevenPixelCircles)
{
    build(box + " 우유\n" + ticked + " 빵");
    const auto first = coordinator().checkboxRect(coordinator().nativeDocument().items[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 16);
    QTextCursor after(body()->document());
    after.setPosition(1);
    // The glyph plus its spacing advances exactly one checkbox.
    EXPECT_NEAR(body()->cursorRect(after).left() - body()->cursorRect(QTextCursor(body()->document())).left(), 16, 1);
    EXPECT_EQ(ChecklistCheckbox::boxInSquare(*first, 16, 13).width(), 11);
}

TEST_F(BodyEditing, MarkupIsStyledWithItsMarkersHiddenButSaved)
{
    build(QStringLiteral("# 제목\n제목\n[문서](https://example.com)\n문서"));
    auto lineWidth = [&](int blockNumber) {
        const QTextBlock block = body()->document()->findBlockByNumber(blockNumber);
        return block.layout()->lineAt(0).naturalTextWidth();
    };
    // "# " takes no room; the heading is larger than the plain line.
    EXPECT_GT(lineWidth(0), lineWidth(1));
    EXPECT_LT(lineWidth(0), lineWidth(1) * 1.6);
    EXPECT_NEAR(lineWidth(2), lineWidth(3), 3);
    EXPECT_EQ(body()->text(), QStringLiteral("# 제목\n제목\n[문서](https://example.com)\n문서"));
}

TEST_F(BodyEditing, CtrlClickOpensOnlyWebLinks)
{
    build(QStringLiteral("[문서](https://example.com)"));
    std::vector<QUrl> opened;
    body()->openLink = [&](const QUrl &url) { opened.push_back(url); };
    QTextCursor inTitle(body()->document());
    inTitle.setPosition(2);
    const QRect title = body()->cursorRect(inTitle);
    const QPoint point(title.left(), title.center().y());
    QMouseEvent plain(QEvent::MouseButtonPress, point, body()->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(body()->viewport(), &plain);
    EXPECT_TRUE(opened.empty());
    QMouseEvent withCtrl(QEvent::MouseButtonPress, point, body()->viewport()->mapToGlobal(point), Qt::LeftButton,
                         Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(body()->viewport(), &withCtrl);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://example.com"));
}

TEST_F(BodyEditing, DeletionsNextToALinkTakeVisibleCharacters)
{
    build(QStringLiteral("a[문서](https://example.com)b"));
    select(1); // before the hidden opener
    key(body(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(body()->text(), QStringLiteral("a[서](https://example.com)b"));
    select(25); // after the hidden tail, where the title seems to end
    key(body(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(body()->text(), QStringLiteral("ab"));
}

TEST_F(BodyEditing, PasteFallsBackToTextWhenNoHandlerTakesTheImage)
{
    build(QString());
    QMimeData both;
    both.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    both.setText(QStringLiteral("표"));
    body()->pasteSource = &both;

    body()->paste(); // no handler
    EXPECT_EQ(body()->text(), QStringLiteral("표"));
    int offered = 0;
    body()->onPasteImage = [&](const QMimeData *) { return ++offered, false; };
    body()->paste();
    EXPECT_EQ(body()->text(), QStringLiteral("표표"));
    body()->onPasteImage = [&](const QMimeData *) { return ++offered, true; };
    body()->paste();
    EXPECT_EQ(body()->text(), QStringLiteral("표표"));
    EXPECT_EQ(offered, 2);

    QMimeData rich;
    rich.setHtml(QStringLiteral("<b>굵게</b>"));
    rich.setText(QStringLiteral("굵게"));
    body()->pasteSource = &rich;
    body()->paste();
    EXPECT_EQ(body()->text(), QStringLiteral("표표굵게"));
}

TEST_F(BodyEditing, ModelChangesWaitForTheCompositionAndMerge)
{
    build(QStringLiteral("하나 둘"));
    select(body()->text().size());
    preedit(body(), QStringLiteral("셋"));
    configuration.text = QStringLiteral("영 하나 둘");
    bodyView->update(configuration);
    EXPECT_EQ(body()->text(), QStringLiteral("하나 둘"));
    EXPECT_TRUE(coordinator().hasPendingExternal());
    commit(body(), QStringLiteral("셋"));
    EXPECT_EQ(body()->text(), QStringLiteral("영 하나 둘셋"));
    EXPECT_EQ(published.back().body, QStringLiteral("영 하나 둘셋"));
    EXPECT_FALSE(coordinator().hasPendingExternal());
}

TEST_F(BodyEditing, PlaceholderShowsUntilTheFirstComposingCharacter)
{
    build(QString());
    EXPECT_EQ(body()->placeholder(), QStringLiteral("지금 떠오른 생각은 무엇인가요?"));
    const QImage empty = body()->viewport()->grab().toImage();
    preedit(body(), QStringLiteral("ㄱ"));
    EXPECT_NE(body()->viewport()->grab().toImage(), empty);
    EXPECT_TRUE(body()->hasMarkedText());
}

TEST_F(BodyEditing, DrawsBoxesHeadingQuoteAndLink)
{
    build(QStringLiteral("# 오늘 할 일\n") + box + QStringLiteral(" 우유 사기\n") + ticked
              + QStringLiteral(" **빵** 굽기\n> 천천히 해도 괜찮아요\n[문서](https://example.com) 읽기, `코드` 보기, _기울임_"),
          QStringLiteral("장보기"));
    // The editor's strips under the text: tags and the memo's indexes.
    Note memo;
    memo.id = noteID;
    memo.tags = {QStringLiteral("장보기"), QStringLiteral("주말")};
    memo.tagPolicy = NoteTagPolicy{};
    memo.tagPolicy->manualTags = {QStringLiteral("주말")};
    NoteTagServices tagServices;
    tagServices.hasStore = [] { return true; };
    tagServices.note = [memo](const QUuid &) { return std::optional<Note>(memo); };
    window->layout()->addWidget(new NoteTagEditor(tagServices, noteID, nullptr, 8, window.get()));
    NoteIndexServices indexServices;
    indexServices.hasStore = [] { return true; };
    auto *indexRow = new NoteIndexRow(indexServices, window.get());
    indexRow->show(noteID, {{QUuid::createUuid(), QStringLiteral("생활")}, {QUuid::createUuid(), QStringLiteral("요리")}}, true);
    window->layout()->addWidget(indexRow);
    window->resize(420, 340);
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    // Looked at by hand; kept beside the test program.
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/text-body-view.png"));
    // The ticked box is an accent-filled disc: its centre carries the accent, not paper.
    const auto tickedRect = coordinator().checkboxRect(coordinator().nativeDocument().items[1]);
    ASSERT_TRUE(tickedRect);
    const QPoint centre = body()->viewport()->mapTo(window.get(), tickedRect->center().toPoint() + QPoint(0, 3));
    const QColor sample = image.pixelColor(centre * image.devicePixelRatio());
    const QColor accent = textEditingColor(TextEditingColor::accent);
    const int distance = std::abs(sample.red() - accent.red()) + std::abs(sample.green() - accent.green())
        + std::abs(sample.blue() - accent.blue());
    EXPECT_LT(distance, 60) << sample.name().toStdString() << " against " << accent.name().toStdString();
}

TEST_F(BodyEditing, ResizesKeepTheTextInPlaceAndTheCaretInside)
{
    QString lines;
    for (int i = 0; i < 60; ++i)
        lines += QStringLiteral("줄 %1\n").arg(i);
    build(lines);
    select(body()->text().indexOf(QStringLiteral("줄 30")));
    body()->ensureCursorVisible();
    QCoreApplication::processEvents();
    const int before = body()->verticalScrollBar()->value();
    ASSERT_GT(before, 0);
    body()->resize(body()->width(), body()->height() - 1); // any real height change
    EXPECT_TRUE(body()->hasPendingViewportRestore());
    QCoreApplication::processEvents();
    EXPECT_FALSE(body()->hasPendingViewportRestore());
    const auto caret = body()->caretLineRect();
    ASSERT_TRUE(caret);
    EXPECT_GE(caret->top(), 0);
    EXPECT_LE(caret->bottom(), body()->viewport()->height());

    // A wheel right after a resize cancels the restore.
    body()->resize(body()->width(), body()->height() - 40);
    QWheelEvent wheel(QPointF(5, 5), body()->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(body()->viewport(), &wheel);
    EXPECT_FALSE(body()->hasPendingViewportRestore());

    // Composition takes no snapshot.
    preedit(body(), QStringLiteral("가"));
    body()->resize(body()->width(), body()->height() + 30);
    EXPECT_FALSE(body()->hasPendingViewportRestore());
}

TEST_F(BodyEditing, ALockedBodyStaysAtTheTopUntilItsHeightLimit)
{
    QString lines;
    for (int i = 0; i < 60; ++i)
        lines += QStringLiteral("줄 %1\n").arg(i);
    build(lines);
    configuration.allowsVerticalScrolling = false;
    configuration.wallScrollerInset = 12;
    bodyView->update(configuration);
    EXPECT_TRUE(body()->locksVerticalOrigin());
    body()->verticalScrollBar()->setValue(120);
    EXPECT_EQ(body()->verticalScrollBar()->value(), 0);
    configuration.scrollsAtHeightLimit = true;
    bodyView->update(configuration);
    body()->verticalScrollBar()->setValue(120);
    EXPECT_EQ(body()->verticalScrollBar()->value(), 120);
    EXPECT_TRUE(dynamic_cast<CardWallScroller *>(body()->verticalScrollBar()));

    EXPECT_EQ(CardWallScroller::barRect(QRectF(0, 10, 8, 5), 8, 0), QRectF(5, 12, 3, 3));
    EXPECT_EQ(CardWallScroller::barRect(QRectF(0, 10, 20, 40), 20, 12), QRectF(5, 12, 3, 36));
}

TEST_F(BodyEditing, TheCaretBlinksAndShowsAgainOnEveryMove)
{
    build(QStringLiteral("우유와 달걀"));
    ASSERT_TRUE(body()->hasFocus());
    EXPECT_TRUE(body()->caretShown());
    body()->blinkCaret();
    EXPECT_FALSE(body()->caretShown());
    body()->setSelectedRange(NoteTextRange{2, 0}); // a move shows the caret at once
    EXPECT_TRUE(body()->caretShown());
    body()->blinkCaret();
    type(body(), QStringLiteral("!"));
    EXPECT_TRUE(body()->caretShown());
    titleView->textView()->setFocus(Qt::OtherFocusReason);
    body()->blinkCaret(); // without focus there is no blinking
    EXPECT_TRUE(body()->caretShown());
}

TEST_F(BodyEditing, CtrlOverALinkShowsThePointingHand)
{
    build(QStringLiteral("[문서](https://example.com) 끝"));
    QTextCursor start = body()->textCursor();
    start.setPosition(2);
    const QPoint overLink = body()->cursorRect(start).center();
    ASSERT_TRUE(body()->isLinkAt(overLink));
    body()->updateLinkCursor(overLink, Qt::ControlModifier);
    EXPECT_EQ(body()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    body()->updateLinkCursor(overLink, Qt::NoModifier); // Ctrl let go
    EXPECT_EQ(body()->viewport()->cursor().shape(), Qt::IBeamCursor);
}
