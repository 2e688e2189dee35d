#include "theme/Skin/NoteColorTheme.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteWindowTipView.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/NoteTitleTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QInputMethodEvent>
#include <QLayout>
#include <QMessageBox>
#include <QKeyEvent>

namespace {
// A key press and release, delivered as the window system would.
void keyClick(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}
} // namespace

using namespace vossel;
using namespace vossel::testing;
using Mode = StickyWindowCoordinator::PresentationMode;

TEST(StickyWindowCoordinator, PresentationModeReadsExactlyOne)
{
    const std::vector<std::pair<Environment, Mode>> cases = {
        {{}, Mode::interactive},
        {{{"WEMBI_RECORD_WINDOWS", "1"}}, Mode::recording},
        {{{"WEMBI_RECORD_WINDOWS", "true"}}, Mode::interactive},
        {{{"WEMBI_OFFSCREEN_WINDOWS", "1"}}, Mode::offscreen},
        {{{"WEMBI_OFFSCREEN_WINDOWS", "1"}, {"WEMBI_RECORD_WINDOWS", "1"}}, Mode::recording},
        {{{"WEMBI_OFFSCREEN_WINDOWS", "yes"}}, Mode::interactive},
    };
    for (const auto &[environment, mode] : cases)
        EXPECT_EQ(StickyWindowCoordinator::presentationModeFor(environment), mode);
}

TEST(StickyWindowCoordinator, RecordingModeRecordsEveryOpeningAndMakesNoWindow)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::recording);
    const QUuid id = model.addNote();
    coordinator.openWindow(id, model.hooks);
    coordinator.openWindow(id, model.hooks);
    EXPECT_EQ(coordinator.openedIDs(), (std::vector<QUuid>{id, id}));
    EXPECT_EQ(model.opened.size(), 1u);
    EXPECT_FALSE(coordinator.window(id));
    model.dirty = {id};
    model.failingSaves = {id};
    coordinator.closeWindow(id);
    EXPECT_EQ(coordinator.recordedModels().count(id), 1u); // a failed save keeps the record
    model.failingSaves.clear();
    coordinator.closeWindow(id);
    EXPECT_EQ(coordinator.recordedModels().count(id), 0u);
    EXPECT_EQ(model.closed, (std::vector<QUuid>{id}));
}

TEST(StickyWindowCoordinator, SecureCardsAndAIMemosNeverGetAWindow)
{
    FakeModel model;
    std::vector<QUuid> secure;
    model.hooks.secureCardStorage = [&](const QUuid &id) { secure.push_back(id); };
    StickyWindowCoordinator coordinator(Mode::offscreen);
    const QUuid card = model.addNote();
    model.notes[card].secureCard = SecureCardEnvelope{};
    const QUuid ai = model.addNote();
    model.notes[ai].aiOrigin = NoteAIOrigin{};
    const QUuid archivedAI = model.addNote();
    model.notes[archivedAI].aiOrigin = NoteAIOrigin{};
    model.notes[archivedAI].archivedAt = Date::fromSecondsSince1970(1);
    for (const QUuid &id : {card, ai, archivedAI})
        coordinator.openWindow(id, model.hooks);
    EXPECT_EQ(secure, (std::vector<QUuid>{card}));
    EXPECT_EQ(model.revealed, (std::vector<QUuid>{ai}));
    EXPECT_FALSE(coordinator.window(card));
    EXPECT_FALSE(coordinator.window(ai));
    EXPECT_TRUE(coordinator.window(archivedAI));
}

