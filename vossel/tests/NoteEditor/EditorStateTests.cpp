#include "VosselCore/Note/Note.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteEditorSmallActions.h"
#include "vossel/NoteEditor/NoteIdleThinkingState.h"
#include "vossel/NoteEditor/NoteWindowTipView.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vossel;

TEST(NoteWindowTipView, SentencesFollowTheBindings)
{
    EditorShortcuts shortcuts{std::make_shared<InMemoryUserDefaults>()};
    const QStringList fresh = NoteWindowTipView::tips(shortcuts);
    const QStringList expected{
        "Ctrl+I로 체크박스를 넣고 뺍니다.",
        "Meta+Shift+I로 체크박스를 체크하거나 풉니다.",
        "Meta+Shift+↑ / Meta+Shift+↓로 해야할 일 줄을 옮깁니다.",
        "Ctrl+Enter로 AI와 대화하기를 엽니다.",
        "태그 옆 화살표로 아래 패널을 접고 펼칩니다.",
        "Ctrl+S로 저장하고, Esc로 창을 닫습니다.",
    };
    EXPECT_EQ(fresh, expected);
    shortcuts.setShortcut(KeyShortcut{40, KeyShortcut::controlBit, "K"}, EditorShortcutAction::insertCheckbox);
    shortcuts.setShortcut(KeyShortcut{36, KeyShortcut::optionBit, "↩"}, EditorShortcutAction::organize);
    const QStringList rebound = NoteWindowTipView::tips(shortcuts);
    EXPECT_EQ(rebound[0], QStringLiteral("Meta+K로 체크박스를 넣고 뺍니다."));
    EXPECT_EQ(rebound[3], QStringLiteral("Alt+Enter로 AI와 대화하기를 엽니다."));
}

TEST(NoteWindowTipView, RotatesUnlessOffOrChatting)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    const QUuid memo = QUuid::createUuid();
    NoteWindowTipView strip(memo, defaults);
    EXPECT_EQ(strip.objectName(), QStringLiteral("note-window-tip"));
    EXPECT_EQ(strip.size(), QSize(300, 28));
    bool chatting = false;
    strip.isChatShowing = [&](const QUuid &id) { return id == memo && chatting; };
    for (int i = 0; i < 6; ++i)
        strip.rotate();
    EXPECT_EQ(strip.index(), 6);
    EXPECT_EQ(strip.currentTip(), NoteWindowTipView::tips(EditorShortcuts::shared()).first());
    chatting = true;
    strip.rotate();
    EXPECT_EQ(strip.index(), 6);
    chatting = false;
    defaults->setBool(NoteWindowTipView::enabledKey, false);
    strip.rotate();
    EXPECT_EQ(strip.index(), 6);
    NoteWindowTipView withoutMemo(std::nullopt, nullptr);
    withoutMemo.isChatShowing = [](const QUuid &) { return true; };
    withoutMemo.rotate();
    EXPECT_EQ(withoutMemo.index(), 1);
}

TEST(NoteIdleThinkingState, TransitionsPublishAsTheModelExpects)
{
    NoteIdleThinkingState off(false, 30, nullptr);
    off.pause(QStringLiteral("오류"));
    EXPECT_FALSE(off.isPaused());
    EXPECT_FALSE(off.message());

    NoteIdleThinkingState on(true, 30, nullptr);
    int awaiting = 0, waiting = 0;
    QObject::connect(&on, &NoteIdleThinkingState::isAwaitingInputChanged, [&] { ++awaiting; });
    QObject::connect(&on, &NoteIdleThinkingState::isWaitingChanged, [&] { ++waiting; });
    on.awaitUserInput();
    on.awaitUserInput(); // goes false and back to true
    EXPECT_TRUE(on.isAwaitingInput());
    EXPECT_EQ(awaiting, 3);
    on.cancel();
    on.cancel();
    EXPECT_EQ(waiting, 0);
    on.pause(QStringLiteral("잠시 멈춤"));
    EXPECT_TRUE(on.isPaused());
    EXPECT_FALSE(on.isAwaitingInput());
    on.awaitUserInput();
    EXPECT_FALSE(on.isAwaitingInput());
}

TEST(NoteEditorSmallActions, PanelSwitchesAreSharedAndStaleClicksDoNothing)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    NoteEditorSmallActions one(defaults), other(defaults);
    EXPECT_TRUE(one.lowerPanelVisible());
    one.toggleLowerPanel(true);
    EXPECT_FALSE(other.lowerPanelVisible());
    other.toggleLowerPanel(true); // drawn before the fold
    EXPECT_FALSE(one.lowerPanelVisible());

    defaults->setBool(NoteEditorSmallActions::imagesVisibleKey, false);
    EXPECT_FALSE(one.imagesPasted(false));
    EXPECT_FALSE(one.imagePanelVisible());
    EXPECT_TRUE(one.imagesPasted(true));
    EXPECT_TRUE(one.imagePanelVisible());

    Note note;
    NoteEditorSmallActions::togglingPin()(note);
    NoteEditorSmallActions::togglingPin()(note);
    EXPECT_FALSE(note.isPinned);
    NoteEditorSmallActions::settingColor(NoteColor::sage)(note);
    EXPECT_EQ(note.color, NoteColor::sage);
}

TEST(NoteEditorFocus, ComposingFlagsMergeAndTheOrganizeKeyWaitsForThem)
{
    NoteEditorFocus focus;
    std::vector<bool> told;
    focus.onCompositionChange = [&](bool v) { told.push_back(v); };
    focus.setTitleComposing(true);
    focus.setTitleComposing(true);
    focus.setBodyComposing(true);
    focus.setTitleComposing(false);
    EXPECT_TRUE(focus.isComposing());
    focus.resetComposition();
    EXPECT_EQ(told, (std::vector<bool>{true, true, true, false}));

    int organized = 0;
    focus.onOrganizeShortcut = [&] { ++organized; };
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::ControlModifier);
    QKeyEvent plainReturn(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(focus.handleOrganizeShortcut(&enter)); // keypad Enter counts as Return
    EXPECT_FALSE(focus.handleOrganizeShortcut(&plainReturn));
    EXPECT_EQ(organized, 1);
}
