#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"
#include "vossel/CanvasFurniture/CanvasMergeTarget.h"
#include "vossel/CanvasFurniture/CanvasNoteLinkDrop.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vossel {
namespace {

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

// --- archive zone ---

class ArchiveZoneTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    CanvasArchiveDropZone zone{clock};
    void SetUp() override
    {
        zone.setTargeted(false, 1);
        zone.setFrame(CanvasArchiveDropZone::documentRect(QRectF(0, 0, 1600, 1000), 1));
    }
};

TEST_F(ArchiveZoneTest, SitsTwelvePointsFromTheTopRightAtAnyZoom)
{
    EXPECT_EQ(CanvasArchiveDropZone::viewportRect(QSizeF(1600, 1000)), QRectF(1456, 12, 132, 132));
    EXPECT_EQ(CanvasArchiveDropZone::documentRect(QRectF(100, 50, 3200, 2000), 0.5), QRectF(3012, 74, 264, 264));
    zone.setTargeted(true, 0.005); // computed as at 0.01
    EXPECT_EQ(zone.zoom(), 0.01);
}

TEST_F(ArchiveZoneTest, TheMiniatureFollowsThePointerButStaysInside)
{
    zone.showPreview(QStringLiteral("장보기"), Qt::yellow);
    ASSERT_TRUE(zone.preview());
    EXPECT_EQ(zone.state(), CanvasArchiveDropZone::State::previewing);
    const QPointF origin = zone.frame().topLeft();
    EXPECT_EQ(zone.preview()->frame, QRectF(origin + QPointF(37, 44.5), QSizeF(58, 43))); // centred
    zone.setPreviewPoint(QPointF(0, 0)); // near the corner: 5 inside
    EXPECT_EQ(zone.preview()->frame.topLeft(), origin + QPointF(5, 5));
    zone.setPreviewPoint(QPointF(500, 500));
    EXPECT_EQ(zone.preview()->frame.topLeft(), origin + QPointF(132 - 58 - 5, 132 - 43 - 5));
}

TEST_F(ArchiveZoneTest, SwallowAnimationThenTextsReturn)
{
    zone.showPreview(QStringLiteral("a"), Qt::yellow);
    zone.finishPreview();
    EXPECT_EQ(zone.state(), CanvasArchiveDropZone::State::finishing);
    zone.hidePreview(); // ignored while finishing
    EXPECT_TRUE(zone.preview());
    clock->advance(0.14);
    EXPECT_LT(zone.preview()->alpha, 1);
    EXPECT_LT(zone.preview()->frame.width(), 58);
    clock->advance(0.2);
    EXPECT_EQ(zone.state(), CanvasArchiveDropZone::State::idle);
    EXPECT_FALSE(zone.preview());
}

TEST_F(ArchiveZoneTest, ANewPreviewDuringTheSwallowReplacesTheMiniatureAtOnce)
{
    zone.showPreview(QStringLiteral("a"), Qt::yellow);
    zone.finishPreview();
    clock->advance(0.1);
    zone.showPreview(QStringLiteral("b"), Qt::green);
    EXPECT_EQ(zone.preview()->title, QStringLiteral("b"));
    EXPECT_EQ(zone.preview()->alpha, 1);
    clock->advance(1); // the earlier completion does not hide the new one
    ASSERT_TRUE(zone.preview());
    EXPECT_EQ(zone.state(), CanvasArchiveDropZone::State::previewing);
}

TEST_F(ArchiveZoneTest, ReducedMotionRemovesTheMiniatureAtOnce)
{
    zone.reduceMotion = true;
    zone.showPreview(QStringLiteral("a"), Qt::yellow);
    zone.finishPreview();
    EXPECT_FALSE(zone.preview());
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST_F(ArchiveZoneTest, TextsAreMeasuredOncePerZoomAndNamesAreCapped)
{
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i) {
        zone.setCanvasName(QStringLiteral("캔버스 %1").arg(i));
        zone.paint(painter, QRectF(), 1);
    }
    EXPECT_EQ(zone.measureCount(), 1);
    EXPECT_LE(zone.cachedNameCount(), 32u);
    zone.setTargeted(true, 1); // same zoom: no new measuring
    zone.paint(painter, QRectF(), 1);
    EXPECT_EQ(zone.measureCount(), 1);
    zone.setTargeted(true, 0.5);
    zone.paint(painter, QRectF(), 0.5);
    EXPECT_EQ(zone.measureCount(), 2);
}

// --- merge target ---

class MergeTargetTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    CanvasMergeTarget target{clock};
};

TEST_F(MergeTargetTest, FrameAndCardAreaAtHalfZoom)
{
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(100, 200, 300, 200), 0.5);
    EXPECT_EQ(target.frame(), QRectF(90, 138, 320, 272));
    EXPECT_EQ(target.cardArea().height(), 220);
    EXPECT_EQ(target.cardArea().bottom(), target.frame().bottom());
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::shown);
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(0, 0, 300, 200), 0);
    EXPECT_EQ(target.zoom(), 0.01);
}

TEST_F(MergeTargetTest, MovingToAnotherCardOfTheSameSizeDoesNotRedraw)
{
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(100, 200, 300, 200), 1);
    const auto redraws = target.redisplayCount();
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(500, 200, 300, 200), 1);
    EXPECT_EQ(target.redisplayCount(), redraws);
    EXPECT_EQ(target.frame().left(), 495);
}

