#include "CanvasViewTestSupport.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTextEdit>

namespace vossel::testing {
namespace {

using Calls = std::vector<std::string>;

class CanvasKeys : public CanvasViewFixture
{
protected:
    void SetUp() override
    {
        CanvasViewFixture::SetUp();
        inputs.selectedCardID = first;
        inputs.onDeleteSelectedNote = [this] { screen.record("delete"); };
        inputs.onOpenSelectedNoteWindow = [this] { screen.record("openWindow"); };
        inputs.onActivateSelectedNote = [this] { screen.record("activate"); };
        inputs.onStepCanvas = [this](bool next) { screen.record(next ? "nextCanvas" : "previousCanvas"); };
        inputs.buildCardMenu = [this](const QUuid &id, QWidget *parent) {
            screen.record("cardMenu " + name(id));
            return new QMenu(parent);
        };
        push();
    }

    void push()
    {
        CanvasViewFixture::push();
        view->onArchiveSelectedNote = [this] { screen.record("archiveSelected"); };
        view->onMoveSelection = [this](CanvasArrow arrow) {
            screen.record("moveSelection " + std::to_string(int(arrow)));
            return true;
        };
        view->selectedNoteTextForCopy = [] { return std::optional(QStringLiteral("복사할 메모")); };
        view->presentCardContextMenu = [this](QMenu *menu, QPointF p, QWidget *) {
            screen.record("presentCardMenu " + RecordingScreen::point(p));
            delete menu;
        };
        view->setFocus();
    }
};

TEST_F(CanvasKeys, CommandKeysTabSpaceReturnAndEscapeFollowTheirOrder)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(screen.take(), (Calls{"delete", "archiveSelected", "openWindow", "activate", "nextCanvas",
                                    "previousCanvas", "moveSelection 1", "cardMenu first", "presentCardMenu 112,136",
                                    "blank"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("복사할 메모"));
}

TEST_F(CanvasKeys, CommandKeysWaitWhileACardIsDragged)
{
    press(QPointF(150, 110));
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    release(QPointF(150, 110));
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first ended 100,100", "endEditing"}));
}

TEST_F(CanvasKeys, ShiftArrowNudgesTwentyFourPointsAndEndsOnceAfterTheLastPress)
{
    // Alone in its row, so no neighbour pulls it.
    inputs.cardRegions.erase(inputs.cardRegions.begin() + 1);
    inputs.cardRects.erase(inputs.cardRects.begin() + 1);
    push();
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    clock->advance(0.2);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    clock->advance(0.3);
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first changed 124,100",
                                    "drag first changed 148,100"}));
    clock->advance(0.051);
    EXPECT_EQ(screen.take(), (Calls{"drag first ended 148,100"}));
}

TEST_F(CanvasKeys, NudgeStopsAtZeroAndAnyOtherKeyEndsIt)
{
    inputs.cardRegions[0] = cardRegion(first, QRectF(10, 700, 240, 200));
    inputs.cardRects[0] = inputs.cardRegions[0].frame;
    push();
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(screen.take(), (Calls{"drag first began 10,700", "drag first changed 0,700", "drag first changed 0,700",
                                    "drag first ended 0,700"}));
    clock->advance(1);
    EXPECT_TRUE(screen.take().empty());
}

TEST_F(CanvasKeys, NudgeRefusesTheCardBeingEdited)
{
    CanvasCardPresentation presentation;
    presentation.inlineEditingID = first;
    inputs.contentPresentation = presentation;
    push();
    EXPECT_FALSE(view->nudgeSelectedCard(CanvasArrow::down));
    EXPECT_TRUE(screen.take().empty());
}

TEST_F(CanvasKeys, TypingOnTheCanvasMakesAMemoAndReplaysEveryKeyInOrder)
{
    QTextEdit *editor = nullptr;
    Cancellable focusLater;
    inputs.selectedCardID.reset();
    inputs.onTypeToCreate = [&] {
        screen.record("typeToCreate");
        // The new memo's editor takes the keyboard a moment later.
        focusLater = clock->schedule(0.5, [&] {
            editor = new QTextEdit(host.get());
            editor->setObjectName(QStringLiteral("new-memo-editor"));
            editor->show();
            editor->setFocus();
        });
        return true;
    };
    push();
    QTest::keyClick(view, Qt::Key_A, Qt::NoModifier);
    QTest::keyClicks(view, QStringLiteral("bc"));
    QInputMethodEvent preedit(QStringLiteral("ㅎ"), {});
    QApplication::sendEvent(view, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한"));
    QApplication::sendEvent(view, &commit);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(view->isBufferingTypeToCreate());
    clock->advance(0.5);
    EXPECT_TRUE(view->isBufferingTypeToCreate());
    clock->advance(0.03);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(view->isBufferingTypeToCreate());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abc한"));
    EXPECT_EQ(screen.take(), (Calls{"typeToCreate"}));
}

TEST_F(CanvasKeys, KeysAreDroppedWhenNoEditorArrivesWithinFortyOneAttempts)
{
    inputs.selectedCardID.reset();
    inputs.onTypeToCreate = [&] {
        screen.record("typeToCreate");
        return true;
    };
    push();
    QTest::keyClick(view, Qt::Key_X);
    clock->advance(1.215);
    EXPECT_TRUE(view->isBufferingTypeToCreate());
    clock->advance(0.03);
    EXPECT_FALSE(view->isBufferingTypeToCreate());
    QTest::keyClick(view, Qt::Key_Y);
    EXPECT_EQ(screen.take(), (Calls{"typeToCreate", "typeToCreate"}));
}

TEST_F(CanvasKeys, OnlyPrintableKeysWithoutCommandsStartAMemo)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool starts;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true},
        {Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), false},
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), false},
        {Qt::Key_Left, Qt::NoModifier, QString(), false},
        {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xF700)), false},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00a0"), false},
    };
    for (const auto &c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(view->startsTypeToCreate(event), c.starts) << c.key << " " << c.text.toStdString();
    }
}

TEST_F(CanvasKeys, EscapeDeselectsOnlyAfterTheBoardDeclines)
{
    bool boardTakes = true;
    view->boardEscape = [&] {
        screen.record("board");
        return boardTakes;
    };
    QTest::keyClick(view, Qt::Key_Escape);
    boardTakes = false;
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(screen.take(), (Calls{"board", "board", "blank"}));
}

} // namespace
} // namespace vossel::testing
