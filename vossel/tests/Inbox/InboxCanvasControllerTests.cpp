#include "vossel/Inbox/InboxCanvasController.h"

#include "vossel/Inbox/InboxCanvasView.h"
#include "vossel/Inbox/InboxEnabledState.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// A controller over one 1440 × 900 screen with a 25-point top bar, a manual clock, a
// wall clock that only moves when told, and a list of inbox memos.
class ControllerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        controller.setClock(clock);
        controller.screens = [this] { return screens; };
        controller.wallClock = [this] { return wallNow; };
        controller.inboxNotes = [this] { return memos; };
        controller.selectInInbox = [this](std::optional<QUuid> id) { selected = id; };
        controller.revealInInbox = [this](QUuid id) { revealed.push_back(id); };
        controller.storeIsOpen = [] { return true; };
        controller.attach(defaults);
    }

    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    std::shared_ptr<UserDefaults> defaults = std::make_shared<MapUserDefaults>();
    InboxScreens screens{{QRectF(0, 0, 1440, 900)}, {QRectF(0, 25, 1440, 875)}, 0};
    double wallNow = 1000;
    std::vector<InboxMemoStamp> memos;
    std::optional<QUuid> selected;
    std::vector<QUuid> revealed;
    InboxCanvasController controller;
};

TEST_F(ControllerFixture, AttachShowsOneHandleOnTheRightEdgeAtFortyFivePercent)
{
    ASSERT_TRUE(controller.handle());
    EXPECT_TRUE(controller.handle()->isVisible());
    EXPECT_EQ(controller.handle()->geometry(), QRect(1422, qRound(25 + 0.45 * 789), 18, 86));
    EXPECT_EQ(controller.handle()->objectName(), QStringLiteral("vossel-inbox-handle"));
    EXPECT_FALSE(controller.panel());
    InboxHandleView *first = controller.handle();
    controller.attach(defaults);
    EXPECT_EQ(controller.handle(), first) << "attach is idempotent";
}

TEST_F(ControllerFixture, AttachWithTheSwitchOffLeavesNoHandleAndSwitchingOnBuildsOne)
{
    QSignalSpy changed(&controller, &InboxCanvasController::enabledDidChange);
    controller.setEnabled(false, defaults);
    EXPECT_FALSE(controller.handle());
    EXPECT_EQ(clock->pendingCount(), 0u) << "no timers left";
    EXPECT_FALSE(InboxEnabledState::shared().isOn());
    controller.setEnabled(true, defaults);
    EXPECT_TRUE(controller.handle());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(InboxEnabledState::shared().isOn());
}

TEST_F(ControllerFixture, AttachForgetsAStoredWidthAndALeftSide)
{
    controller.detach();
    defaults->setDouble(InboxKeys::width, 500);
    defaults->setString(InboxKeys::side, QStringLiteral("left"));
    controller.attach(defaults);
    EXPECT_FALSE(defaults->value(InboxKeys::width));
    EXPECT_EQ(defaults->stringValue(InboxKeys::side), QStringLiteral("right"));
}

TEST_F(ControllerFixture, OpenSlidesThePanelOutAndCloseParksItAndStampsLastSeen)
{
    controller.reduceMotion = true;
    controller.open(false);
    ASSERT_TRUE(controller.panel());
    EXPECT_TRUE(controller.isOpen());
    EXPECT_TRUE(controller.panel()->isVisible());
    EXPECT_EQ(controller.panel()->geometry(), QRect(1152, 43, 288, 839));
    EXPECT_EQ(controller.handle()->x(), 1134) << "against the panel's left edge";

    controller.panel()->pinState()->setShowsSettings(true);
    wallNow = 2000;
    controller.close(false);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_FALSE(controller.panel()->isVisible());
    EXPECT_FALSE(controller.panel()->pinState()->showsSettings());
    EXPECT_EQ(defaults->doubleValue(InboxKeys::lastSeenAt), 2000.0);
    EXPECT_EQ(controller.handle()->x(), 1422);
}

TEST_F(ControllerFixture, AQuickOpenCloseOpenEndsOpenWithNoLateOrderOut)
{
    controller.open(false);
    EXPECT_TRUE(controller.isAnimating());
    controller.close(true);
    controller.open(false);
    controller.completeAnimation();
    EXPECT_TRUE(controller.isOpen());
    EXPECT_TRUE(controller.panel()->isVisible());
    EXPECT_EQ(controller.panel()->geometry(), QRect(1152, 43, 288, 839));
    EXPECT_EQ(controller.handle()->geometry().topLeft(), QPoint(1134, qRound(25 + 0.45 * 789)));
}

