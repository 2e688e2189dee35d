#include "vossel/CanvasFurniture/CanvasCardControls.h"

#include <gtest/gtest.h>

namespace vossel {
namespace {

using Kind = CanvasCardControlKey::Kind;
using Key = CanvasCardControls::Key;

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

CanvasCardRegion region(int n, QPointF origin)
{
    CanvasCardRegion r;
    r.id = idNumber(n);
    r.frame = QRectF(origin, QSizeF(240, 160));
    r.openFrame = QRectF(origin + QPointF(200, 8), QSizeF(24, 24));
    r.deleteFrame = QRectF(origin + QPointF(8, 8), QSizeF(20, 20));
    r.positionPinFrame = QRectF(origin + QPointF(170, 8), QSizeF(20, 20));
    r.footerActions[CanvasCardFooterAction::tags] = QRectF(origin + QPointF(8, 130), QSizeF(20, 20));
    r.footerActions[CanvasCardFooterAction::ai] = QRectF(origin + QPointF(40, 130), QSizeF(0, 20)); // empty
    return r;
}

Key key(int n, Kind kind, std::optional<CanvasCardFooterAction> footer = std::nullopt)
{
    return Key{idNumber(n), CanvasCardControlKey{kind, footer}};
}

class CardControlsTest : public ::testing::Test
{
protected:
    CanvasCardControls controls;
    std::vector<std::string> calls;
    CanvasCardControlCallbacks callbacks()
    {
        CanvasCardControlCallbacks c;
        c.onOpenCard = [this](const QUuid &) { calls.push_back("open"); };
        c.onDeleteCard = [this](const QUuid &) { calls.push_back("delete"); };
        c.onCardFooterAction = [this](const QUuid &, CanvasCardFooterAction a) {
            calls.push_back("footer " + std::to_string(int(a)));
        };
        return c;
    }
};

TEST_F(CardControlsTest, ControlKeysAreFifteenInTheFixedOrder)
{
    const auto keys = CanvasCardControls::controlKeys(idNumber(1));
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[0].kind.kind, Kind::open);
    EXPECT_EQ(keys[5].kind.kind, Kind::deleteCard);
    EXPECT_EQ(keys[6].kind.kind, Kind::media);
    EXPECT_EQ(keys[7].kind.footer, CanvasCardFooterAction::connections);
    EXPECT_EQ(keys[14].kind.footer, CanvasCardFooterAction::dietMeal);
}

TEST_F(CardControlsTest, PlacesOnlyControlsWithACallbackAndANonEmptyRectangle)
{
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    EXPECT_EQ(controls.enabledControlKinds(), CanvasCardControls::openBit | CanvasCardControls::deleteBit |
                                                  CanvasCardControls::footerBit);
    EXPECT_TRUE(controls.control(key(1, Kind::open)));
    EXPECT_TRUE(controls.control(key(1, Kind::deleteCard)));
    EXPECT_FALSE(controls.control(key(1, Kind::positionPin))); // no pin actions
    EXPECT_TRUE(controls.control(key(1, Kind::footer, CanvasCardFooterAction::tags)));
    EXPECT_FALSE(controls.control(key(1, Kind::footer, CanvasCardFooterAction::ai))); // empty rectangle
    EXPECT_EQ(controls.controlCount(), 6u);
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 2);

    // A zero-sized open frame retires the open control.
    auto changed = region(1, {0, 0});
    changed.openFrame = QRectF(10, 10, 0, 0);
    controls.update({changed, region(2, {300, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    EXPECT_FALSE(controls.control(key(1, Kind::open)));
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 3); // card 2 was unchanged and skipped
    EXPECT_EQ(controls.spareCount(), 1u);
}

TEST_F(CardControlsTest, ClearingACallbackReconcilesEveryCardAndRetiresItsKind)
{
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    auto without = callbacks();
    without.onDeleteCard = nullptr;
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, false, std::nullopt, without, std::nullopt);
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 4);
    EXPECT_FALSE(controls.control(key(1, Kind::deleteCard)));
    EXPECT_FALSE(controls.control(key(2, Kind::deleteCard)));
    // Nothing changed: nothing is touched.
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, false, std::nullopt, without, std::nullopt);
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 4);
}

TEST_F(CardControlsTest, MountedSetDecidesWhichCardsHaveControls)
{
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, true, std::set{idNumber(1)}, callbacks(), std::nullopt);
    EXPECT_TRUE(controls.control(key(1, Kind::open)));
    EXPECT_FALSE(controls.control(key(2, Kind::open)));
    // Card 2 mounts: only it is reconciled.
    controls.update({}, false, std::set{idNumber(1), idNumber(2)}, callbacks(), std::nullopt);
    EXPECT_TRUE(controls.control(key(2, Kind::open)));
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 2);
    // A mounted id without a region loses everything.
    controls.update({region(2, {300, 0})}, true, std::set{idNumber(1), idNumber(2)}, callbacks(), std::nullopt);
    EXPECT_FALSE(controls.control(key(1, Kind::open)));
    // The dismantled bridge: no regions, no callbacks, no mounted ids.
    controls.update({}, true, std::set<QUuid>{}, {}, std::nullopt);
    EXPECT_EQ(controls.controlCount(), 0u);
}

