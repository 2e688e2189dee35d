#include "vossel/tests/TextEditing/BodyEditingFixture.h"

#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"

#include <QClipboard>
#include <QMimeData>

using namespace vossel;
using vossel::testing::BodyEditingFixture;

namespace {
const QString box = QStringLiteral("\u2610");

// Two kinds of input method: one flushes its preedit again when it is reset after the
// text was committed (as some Hangul engines do), the other does not.
enum class Engine { flushesOnReset, quiet };

struct Interruption
{
    const char *name;
    std::function<void(BodyEditingFixture &)> run;
    QString expected;
};
} // namespace

class Composition : public BodyEditingFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    void resetByEngine(QWidget *target, const QString &composed)
    {
        if (GetParam() == Engine::flushesOnReset)
            commit(target, composed);
    }
    bool escaped = false;
};

TEST_P(Composition, NoSyllableIsLostOrDoubledWhenSomethingInterrupts)
{
    const Interruption interruptions[] = {
        {"shortcut", [](BodyEditingFixture &f) { BodyEditingFixture::key(f.window->focusWidget(), Qt::Key_I, Qt::ControlModifier); },
         box + " 우유가"},
        {"escape", [](BodyEditingFixture &f) { BodyEditingFixture::key(f.window->focusWidget(), Qt::Key_Escape); },
         QStringLiteral("우유가")},
        {"line transfer", [](BodyEditingFixture &f) {
             ChecklistTransferCompositionObserver::postWillCaptureSnapshot(f.noteID);
             // The poster reads the memo right away: the syllable is already in it.
             EXPECT_EQ(f.published.back().body, QStringLiteral("우유가"));
         }, QStringLiteral("우유가")},
        {"closing", [](BodyEditingFixture &f) { f.window->close(); }, QStringLiteral("우유가")},
        {"other field", [](BodyEditingFixture &f) { f.titleView->textView()->setFocus(Qt::MouseFocusReason); },
         QStringLiteral("우유가")},
    };
    for (const Interruption &interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        published.clear();
        build(QStringLiteral("우유"));
        bool escapedHere = false;
        body()->onEscape = [&] { escapedHere = true; };
        select(body()->text().size());
        preedit(body(), QStringLiteral("ㄱ"));
        preedit(body(), QStringLiteral("가"));
        EXPECT_TRUE(focus->isComposing());
        interruption.run(*this);
        resetByEngine(body(), QStringLiteral("가"));
        EXPECT_FALSE(body()->hasMarkedText());
        EXPECT_EQ(body()->text(), interruption.expected);
        ASSERT_FALSE(published.empty());
        EXPECT_EQ(published.back().body, interruption.expected);
        EXPECT_FALSE(focus->isComposing());
        if (QString(interruption.name) == "escape") {
            EXPECT_TRUE(escapedHere);
        }
        // Typing goes on normally afterwards.
        if (body()->isVisible() && body()->hasFocus()) {
            preedit(body(), QStringLiteral("나"));
            commit(body(), QStringLiteral("나"));
            EXPECT_EQ(body()->text(), interruption.expected + QStringLiteral("나"));
        }
        window.reset();
    }
}