TEST(StickyWindowCoordinator, WindowsOpenAtTheStoredSizeOnceEachAndStayInvisibleOffscreen)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::offscreen);
    const QUuid first = model.addNote(), second = model.addNote();
    coordinator.openWindow(first, model.hooks);
    StickyNoteWindow *w = coordinator.window(first);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(430, 650));
    EXPECT_EQ(w->minimumSize(), QSize(430, 450));
    EXPECT_EQ(w->objectName(), "sticky-" + first.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(w->isVisible());
    coordinator.openWindow(first, model.hooks);
    EXPECT_EQ(coordinator.openNoteIDs().size(), 1u);

    w->resize(500, 700);
    coordinator.windowDidEndLiveResize(w);
    coordinator.openWindow(second, model.hooks);
    EXPECT_EQ(coordinator.window(second)->size(), QSize(500, 700));
    EXPECT_EQ(w->size(), QSize(500, 700));
}

TEST(StickyWindowCoordinator, CtrlSSavesOnlyAnEditedMemo)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::offscreen);
    const QUuid id = model.addNote();
    coordinator.openWindow(id, model.hooks);
    StickyNoteWindow *w = coordinator.window(id);
    keyClick(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(model.saved.empty());
    ASSERT_TRUE(w->bodyView);
    VosselNativeTextView *editor = w->bodyView->textView();
    for (const char c : {'a', 'b'})
        keyClick(editor, Qt::Key(Qt::Key_A + (c - 'a')), Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(model.dirty, std::set<QUuid>{id});
    keyClick(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(model.saved.empty());
    keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(model.saved, (std::vector<QUuid>{id}));
}

TEST(StickyWindowCoordinator, ClosingCommitsTheCompositionThenKeepsAnUnsavableMemoOpen)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::interactive);
    const QUuid id = model.addNote();
    model.notes[id].isPinned = true;
    coordinator.openWindow(id, model.hooks);
    StickyNoteWindow *w = coordinator.window(id);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    VosselNativeTextView *editor = w->bodyView->textView();
    editor->setFocus();
    QInputMethodEvent compose(QStringLiteral("한"), {});
    QCoreApplication::sendEvent(editor, &compose);
    EXPECT_TRUE(editor->hasMarkedText());
    model.dirty = {id};
    model.failingSaves = {id};

    coordinator.closeWindow(id);
    EXPECT_FALSE(editor->hasMarkedText());
    EXPECT_EQ(editor->text(), "한");
    EXPECT_EQ(coordinator.window(id), w);
    auto alerts = w->findChildren<QMessageBox *>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->text(), "메모를 저장하지 못했어요");
    alerts[0]->close();

    model.failingSaves.clear();
    w->close();
    EXPECT_FALSE(coordinator.window(id));
    EXPECT_EQ(model.unpinned, (std::vector<QUuid>{id}));
    EXPECT_EQ(model.closed, (std::vector<QUuid>{id}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(StickyWindowCoordinator, WritingFocusFollowsActivation)
{
    FakeModel model;
    QStringList calls;
    model.hooks.noteWindowDidBecomeKey = [&](const QUuid &) { calls << "key"; };
    model.hooks.noteWindowDidActivate = [&](const QUuid &) { calls << "activate"; };
    model.hooks.noteWindowDidResign = [&](const QUuid &) { calls << "resign"; };
    StickyWindowCoordinator coordinator(Mode::offscreen);
    std::vector<std::optional<QUuid>> music;
    coordinator.musicSetActiveMemo = [&](const std::optional<QUuid> &id) { music.push_back(id); };
    const QUuid id = model.addNote();
    coordinator.openWindow(id, model.hooks);
    coordinator.activateNoteWindow(coordinator.window(id));
    coordinator.activateNoteWindow(coordinator.window(id));
    EXPECT_EQ(coordinator.activeNoteIDs(), std::set<QUuid>{id});
    coordinator.resignAllNotes();
    EXPECT_TRUE(coordinator.activeNoteIDs().empty());
    EXPECT_EQ(calls, (QStringList{"key", "activate", "resign"}));
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music.front(), id);
    EXPECT_EQ(music.back(), std::nullopt);
}

TEST(StickyWindowCoordinator, AMemoWindowPaintsItsEditor)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::interactive);
    const QUuid id = model.addNote(QStringLiteral("장보기"));
    model.notes[id].body = QStringLiteral("우유\n달걀");
    coordinator.openWindow(id, model.hooks);
    StickyNoteWindow *w = coordinator.window(id);
    ASSERT_TRUE(w);
    const QImage image = w->grab().toImage();
    image.save(QStringLiteral("memo-window.png"));
    // The margin shows the memo's fill, not an unpainted window.
    EXPECT_EQ(image.pixelColor(4, 4).rgb(), fill(NoteColor::paper).rgb());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Typing in a memo window's title and body reaches the model through the editor's own
