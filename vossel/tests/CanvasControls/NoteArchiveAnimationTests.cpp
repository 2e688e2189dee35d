#include "vossel/CanvasControls/NoteArchiveAnimation.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

class ArchivePuffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 600, 400);
        window.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        NoteArchiveAnimation::shared().dismissPanel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ArchivePuffPlacement place() { return *NoteArchiveAnimation::screenRect(window.frameGeometry(), &window); }

    static int paintedPixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    }

    QWidget window;
};

TEST_F(ArchivePuffTest, ParticlesBurstAndEndInvisibleAtTheirRestingScale)
{
    const std::vector<std::pair<int, double>> resting = {{0, 0.52}, {1, 0.2}, {2, 0.2}, {3, 0.2},
                                                         {4, 0.2},  {5, 0.1}, {6, 0.1}};
    for (const auto &[particle, scale] : resting) {
        SCOPED_TRACE(particle);
        const ArchivePuffParticleState end = ArchivePuffPanel::particleState(particle, 1.0);
        EXPECT_DOUBLE_EQ(end.scale, scale);
        EXPECT_DOUBLE_EQ(end.opacity, 0);
        EXPECT_EQ(ArchivePuffPanel::particleState(particle, 0.0).opacity, 0);
    }
    // The main cloud peaks 0.23 after its delay of 0.02, nearly opaque and just above full size.
    const ArchivePuffParticleState peak = ArchivePuffPanel::particleState(0, 0.25);
    EXPECT_NEAR(peak.scale, 1.12, 1e-9);
    EXPECT_NEAR(peak.opacity, 0.95, 1e-9);
    EXPECT_NEAR(peak.offset.y(), 9 * 0.34, 1e-9);
    // A spark drifts out to the far left.
    EXPECT_NEAR(ArchivePuffPanel::particleState(5, 1.0).offset.x(), -44, 1e-9);
}

TEST_F(ArchivePuffTest, ColoursBlendTheMemoColourIntoCream)
{
    const ArchivePuffColors c = ArchivePuffPanel::colors(QColor::fromRgbF(0, 0, 1));
    EXPECT_NEAR(c.puffFill.redF(), 0.98 * 0.55, 1e-3);
    EXPECT_NEAR(c.puffFill.blueF(), 0.88 * 0.55 + 0.45, 1e-3);
    EXPECT_NEAR(c.stroke.alphaF(), 0.72, 1e-3);
    EXPECT_NEAR(c.sparkFill.redF(), 0.6 * 0.38 + c.puffFill.redF() * 0.62, 1e-3);
    EXPECT_NEAR(ArchivePuffPanel::colors(QColor()).puffFill.greenF(), 0.96, 1e-3);
}

TEST_F(ArchivePuffTest, PaintsSmokeMidwayAndNothingAtTheEnd)
{
    NoteArchiveAnimation::shared().play(QColor(Qt::yellow), place(), false);
    ArchivePuffPanel *panel = NoteArchiveAnimation::shared().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(128, 132));
    EXPECT_EQ(panel->geometry().center(), window.frameGeometry().center());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    panel->setProgress(0.3);
    const QImage middle = panel->grab().toImage();
    EXPECT_GT(paintedPixels(middle), 1500);
    EXPECT_GT(qAlpha(middle.pixel(64, 60)), 0) << "the main cloud covers the centre";
    const QString folder = QDir::current().filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    middle.save(folder + QStringLiteral("/archive-puff.png"));
    panel->setProgress(1.0);
    EXPECT_EQ(paintedPixels(panel->grab().toImage()), 0);
}

TEST_F(ArchivePuffTest, TheAnimationsEndClosesThePanel)
{
    NoteArchiveAnimation::shared().play(QColor(Qt::white), place(), false);
    QPointer<ArchivePuffPanel> panel = NoteArchiveAnimation::shared().panel();
    ASSERT_TRUE(panel);
    panel->animation()->setCurrentTime(ArchivePuffPanel::durationMs);
    EXPECT_EQ(NoteArchiveAnimation::shared().panel(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

TEST_F(ArchivePuffTest, ANewPuffReplacesTheOldAndReduceMotionShowsNone)
{
    NoteArchiveAnimation::shared().play(QColor(Qt::white), place(), false);
    QPointer<ArchivePuffPanel> first = NoteArchiveAnimation::shared().panel();
    NoteArchiveAnimation::shared().play(QColor(Qt::white), place(), false);
    QPointer<ArchivePuffPanel> second = NoteArchiveAnimation::shared().panel();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.isNull() || !first->isVisible());

    NoteArchiveAnimation::shared().play(QColor(Qt::white), place(), true);
    EXPECT_EQ(NoteArchiveAnimation::shared().panel(), nullptr);
    EXPECT_TRUE(second.isNull() || !second->isVisible());
}

TEST_F(ArchivePuffTest, OnlyAVisibleRectangleInsideItsWindowIsAPlace)
{
    EXPECT_TRUE(NoteArchiveAnimation::screenRect(QRectF(150, 150, 40, 40), &window));
    EXPECT_FALSE(NoteArchiveAnimation::screenRect(QRectF(2000, 2000, 40, 40), &window));
    EXPECT_FALSE(NoteArchiveAnimation::screenRect(QRectF(150, 150, 0, 40), &window));
    EXPECT_FALSE(NoteArchiveAnimation::screenRect(QRectF(qInf(), 150, 40, 40), &window));
    EXPECT_FALSE(NoteArchiveAnimation::screenRect(QRectF(150, 150, 40, 40), nullptr));
    window.hide();
    EXPECT_FALSE(NoteArchiveAnimation::screenRect(QRectF(150, 150, 40, 40), &window));
}

} // namespace