TEST_F(MergeTargetTest, MiniatureStaysFivePointsInsideTheCardArea)
{
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(100, 200, 300, 200), 1);
    target.setPreviewPoint(QPointF(0, 0));
    EXPECT_EQ(target.preview()->frame.topLeft(), target.cardArea().topLeft() + QPointF(5, 5));
    target.setPreviewPoint(QPointF(NAN, 3)); // not finite: ignored
    EXPECT_EQ(target.preview()->frame.topLeft(), target.cardArea().topLeft() + QPointF(5, 5));
}

TEST_F(MergeTargetTest, FinishRunsOneAnimationAndHideWaitsForIt)
{
    target.finish(); // hidden: nothing
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::hidden);
    target.show(QStringLiteral("a"), Qt::yellow, QRectF(100, 200, 300, 200), 1);
    target.finish();
    target.finish();
    target.hide();
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::finishing);
    clock->advance(0.3);
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::hidden);
    EXPECT_EQ(target.alpha(), 1);

    target.show(QStringLiteral("a"), Qt::yellow, QRectF(100, 200, 300, 200), 1);
    target.finish();
    clock->advance(0.1);
    target.show(QStringLiteral("b"), Qt::green, QRectF(100, 200, 300, 200), 1); // shown again
    clock->advance(1);
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::shown);
    EXPECT_EQ(target.alpha(), 1);

    target.reduceMotion = true;
    target.finish();
    EXPECT_EQ(target.state(), CanvasMergeTarget::State::hidden);
}

// --- memo link drop ---

class LinkDropTest : public ::testing::Test
{
protected:
    std::vector<CanvasCardRegion> table;
    std::vector<std::pair<QUuid, QUuid>> links;
    std::vector<std::pair<QUuid, QPointF>> created;
    std::set<QUuid> memos{idNumber(1), idNumber(2)};
    CanvasNoteLinkDrop drop;

    void SetUp() override
    {
        CanvasCardRegion one;
        one.id = idNumber(1);
        one.frame = QRectF(0, 0, 240, 120);
        CanvasCardRegion two;
        two.id = idNumber(2);
        two.frame = QRectF(300, 0, 240, 120);
        table = {one, two};
        drop.regions = [this]() -> const std::vector<CanvasCardRegion> & { return table; };
        drop.bounds = [] { return QRectF(0, 0, 3000, 2000); };
        drop.holdsMemo = [this](const QUuid &id) { return memos.count(id) > 0; };
        drop.onLinkNotes = [this](const QUuid &a, const QUuid &b) {
            links.emplace_back(a, b);
            return true;
        };
        drop.onCreateLinkedNote = [this](const QUuid &a, QPointF p) {
            created.emplace_back(a, p);
            return true;
        };
    }
    static std::unique_ptr<QMimeData> carrying(const QString &text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(CanvasNoteLinkDrop::pasteboardType, text.toUtf8());
        return data;
    }
};

TEST_F(LinkDropTest, ResolvesCardsBlankCanvasAndRefusals)
{
    const std::unique_ptr<QMimeData> fromOne(CanvasNoteLinkDrop::makeMimeData(idNumber(1)));
    struct Case
    {
        const char *name;
        QPointF point;
        std::optional<CanvasNoteLinkDropTarget> expected;
    };
    const Case cases[] = {
        {"another card", QPointF(350, 50), CanvasNoteLinkDropTarget::card(idNumber(2))},
        {"its own card", QPointF(50, 50), std::nullopt},
        {"blank canvas", QPointF(1000, 1000), CanvasNoteLinkDropTarget::newCard()},
        {"outside the document", QPointF(5000, 50), std::nullopt},
        {"not finite", QPointF(NAN, 50), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(drop.updateTarget(fromOne.get(), c.point), c.expected.has_value()) << c.name;
        EXPECT_EQ(drop.target(), c.expected) << c.name;
    }
    EXPECT_FALSE(drop.updateTarget(carrying(QStringLiteral("word")).get(), QPointF(350, 50)));
    EXPECT_FALSE(drop.updateTarget(nullptr, QPointF(350, 50)));

    drop.onCreateLinkedNote = nullptr; // blank canvas offers nothing then
    EXPECT_FALSE(drop.updateTarget(fromOne.get(), QPointF(1000, 1000)));
    drop.onLinkNotes = nullptr; // nothing anywhere
    EXPECT_FALSE(drop.updateTarget(fromOne.get(), QPointF(350, 50)));
}

TEST_F(LinkDropTest, ASourceTheModelDoesNotHoldLinksNothing)
{
    // Another program's item carrying some UUID must not make a memo linked to nothing.
    const QUuid stranger = QUuid::createUuid();
    const std::unique_ptr<QMimeData> foreign(CanvasNoteLinkDrop::makeMimeData(stranger));
    EXPECT_FALSE(drop.updateTarget(foreign.get(), QPointF(1000, 1000)));
    EXPECT_FALSE(drop.performLink(foreign.get(), QPointF(350, 50)));
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(created.empty());
}

TEST_F(LinkDropTest, TheDropActsOnTheTargetAtDropTime)
{
    const std::unique_ptr<QMimeData> fromOne(CanvasNoteLinkDrop::makeMimeData(idNumber(1)));
    ASSERT_TRUE(drop.updateTarget(fromOne.get(), QPointF(350, 50)));
    table[1].frame.moveLeft(2000); // card 2 moved away before the drop
    EXPECT_TRUE(drop.performLink(fromOne.get(), QPointF(350, 50)));
    EXPECT_TRUE(links.empty());
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].second, QPointF(350, 50));
    EXPECT_FALSE(drop.target());

    drop.onLinkNotes = [](const QUuid &, const QUuid &) { return false; }; // declined
    EXPECT_FALSE(drop.performLink(fromOne.get(), QPointF(2050, 50)));
}

} // namespace
} // namespace vossel
