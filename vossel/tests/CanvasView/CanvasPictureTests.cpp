#include "CanvasViewTestSupport.h"

#include "theme/Skin/VosselSkin.h"

#include <QDir>

namespace vossel::testing {
namespace {

// What a person sees: thirty cards, one selected, with a resize guide, saved under the
// build folder.
TEST(CanvasPicture, ThirtyCardsOneSelected)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasNativeScrollView view(nullptr, clock);
    view.resize(1600, 1000);
    CanvasCardMotionStore motions;
    CanvasScrollViewInputs inputs;
    inputs.documentSize = QSizeF(3000, 2000);
    inputs.cardMotions = &motions;
    for (int n = 0; n < 30; ++n) {
        CanvasCardFace face;
        face.id = QUuid::createUuid();
        face.frame = QRectF(40 + 264 * (n % 6), 40 + 180 * (n / 6), 240, 140);
        face.fill = NoteColor(n % 4);
        face.title.title = QStringLiteral("메모 %1").arg(n + 1);
        face.footer.connectionCount = QStringLiteral("0");
        inputs.cardFaces.push_back(face);
    }
    inputs.selectedCardID = inputs.cardFaces[7].id;
    motions.select(inputs.selectedCardID);
    inputs.onNoteResize = [](const QUuid &, double, CanvasNoteDragPhase) {};
    view.setInputs(inputs);
    view.show();
    QApplication::processEvents();
    clock->runDue();
    // Widen card 1 toward card 7's right edge below it: the guide shows.
    const QRectF first = inputs.cardFaces[0].frame;
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(int(first.right()) + 1, int(first.center().y())));
    QTest::mouseMove(view.viewport(), QPoint(int(first.right()) + 7, int(first.center().y())));
    const QImage image = view.grab().toImage();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(int(first.right()) + 7, int(first.center().y())));
    const QString folder = QDir::current().filePath(QStringLiteral("canvas-pictures"));
    QDir().mkpath(folder);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/thirty-cards.png")));
    // The canvas colour shows between the cards, and the cards cover their frames.
    EXPECT_EQ(image.pixelColor(20, 20).rgb(), VosselSkin::active().canvas.rgb());
    EXPECT_NE(image.pixelColor(int(first.center().x()), int(first.center().y())).rgb(), VosselSkin::active().canvas.rgb());
}

} // namespace
} // namespace vossel::testing