TEST_F(ControllerFixture, AClosingSlideOrdersThePanelOutAtItsEnd)
{
    controller.reduceMotion = true;
    controller.open(false);
    controller.reduceMotion = false;
    controller.close(true);
    EXPECT_TRUE(controller.panel()->isVisible()) << "still sliding";
    controller.completeAnimation();
    EXPECT_FALSE(controller.panel()->isVisible());
    EXPECT_EQ(controller.handle()->x(), 1422);
}

TEST_F(ControllerFixture, UnpinnedPanelsReopenAtTheDefaultWidthAndPinnedOnesKeepTheirs)
{
    controller.reduceMotion = true;
    controller.open(false);
    const QPointF rightEdge(1440, 400);
    controller.handleDrag({InboxHandleRules::DragAxis::horizontal, false}, rightEdge - QPointF(500, 0));
    EXPECT_EQ(controller.panel()->width(), 500);
    controller.handleDrag({InboxHandleRules::DragAxis::horizontal, true}, rightEdge - QPointF(500, 0));
    EXPECT_EQ(controller.draggedWidth(), 500.0);
    controller.close(false);
    controller.open(false);
    EXPECT_EQ(controller.panel()->width(), 288);

    controller.setPinned(true);
    controller.handleDrag({InboxHandleRules::DragAxis::horizontal, true}, rightEdge - QPointF(100, 0));
    EXPECT_TRUE(controller.isOpen()) << "a pinned panel may be 100 wide";
    EXPECT_EQ(controller.panel()->width(), 100);
    controller.close(false);
    controller.open(false);
    EXPECT_EQ(controller.panel()->width(), 100);
    controller.setPinned(false);
    EXPECT_EQ(controller.panel()->width(), 288) << "unpinning a narrow panel restores 288";
}

TEST_F(ControllerFixture, ReleasingANarrowWidthDragClosesAnUnpinnedPanel)
{
    controller.reduceMotion = true;
    controller.open(false);
    controller.handleDrag({InboxHandleRules::DragAxis::horizontal, false}, QPointF(1340, 400));
    EXPECT_EQ(controller.panel()->width(), 100) << "shrinks below the minimum while dragging";
    controller.handleDrag({InboxHandleRules::DragAxis::horizontal, true}, QPointF(1340, 400));
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(ControllerFixture, MovingTheHandleStoresItsHeight)
{
    controller.handleDrag({InboxHandleRules::DragAxis::move, false}, QPointF(700, 300));
    EXPECT_EQ(controller.handle()->pos(), QPoint(691, 257));
    controller.handleDrag({InboxHandleRules::DragAxis::move, true}, QPointF(700, 25 + 43));
    EXPECT_DOUBLE_EQ(controller.handleY(), 0.08);
    EXPECT_EQ(controller.handle()->x(), 1422) << "snaps back to the edge";
    defaults->setDouble(InboxKeys::handleY, 1.0);
    EXPECT_DOUBLE_EQ(controller.handleY(), 0.92);
    defaults->setString(InboxKeys::handleY, QStringLiteral("high"));
    EXPECT_DOUBLE_EQ(controller.handleY(), 0.45);
}

TEST_F(ControllerFixture, TheHandleCountsAndGlowsForUnseenMemosUntilThePanelOpens)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    memos = {{a, 500}, {b, 600}};
    controller.refreshHandle();
    EXPECT_EQ(controller.handle()->count(), 2);
    EXPECT_TRUE(controller.handle()->glows()) << "a fresh installation has seen nothing";

    controller.reduceMotion = true;
    wallNow = 700;
    controller.open(false);
    EXPECT_FALSE(controller.handle()->glows());
    EXPECT_EQ(selected, b);
    EXPECT_EQ(revealed, std::vector<QUuid>{b});
    EXPECT_EQ(defaults->doubleValue(InboxKeys::lastSeenAt), 700.0);

    memos.push_back({QUuid::createUuid(), 800});
    controller.refreshHandle();
    EXPECT_FALSE(controller.handle()->glows()) << "never glows while open";
    wallNow = 900;
    controller.close(false);
    EXPECT_FALSE(controller.handle()->glows());
    memos.push_back({QUuid::createUuid(), 950});
    clock->advance(2.0);
    EXPECT_TRUE(controller.handle()->glows()) << "the 2-second refresh picks it up";
    EXPECT_EQ(controller.handle()->count(), 4);
}

