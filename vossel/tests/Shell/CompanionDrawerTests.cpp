#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/tests/Shell/ShellFixture.h"

using namespace vossel;
using namespace vossel::testing;
using Mode = RelatedCompanionMode;

namespace {
struct DrawerFixture : ::testing::Test
{
    FakeModel model;
    StickyWindowCoordinator coordinator{StickyWindowCoordinator::PresentationMode::offscreen};
    double clock = 0;
    QUuid id = model.addNote(QStringLiteral("여행"));
    double placementWidth = 360;
    std::optional<QRectF> narrowed;

    void SetUp() override
    {
        CompanionDrawers &d = coordinator.drawers();
        d.now = [this] { return clock; };
        d.visibleFrames = [] { return std::vector<QRectF>{QRectF(0, 0, 1600, 1000)}; };
        d.placement = [this](const QRectF &w, double, const std::vector<QRectF> &) {
            return RelatedDrawerPlacement{QRectF(w.right(), w.top(), placementWidth, w.height()), RelatedDrawerSide::right};
        };
        d.narrowedFrame = [this](const QRectF &, const std::vector<QRectF> &) { return narrowed; };
        coordinator.openWindow(id, model.hooks);
        coordinator.window(id)->move(100, 100);
    }
    void finishSlide()
    {
        clock += 0.3;
        coordinator.drawers().stepSlide(id);
    }
    RelatedDrawerPanel *panel() { return coordinator.drawers().drawer(id); }
};
} // namespace

TEST_F(DrawerFixture, ChatTogglesOutAndInAndRelatedSwitchesInPlace)
{
    coordinator.toggleChat(id, model.hooks);
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->objectName(), "related-" + id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(panel()->windowTitle(), "이어지는 생각 — 여행");
    EXPECT_TRUE(coordinator.companionMode(id));
    EXPECT_TRUE(panel()->allowsKeyboard);
    finishSlide();
    const QRectF window(coordinator.window(id)->frameGeometry());
    EXPECT_EQ(QRectF(panel()->frameGeometry()).left(), window.right());
    EXPECT_DOUBLE_EQ(panel()->opacity, 1);
    EXPECT_DOUBLE_EQ(panel()->leadingInset, 36);

    coordinator.toggleRelated(id, model.hooks);
    EXPECT_FALSE(coordinator.drawers().isSliding(id));
    EXPECT_FALSE(coordinator.companionMode(id));
    EXPECT_FALSE(panel()->allowsKeyboard);

    coordinator.toggleRelated(id, model.hooks);
    EXPECT_TRUE(coordinator.drawers().visibleRelatedIDs().empty());
    finishSlide();
    EXPECT_DOUBLE_EQ(panel()->opacity, 0);
    EXPECT_FALSE(coordinator.drawers().isSliding(id));
}

TEST_F(DrawerFixture, HidingMidSlideReversesFromWhereTheDrawerIs)
{
    coordinator.toggleChat(id, model.hooks);
    const double tuckedX = panel()->frameGeometry().x();
    clock += 0.1;
    coordinator.drawers().stepSlide(id);
    const double midX = panel()->frameGeometry().x();
    EXPECT_GT(midX, tuckedX);
    coordinator.toggleChat(id, model.hooks);
    clock += 0.01;
    coordinator.drawers().stepSlide(id);
    EXPECT_LE(panel()->frameGeometry().x(), midX);
    EXPECT_GT(panel()->frameGeometry().x(), tuckedX);
    finishSlide();
    EXPECT_EQ(panel()->frameGeometry().x(), tuckedX);
}

TEST_F(DrawerFixture, ANarrowedWindowGetsItsFrameBackUnlessTheUserChangedIt)
{
    placementWidth = 200;
    StickyNoteWindow *window = coordinator.window(id);
    window->resize(600, 650);
    const QRect before = window->frameGeometry();
    narrowed = QRectF(before.x(), before.y(), before.width() - 100, before.height());
    coordinator.toggleRelated(id, model.hooks);
    EXPECT_EQ(window->frameGeometry().width(), before.width() - 100);
    finishSlide();
    coordinator.toggleRelated(id, model.hooks);
    finishSlide();
    EXPECT_EQ(window->frameGeometry(), before);

    coordinator.toggleRelated(id, model.hooks);
    finishSlide();
    window->move(window->x() + 30, window->y());
    coordinator.toggleRelated(id, model.hooks);
    finishSlide();
    EXPECT_EQ(window->frameGeometry().width(), before.width() - 100);
}

TEST_F(DrawerFixture, ClosingTheMemoWindowClosesItsDrawer)
{
    coordinator.toggleChat(id, model.hooks);
    coordinator.closeWindow(id);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(coordinator.drawers().visibleRelatedIDs().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
