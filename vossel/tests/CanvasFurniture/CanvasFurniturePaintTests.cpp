#include "theme/Skin/VosselTheme.h"
#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"
#include "vossel/CanvasFurniture/CanvasEmptySlotLayer.h"
#include "vossel/CanvasFurniture/CanvasForeignDragGhost.h"
#include "vossel/CanvasFurniture/CanvasMagnetGuideLayer.h"
#include "vossel/CanvasFurniture/CanvasMergeTarget.h"
#include "vossel/CanvasFurniture/CanvasThoughtThreads.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace vossel {
namespace {

// A stand-in viewport: the canvas colour, a few cards, and the furniture layers on top, in
// document coordinates scaled by the zoom.
class FurnitureStage : public QWidget
{
public:
    double zoom = 1;
    std::vector<QRectF> cards;
    std::vector<const CanvasFurnitureLayer *> layers;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), VosselTheme::canvas());
        painter.scale(zoom, zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QRectF &card : cards) {
            painter.setPen(QPen(VosselTheme::line(), 1));
            painter.setBrush(VosselTheme::paper());
            painter.drawRoundedRect(card, 12, 12);
        }
        const QRectF visible(QPointF(0, 0), QSizeF(width(), height()) / zoom);
        for (const auto *layer : layers)
            layer->draw(painter, visible, zoom);
    }
};

QString savePath(const QString &name)
{
    QDir().mkpath(QStringLiteral("furniture-grabs"));
    return QStringLiteral("furniture-grabs/") + name;
}

// The share of pixels of `image` inside `rect` whose colour is near `colour`.
double shareNear(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 40)
{
    int near = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++total;
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                tolerance)
                ++near;
        }
    return total ? double(near) / total : 0;
}

TEST(CanvasFurniturePaint, ArchiveZoneMergeTargetAndGuidesOnTheCanvas)
{
    FurnitureStage stage;
    stage.resize(1600, 1000);
    for (int i = 0; i < 30; ++i)
        stage.cards.push_back(QRectF(40 + (i % 6) * 260, 60 + (i / 6) * 180, 240, 150));

    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasArchiveDropZone zone(clock);
    zone.setTargeted(false, 1);
    zone.setCanvasName(QStringLiteral("기본 캔버스"));
    zone.setFrame(CanvasArchiveDropZone::documentRect(QRectF(0, 0, 1600, 1000), 1));

    CanvasMergeTarget merge(clock);
    merge.show(QStringLiteral("장보기 목록"), VosselTheme::paper(), stage.cards[7], 1);

    CanvasMagnetGuideLayer guides(clock);
    guides.showGuides({{QPointF(300, 60), QPointF(300, 20), false}, {QPointF(280, 400), QPointF(300, 400), true}},
                      false, 1);
    CanvasEmptySlotLayer slot;
    slot.showSlot(QRectF(1100, 900, 240, 60));
    CanvasThoughtThreads threads;
    threads.updateThoughtThreads({CanvasThoughtThread{QUuid::createUuid(), stage.cards[0], stage.cards[13], {}, {}}});
    stage.layers = {&zone, threads.overlay(), &guides, &slot, &merge};

    QImage image = stage.grab().toImage();
    ASSERT_TRUE(image.save(savePath(QStringLiteral("furniture-idle.png"))));
    // The zone: 132 × 132, 12 pt from the top-right corner, tinted with the accent.
    EXPECT_EQ(zone.frame(), QRectF(1456, 12, 132, 132));
    EXPECT_GT(shareNear(image, QRect(1440, 0, 10, 10), VosselTheme::canvas(), 6), 0.99); // outside: canvas

    zone.setTargeted(true, 1);
    zone.showPreview(QStringLiteral("장보기 목록"), VosselTheme::paper());
    image = stage.grab().toImage();
    ASSERT_TRUE(image.save(savePath(QStringLiteral("furniture-targeted.png"))));
    QColor tint = VosselTheme::canvas();
    EXPECT_LT(shareNear(image, QRect(1470, 30, 20, 10), tint, 6), 0.5); // the targeted zone is tinted

    // At zoom 0.5 the zone keeps its size on screen.
    stage.zoom = 0.5;
    zone.setTargeted(false, 0.5);
    zone.hidePreview();
    zone.setFrame(CanvasArchiveDropZone::documentRect(QRectF(0, 0, 3200, 2000), 0.5));
    merge.show(QStringLiteral("장보기 목록"), VosselTheme::paper(), stage.cards[7], 0.5);
    image = stage.grab().toImage();
    ASSERT_TRUE(image.save(savePath(QStringLiteral("furniture-half.png"))));
}

TEST(CanvasFurniturePaint, ForeignDragGhost)
{
    CanvasForeignDragGhostView one;
    one.setContent(QStringLiteral("장보기 목록: 우유, 계란, 두부, 파, 양파, 마늘과 고추장"), 3);
    QImage image = one.grab().toImage();
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(170, 56));
    ASSERT_TRUE(image.save(savePath(QStringLiteral("ghost-three.png"))));
    CanvasForeignDragGhostView empty;
    empty.setContent(QString(), 1);
    ASSERT_TRUE(empty.grab().toImage().save(savePath(QStringLiteral("ghost-empty.png"))));
    EXPECT_EQ(empty.shownTitle(), QStringLiteral("메모"));
}

} // namespace
} // namespace vossel