// views, and a change made elsewhere comes back into them.
TEST(StickyWindowCoordinator, TheEditorWritesTitleAndBodyToTheModelAndFollowsIt)
{
    FakeModel model;
    std::vector<QString> titles;
    std::vector<NoteChecklistDocument> bodies;
    model.hooks.setNoteTitle = [&](const QUuid &, const QString &t) { titles.push_back(t); };
    model.hooks.setNoteChecklist = [&](const QUuid &id, const NoteChecklistDocument &d) {
        bodies.push_back(d);
        model.notes[id].body = d.body;
    };
    StickyWindowCoordinator coordinator(Mode::offscreen);
    const QUuid id = model.addNote(QStringLiteral("장보기"));
    coordinator.openWindow(id, model.hooks);
    StickyNoteWindow *w = coordinator.window(id);
    ASSERT_TRUE(w && w->titleView && w->bodyView && w->editorFocus && w->tipView);
    EXPECT_EQ(w->editorFocus->title, w->titleView->textView());
    EXPECT_EQ(w->editorFocus->body, w->bodyView->textView());
    EXPECT_EQ(w->bodyView->textView()->focusBridge, w->editorFocus);

    VosselNativeTextView *body = w->bodyView->textView();
    body->setFocus();
    QInputMethodEvent compose(QStringLiteral("우"), {});
    QCoreApplication::sendEvent(body, &compose);
    EXPECT_TRUE(bodies.empty()); // a composing syllable is not the memo's text yet
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("☐ 우유"));
    QCoreApplication::sendEvent(body, &commit);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back().body, QStringLiteral("☐ 우유"));
    EXPECT_EQ(bodies.back().items.size(), 1u);
    keyClick(body, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(bodies.back().body.startsWith(QStringLiteral("☐ 우유\n")));
    EXPECT_EQ(bodies.back().body, body->text());

    VosselTitleNativeTextView *title = w->titleView->textView();
    title->setSelectedRange(NoteTextRange{title->text().size(), 0});
    QInputMethodEvent titleCommit;
    titleCommit.setCommitString(QStringLiteral("!"));
    QCoreApplication::sendEvent(title, &titleCommit);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), QStringLiteral("장보기!"));

    // The editor reads the model's memo afresh at each change notice.
    Note &changed = model.notes[id];
    changed.title = QStringLiteral("마트");
    changed.body = QStringLiteral("달걀");
    changed.checklist.reset();
    coordinator.refreshWindow(changed);
    EXPECT_EQ(title->text(), QStringLiteral("마트"));
    EXPECT_EQ(body->text(), QStringLiteral("달걀"));
}

TEST(StickyWindowCoordinator, TheTipStripSitsRightAlignedAtopTheWindow)
{
    FakeModel model;
    StickyWindowCoordinator coordinator(Mode::offscreen);
    const QUuid id = model.addNote();
    coordinator.openWindow(id, model.hooks);
    StickyNoteWindow *w = coordinator.window(id);
    ASSERT_TRUE(w && w->tipView);
    w->layout()->setGeometry(w->rect());
    const QRect tip = w->tipView->geometry();
    EXPECT_EQ(tip.size(), QSize(300, 28));
    EXPECT_EQ(tip.right(), w->width() - 12 - 1);
    EXPECT_EQ(tip.top(), 12);
    EXPECT_LT(tip.bottom(), w->titleView->mapTo(w, QPoint(0, 0)).y());
}
