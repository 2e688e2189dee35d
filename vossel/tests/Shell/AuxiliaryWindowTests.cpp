#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselAuxiliaryWindow.h"
#include "vossel/TextEditing/VosselEditableTextView.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>

using namespace vossel;
using namespace vossel::testing;

namespace {
bool pressEscape(QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    QCoreApplication::sendEvent(target, &press);
    return press.isAccepted();
}

struct EscapeFixture : ::testing::Test
{
    VosselAuxiliaryWindow window;
    QWidget *popover(QWidget *owner)
    {
        auto *p = new QWidget(owner, Qt::Popup);
        p->resize(100, 60);
        p->show();
        return p;
    }
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
};
} // namespace

TEST_F(EscapeFixture, EscapeClosesPopoversNewestFirstThenTheWindow)
{
    QWidget *first = popover(&window);
    QWidget *second = popover(&window);
    ASSERT_EQ(VosselPopoverDismissal::shared().entries().size(), 2);
    EXPECT_TRUE(closeOnEscape(std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier).get(), &window));
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(closeOnEscape(std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier).get(), &window));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(VosselPopoverDismissal::shared().entries().isEmpty());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(closeOnEscape(&escape, &window));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EscapeFixture, ModifiedEscapeAndAnOpenCompositionCloseNothing)
{
    for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, modifier);
        EXPECT_FALSE(closeOnEscape(&escape, &window));
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    EXPECT_FALSE(closeOnEscape(&other, &window));

    auto *editor = new VosselEditableTextView(&window);
    editor->show();
    editor->setFocus();
    QInputMethodEvent compose(QStringLiteral("ㅎ"), {});
    QCoreApplication::sendEvent(editor, &compose);
    ASSERT_EQ(window.focusWidget(), editor);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(closeOnEscape(&escape, &window));
    EXPECT_TRUE(window.isVisible());
    // Delivered to the editor, the key reaches the window's handling once the composition ends.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ㅎ"));
    QCoreApplication::sendEvent(editor, &commit);
    pressEscape(editor);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EscapeFixture, APopoverOfAnotherWindowIsNotThisWindows)
{
    VosselAuxiliaryWindow other;
    other.show();
    QWidget *foreign = popover(&other);
    VosselPopoverDismissal::shared().popoverWillShow(foreign, &other);
    EXPECT_FALSE(VosselPopoverDismissal::shared().closeTopmostPopover(&window));
    EXPECT_TRUE(foreign->isVisible());
    EXPECT_TRUE(VosselPopoverDismissal::shared().closeTopmostPopover(&other));
}

TEST(PlaceWindowBesideMainWindow, CentresOnTheMainWindowInsideTheScreen)
{
    QWidget main;
    main.setObjectName(QStringLiteral("library"));
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    main.setGeometry(visible.left() + 100, visible.top() + 100, 600, 400);
    main.show();
    setRememberedMainWindow(&main);

    QWidget window;
    window.resize(200, 100);
    placeWindowBesideMainWindow(&window);
    EXPECT_EQ(window.frameGeometry().center(), main.frameGeometry().center());

    QWidget huge;
    huge.resize(visible.width() + 200, visible.height() + 200);
    placeWindowBesideMainWindow(&huge);
    EXPECT_EQ(huge.pos(), visible.topLeft());

    // The main window itself, and no anchor at all: centred on the screen.
    placeWindowBesideMainWindow(&main);
    EXPECT_EQ(main.frameGeometry().center(), visible.center());
    main.hide();
    QWidget fallback;
    fallback.setGeometry(visible.left(), visible.top(), 300, 300);
    placeWindowBesideMainWindow(&window, &fallback);
    EXPECT_EQ(window.frameGeometry().center(), fallback.frameGeometry().center());
    placeWindowBesideMainWindow(&window);
    EXPECT_EQ(window.frameGeometry().center(), visible.center());
    setRememberedMainWindow(nullptr);
}

#include "vossel/Shell/VosselSceneWindowPresentation.h"

TEST(VosselSceneWindowPresentation, CentresOnEachOpeningButNotOnASwitchBack)
{
    QWidget main;
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    main.setGeometry(visible.left() + 50, visible.top() + 50, 800, 600);
    main.show();
    new VosselSceneWindowPresentation(&main, true);
    ASSERT_EQ(rememberedMainWindow(), &main);

    SceneWindow settings(QStringLiteral("settings"), QStringLiteral("설정"), QSize(300, 200));
    settings.show();
    EXPECT_EQ(settings.frameGeometry().center(), main.frameGeometry().center());
    settings.move(visible.left(), visible.top());
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&settings, &activate);
    EXPECT_EQ(settings.pos(), visible.topLeft());
    settings.close();
    settings.show();
    EXPECT_EQ(settings.frameGeometry().center(), main.frameGeometry().center());
    // Escape closes it like the application's own windows.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&settings, &escape);
    EXPECT_FALSE(settings.isVisible());
    setRememberedMainWindow(nullptr);
}