TEST_F(ControllerFixture, ToggleMakesAnOpenPanelKeyBeforeClosingIt)
{
    controller.reduceMotion = true;
    controller.open(false);
    controller.toggle();
    EXPECT_TRUE(controller.isOpen());
}

TEST_F(ControllerFixture, ThePanelHeaderShowsTitleCountAndFourButtons)
{
    memos = {{QUuid::createUuid(), 1}, {QUuid::createUuid(), 2}, {QUuid::createUuid(), 3}};
    controller.reduceMotion = true;
    controller.open(false);
    InboxPanel *panel = controller.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("inbox-title"))->text(), QStringLiteral("Inbox"));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("inbox-count"))->text(), QStringLiteral("3"));
    for (const char *name : {"inbox-open-vossel", "inbox-new-memo", "inbox-pin", "inbox-settings"})
        EXPECT_TRUE(panel->findChild<QToolButton *>(QString::fromLatin1(name))) << name;
    auto *pin = panel->findChild<QToolButton *>(QStringLiteral("inbox-pin"));
    EXPECT_EQ(pin->toolTip(), QStringLiteral("펼친 채 고정"));
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(controller.isPinned());
    EXPECT_TRUE(panel->pinState()->isPinned());
    EXPECT_EQ(pin->toolTip(), QStringLiteral("고정 풀기"));
    auto *settings = panel->findChild<QToolButton *>(QStringLiteral("inbox-settings"));
    QTest::mouseClick(settings, Qt::LeftButton);
    EXPECT_TRUE(panel->pinState()->showsSettings());
    panel->grab().save(QStringLiteral("inbox-panel.png"));
    controller.handle()->grab().save(QStringLiteral("inbox-handle.png"));
}

TEST_F(ControllerFixture, TheContentBottomIsPublishedOnlyWhenTheCanvasHeightChanges)
{
    controller.reduceMotion = true;
    controller.open(false);
    InboxPinState *pin = controller.panel()->pinState();
    controller.setContentBottom(500);
    EXPECT_EQ(pin->contentBottom(), 0) << "1800 either way";
    controller.setContentBottom(1500);
    EXPECT_EQ(pin->contentBottom(), 1500);
    EXPECT_EQ(controller.canvasSize(), QSizeF(288, 2400));
}

TEST_F(ControllerFixture, NewMemoFromAnywhereWaitsForAFreshPanelAndNeedsTheKeyboard)
{
    int requests = 0;
    controller.requestNewMemo = [&] { ++requests; };
    controller.reduceMotion = true;
    controller.writeNewMemoFromAnywhere();
    clock->advance(0.1);
    EXPECT_EQ(requests, 0);
    clock->advance(0.1);
    // Offscreen windows may or may not take the keyboard: the request follows the key state.
    EXPECT_EQ(requests, controller.panelIsKey() ? 1 : 0);
}

} // namespace

namespace {

// The same controller with the pointer under the test's hand.
class PointerFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        controller.pointerReader = [this] { return pointer; };
        controller.reduceMotion = true;
    }
    void poll(int times = 1) { clock->advance(InboxCanvasController::pointerInterval * times); }

    std::optional<InboxPointer> pointer = InboxPointer{{700, 400}, false};
};

TEST_F(PointerFixture, TwoPollsOnTheRightWallOpenThePanelAndOneDoesNot)
{
    pointer = InboxPointer{{1439, 200}, false};
    poll();
    EXPECT_FALSE(controller.isOpen());
    pointer = InboxPointer{{700, 200}, false};
    poll();
    pointer = InboxPointer{{1439, 200}, false};
    poll();
    EXPECT_FALSE(controller.isOpen()) << "the count starts again off the wall";
    poll();
    EXPECT_TRUE(controller.isOpen());
    EXPECT_TRUE(controller.pointerHasEntered());
}

TEST_F(PointerFixture, TouchingTheHandleOpensAtOnceButNotWithAButtonHeld)
{
    const QPointF onHandle = QRectF(controller.handle()->geometry()).center();
    pointer = InboxPointer{onHandle, true};
    poll(3);
    EXPECT_FALSE(controller.isOpen());
    pointer = InboxPointer{onHandle, false};
    poll();
    EXPECT_TRUE(controller.isOpen());
}