TEST_P(Composition, LineDeletionWaitsForTheSyllable)
{
    build(QStringLiteral("하나\n둘"));
    select(body()->text().size());
    preedit(body(), QStringLiteral("셋"));
    key(body(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(body()->text(), QStringLiteral("하나\n둘"));
    EXPECT_TRUE(body()->hasMarkedText());
    commit(body(), QStringLiteral("셋"));
    EXPECT_EQ(body()->text(), QStringLiteral("하나\n둘셋"));
    QCoreApplication::processEvents();
    resetByEngine(body(), QStringLiteral("셋"));
    EXPECT_EQ(body()->text(), QStringLiteral("하나"));
    EXPECT_EQ(undoName(), QStringLiteral("현재 줄 삭제"));
    body()->editingUndoManager()->undo();
    EXPECT_EQ(body()->text(), QStringLiteral("하나\n둘셋"));

    // More typing before the deferred turn drops the deletion.
    preedit(body(), QStringLiteral("넷"));
    key(body(), Qt::Key_D, Qt::ControlModifier);
    commit(body(), QStringLiteral("넷"));
    type(body(), QStringLiteral("!"));
    QCoreApplication::processEvents();
    EXPECT_EQ(body()->text(), QStringLiteral("하나\n둘셋넷!"));
}

TEST_P(Composition, TitlePublishesTheComposingSyllableAndMergesModelValuesAfter)
{
    build(QString(), QStringLiteral("제목"));
    VosselTitleNativeTextView *title = titleView->textView();
    title->setFocus(Qt::OtherFocusReason);
    title->setSelectedRange({title->text().size(), 0});
    preedit(title, QStringLiteral("하"));
    EXPECT_EQ(titleBinding, QStringLiteral("제목하"));
    EXPECT_TRUE(focus->isComposing());
    NoteTitleTextViewConfiguration next;
    next.text = QStringLiteral("새 제목");
    next.onTextChange = [this](const QString &t) { titleBinding = t; };
    titleView->update(next);
    EXPECT_EQ(title->text(), QStringLiteral("제목"));
    commit(title, QStringLiteral("하"));
    resetByEngine(title, QStringLiteral("하"));
    EXPECT_EQ(title->text(), QStringLiteral("새 제목하"));
    EXPECT_EQ(titleBinding, QStringLiteral("새 제목하"));
    EXPECT_FALSE(focus->isComposing());
}

INSTANTIATE_TEST_SUITE_P(Engines, Composition, ::testing::Values(Engine::flushesOnReset, Engine::quiet));

using TitleAndFocus = BodyEditingFixture;

TEST_F(TitleAndFocus, TitleIsOneLineAndReturnGoesToTheBody)
{
    build(QStringLiteral("본문"), QStringLiteral("제목"));
    VosselTitleNativeTextView *title = titleView->textView();
    title->setFocus(Qt::OtherFocusReason);
    title->setSelectedRange({title->text().size(), 0});
    QMimeData lines;
    lines.setText(QStringLiteral(" 하나\r\n둘\n셋"));
    title->insertText(lines.text());
    EXPECT_EQ(title->text(), QStringLiteral("제목 하나 둘 셋"));
    EXPECT_EQ(titleBinding, QStringLiteral("제목 하나 둘 셋"));
    key(title, Qt::Key_Return);
    EXPECT_EQ(title->text(), QStringLiteral("제목 하나 둘 셋"));
    EXPECT_TRUE(body()->hasFocus());
    EXPECT_EQ(body()->selectedRange(), (NoteTextRange{0, 0}));
}

TEST_F(TitleAndFocus, UpOnTheFirstBodyLineReachesTheTitleAtTheSameX)
{
    build(QStringLiteral("가나다라마\n둘째 줄"), QStringLiteral("가나다라마바사"));
    select(3);
    const int bodyX = body()->viewport()->mapToGlobal(body()->cursorRect().topLeft()).x();
    key(body(), Qt::Key_Up);
    VosselTitleNativeTextView *title = titleView->textView();
    ASSERT_TRUE(title->hasFocus());
    const int titleX = title->viewport()->mapToGlobal(title->cursorRect().topLeft()).x();
    EXPECT_NEAR(titleX, bodyX, 12); // the title's letters are wider
    EXPECT_GT(title->selectedRange().location, 0);

    // On the second line Up only moves the caret.
    body()->setFocus(Qt::OtherFocusReason);
    select(8);
    key(body(), Qt::Key_Up);
    EXPECT_TRUE(body()->hasFocus());
    // Shifted arrows never leave the field.
    select(2);
    key(body(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(body()->hasFocus());
}

TEST_F(TitleAndFocus, ObserverFollowsItsMemoAndStopsWithTheView)
{
    build(QStringLiteral("a"));
    ChecklistTransferCompositionObserver &observer = body()->checklistTransferCompositionObserver;
    EXPECT_TRUE(observer.isObserving());
    const QUuid other = QUuid::createUuid();
    observer.observe(other, body(), [this] { body()->commitMarkedTextEverywhere(); });
    select(1);
    preedit(body(), QStringLiteral("가"));
    ChecklistTransferCompositionObserver::postWillCaptureSnapshot(noteID);
    EXPECT_TRUE(body()->hasMarkedText());
    ChecklistTransferCompositionObserver::postWillCaptureSnapshot(other);
    EXPECT_FALSE(body()->hasMarkedText());
    observer.observe(std::nullopt, body(), nullptr);
    EXPECT_FALSE(observer.isObserving());
}