TEST_F(CardControlsTest, PooledControlsComeBackWithAFreshIdentity)
{
    controls.update({region(1, {0, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    const CanvasCardControl *open = controls.control(key(1, Kind::open));
    controls.update({region(2, {0, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    EXPECT_EQ(controls.spareCount(), 0u); // card 1's three controls went to card 2
    const CanvasCardControl *reused = controls.control(key(2, Kind::footer, CanvasCardFooterAction::tags));
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->noteID, idNumber(2));
    EXPECT_FALSE(reused->hidden);
    (void)open;
}

TEST_F(CardControlsTest, ThePoolHoldsAtMostSixHundred)
{
    std::vector<CanvasCardRegion> many;
    for (int i = 0; i < 210; ++i)
        many.push_back(region(i + 1, {double(i) * 300, 0}));
    controls.update(many, true, std::nullopt, callbacks(), std::nullopt); // 630 controls
    EXPECT_EQ(controls.controlCount(), 630u);
    controls.update({}, true, std::nullopt, callbacks(), std::nullopt);
    EXPECT_EQ(controls.controlCount(), 0u);
    EXPECT_EQ(controls.spareCount(), 600u);
}

TEST_F(CardControlsTest, PressesRunTheirCallbackAndThePinOnlyUnpins)
{
    std::set<QUuid> locked{idNumber(1)};
    std::vector<std::pair<QUuid, bool>> pins;
    CanvasCardPositionPinActions pin{true, [&](const QUuid &id) { return locked.count(id) > 0; },
                                     [&](const QUuid &id, bool l) { pins.emplace_back(id, l); }};
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, true, std::nullopt, callbacks(), pin);
    ASSERT_TRUE(controls.control(key(1, Kind::positionPin)));
    controls.control(key(1, Kind::open))->action();
    controls.control(key(1, Kind::footer, CanvasCardFooterAction::tags))->action();
    controls.control(key(1, Kind::positionPin))->action();
    controls.control(key(2, Kind::positionPin))->action(); // not locked: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "footer 1"}));
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0], std::pair(idNumber(1), false));

    pin.canWrite = false; // a read-only canvas has no pins
    controls.update({region(1, {0, 0}), region(2, {300, 0})}, false, std::nullopt, callbacks(), pin);
    EXPECT_FALSE(controls.control(key(1, Kind::positionPin)));
}

TEST_F(CardControlsTest, ACoveredCardsControlDoesNotAnswer)
{
    // Card 1 stands first and covers the left part of card 2.
    controls.update({region(1, {0, 0}), region(2, {100, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    const QPointF onOpen2(100 + 210, 16);  // card 2's open button, outside card 1
    const QPointF onDelete2(100 + 12, 12); // card 2's delete button, under card 1
    EXPECT_TRUE(controls.cardControl(idNumber(2), {Kind::open, std::nullopt}, onOpen2));
    EXPECT_FALSE(controls.cardControl(idNumber(2), {Kind::deleteCard, std::nullopt}, onDelete2));
    EXPECT_EQ(controls.controlAt(onOpen2)->kind.kind, Kind::open);
    EXPECT_EQ(controls.controlAt(QPointF(12, 12))->noteID, idNumber(1));
}

TEST_F(CardControlsTest, ALiveMoveCarriesExistingControlsOnly)
{
    controls.update({region(1, {0, 0})}, true, std::nullopt, callbacks(), std::nullopt);
    const auto revision = controls.cardRegionsRevision();
    auto moved = region(1, {50, 40});
    moved.mediaFrame = QRectF(60, 60, 20, 20); // a control only the moved region has
    controls.moveCardRegion(moved);
    EXPECT_EQ(controls.cardRegionsRevision(), revision + 1);
    EXPECT_EQ(controls.control(key(1, Kind::open))->frame, QRectF(250, 48, 24, 24));
    EXPECT_FALSE(controls.control(key(1, Kind::media)));
    EXPECT_EQ(controls.cardRegions().front().frame.topLeft(), QPointF(50, 40));
    // The next table update reconciles the moved card again, although its region is equal.
    controls.update({moved}, true, std::nullopt, callbacks(), std::nullopt);
    EXPECT_EQ(controls.cardControlReconciledRegionCount(), 2);
}

} // namespace
} // namespace vossel