TEST_F(PointerFixture, AfterAVisitLeavingClosesInFourPollsUnlessPinnedOrPressed)
{
    controller.open(false);
    pointer = InboxPointer{{300, 400}, false};
    poll(10);
    EXPECT_TRUE(controller.isOpen()) << "opened by key: stays until visited";
    pointer = InboxPointer{{1300, 400}, false};
    poll();
    pointer = InboxPointer{{300, 400}, true};
    poll(10);
    EXPECT_TRUE(controller.isOpen()) << "a held button never closes it";
    pointer = InboxPointer{{300, 400}, false};
    poll(3);
    EXPECT_TRUE(controller.isOpen());
    poll();
    EXPECT_FALSE(controller.isOpen());

    controller.open(false);
    controller.setPinned(true);
    pointer = InboxPointer{{1300, 400}, false};
    poll();
    pointer = InboxPointer{{300, 400}, false};
    poll(10);
    EXPECT_TRUE(controller.isOpen()) << "pinned";
}

TEST_F(PointerFixture, ABusyPanelDoesNotCloseByHover)
{
    bool busy = true;
    controller.isBusy = [&] { return busy; };
    controller.open(false);
    pointer = InboxPointer{{1300, 400}, false};
    poll();
    pointer = InboxPointer{{300, 400}, false};
    poll(10);
    EXPECT_TRUE(controller.isOpen());
    busy = false;
    poll(4);
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(PointerFixture, EscapeOutsideTextAndCtrlReturnCloseThePanel)
{
    controller.open(false);
    EXPECT_FALSE(controller.handleKey(Qt::Key_Escape, Qt::NoModifier, true));
    EXPECT_TRUE(controller.isOpen());
    EXPECT_FALSE(controller.handleKey(Qt::Key_Return, Qt::NoModifier, false));
    EXPECT_TRUE(controller.handleKey(Qt::Key_Return, Qt::ControlModifier, true));
    EXPECT_FALSE(controller.isOpen());
    controller.open(false);
    EXPECT_TRUE(controller.handleKey(Qt::Key_Escape, Qt::NoModifier, false));
    EXPECT_FALSE(controller.isOpen());
    EXPECT_FALSE(controller.handleKey(Qt::Key_Escape, Qt::NoModifier, false)) << "closed: passed on";
}

TEST_F(PointerFixture, AnOutsideClickClosesOnlyAnUnpinnedPanel)
{
    controller.open(false);
    controller.setPinned(true);
    controller.handleOutsideClick();
    EXPECT_TRUE(controller.isOpen());
    controller.setPinned(false);
    controller.handleOutsideClick();
    EXPECT_FALSE(controller.isOpen());
}

} // namespace

#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Inbox/InboxQuickSettings.h"

#include <QTemporaryDir>

namespace {

TEST_F(ControllerFixture, TheSettingsButtonShowsTheQuickSettingsAndACloseHidesThem)
{
    controller.reduceMotion = true;
    controller.open(false);
    auto *settings = controller.panel()->findChild<QToolButton *>(QStringLiteral("inbox-settings"));
    QTest::mouseClick(settings, Qt::LeftButton);
    QWidget *popup = controller.panel()->content()->quickSettings();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->width(), 230);
    EXPECT_TRUE(popup->findChild<QAbstractButton *>(QStringLiteral("inbox-login")));
    auto *quit = popup->findChild<QAbstractButton *>(QStringLiteral("inbox-quit"));
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->toolTip(), InboxQuickSettings::quitTooltip(false));
    popup->grab().save(QStringLiteral("inbox-quick-settings.png"));
    controller.close(false);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(controller.panel()->pinState()->showsSettings());
}

TEST_F(ControllerFixture, QuittingTheInboxOutsideInboxOnlyModeSwitchesItOff)
{
    controller.reduceMotion = true;
    controller.open(false);
    InboxQuickSettings settings(&controller);
    settings.quit();
    EXPECT_EQ(defaults->boolValue(InboxKeys::enabled), false);
    EXPECT_FALSE(controller.handle());
    EXPECT_FALSE(controller.isOpen());
}

TEST(InboxLoginItem, TheAutostartEntryIsWrittenAndRemoved)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    EXPECT_FALSE(InboxOnlyMode::launchAtLoginEnabled());
    EXPECT_EQ(InboxOnlyMode::setLaunchAtLogin(true), std::nullopt);
    EXPECT_TRUE(InboxOnlyMode::launchAtLoginEnabled());
    QFile entry(InboxOnlyMode::autostartPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\" --launched-at-login\n"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_EQ(InboxOnlyMode::setLaunchAtLogin(false), std::nullopt);
    EXPECT_FALSE(InboxOnlyMode::launchAtLoginEnabled());
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
