#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CanvasInteractions/CanvasInteractionBridge.h"
#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace vossel {
namespace {

using namespace testing;

// The library's canvas on screen: the canvas view, the canvas screen and their bridge.
class CanvasInteractionBridgeTest : public CanvasInteractionsTest
{
public:
    void SetUp() override
    {
        CanvasInteractionsTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        view = new CanvasNativeScrollView(host.get());
        view->setGeometry(0, 0, 1000, 700);
        canvas->interactions = CanvasInteractionServices{};
        recorder.install(*canvas, *model); // the model-side doubles (trash, archive)
        const CanvasInteractionServices doubles = canvas->interactions;
        bridge = new CanvasInteractionBridge(*canvas, *view);
        canvas->interactions.archiveNote = doubles.archiveNote;
        canvas->interactions.archiveFolderForCanvas = [](const QUuid &) { return std::optional(idNumber(900)); };
        canvas->interactions.playSound = doubles.playSound;
        QObject::connect(canvas.get(), &NoteCanvasView::changed, view, [this] { view->setInputs(canvas->inputs()); });
        view->setInputs(canvas->inputs());
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        processEvents();
    }
    void TearDown() override
    {
        host.reset();
        CanvasInteractionsTest::TearDown();
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void save(QWidget &widget, const QString &name)
    {
        const QString folder = QDir::current().filePath(QStringLiteral("screenshots"));
        QDir().mkpath(folder);
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    std::unique_ptr<QWidget> host;
    CanvasNativeScrollView *view = nullptr;
    CanvasInteractionBridge *bridge = nullptr;
};

TEST_F(CanvasInteractionBridgeTest, QuestionsOpenAsAWindowModalSheetAndAnswerAfterItCloses)
{
    canvas->selectCard(id(1), false, false, 1);
    canvas->selectCard(id(2), false, true, 2);
    canvas->requestDeletion(id(2), {}, QSizeF(3600, 2400));
    QMessageBox *sheet = bridge->currentSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), CanvasInteractionBridge::sheetName);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->textFormat(), Qt::PlainText);
    EXPECT_EQ(sheet->text(), QStringLiteral("선택한 메모 2개를 삭제할까요?"));
    std::vector<QString> titles;
    QAbstractButton *confirm = nullptr;
    for (QAbstractButton *button : sheet->buttons()) {
        titles.push_back(button->text());
        if (button->text() == QStringLiteral("2개 삭제"))
            confirm = button;
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("2개 삭제"), QStringLiteral("취소")}));
    save(*sheet, QStringLiteral("group-deletion-sheet"));
    ASSERT_TRUE(confirm);
    confirm->click();
    EXPECT_TRUE(recorder.trashed.empty()) << "the answer runs after the sheet closed";
    processEvents();
    EXPECT_EQ(recorder.trashed.size(), 2u);
}

TEST_F(CanvasInteractionBridgeTest, CancellingTheSheetDoesNothing)
{
    link({{1, 2}, {2, 3}, {3, 4}});
    canvas->archiveFromCanvas(id(1), std::nullopt, {}, QSizeF(3600, 2400));
    QMessageBox *sheet = bridge->currentSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->text(), QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?"));
    save(*sheet, QStringLiteral("linked-archive-sheet"));
    sheet->escapeButton()->click();
    processEvents();
    EXPECT_TRUE(recorder.archived.empty());
}

TEST_F(CanvasInteractionBridgeTest, APlainDeletionIsConfirmedInAPopoverAtTheCard)
{
    canvas->requestDeletion(id(5), {}, QSizeF(3600, 2400));
    QWidget *popover = bridge->currentPopover();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->objectName(), CanvasInteractionBridge::popoverName);
    EXPECT_TRUE(popover->isVisible());
    save(*popover, QStringLiteral("delete-popover"));
    auto *confirm = popover->findChild<QAbstractButton *>(QStringLiteral("canvas-delete-confirm"));
    ASSERT_TRUE(confirm);
    confirm->click();
    processEvents();
    EXPECT_EQ(recorder.trashed, std::vector<QUuid>{id(5)});
}

TEST_F(CanvasInteractionBridgeTest, ATitleStripDragMovesTheCardAndTheArchiveSquareHoldsIt)
{
    // Press card 2's title strip, drag it 200 points down and drop it.
    const QPointF press(324 + 60, 24 + 12);
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    mouse(QEvent::MouseMove, press + QPointF(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseMove, press + QPointF(0, 200), Qt::LeftButton);
    ASSERT_TRUE(canvas->cardState.dragSession.current) << "the canvas view reported the drag";
    mouse(QEvent::MouseButtonRelease, press + QPointF(0, 200), Qt::NoButton);
    processEvents();
    EXPECT_EQ(current(2).canvasPosition->y, 224);
    EXPECT_EQ(current(2).canvasPosition->x, 324);

    // Card 3 over the archive square stops and shows its title there.
    const QPointF start(624 + 60, 24 + 12);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPointF(10, 10), Qt::LeftButton);
    const QPointF square(1000 - 12 - 66, 12 + 66);
    mouse(QEvent::MouseMove, square, Qt::LeftButton);
    EXPECT_TRUE(canvas->cardState.archiveDropTargeted);
    EXPECT_TRUE(bridge->archiveZone().preview().has_value());
    view->viewport()->repaint();
    save(*host, QStringLiteral("archive-square-preview"));
    mouse(QEvent::MouseButtonRelease, square, Qt::NoButton);
    processEvents();
    ASSERT_EQ(recorder.archived.size(), 1u);
    EXPECT_EQ(std::get<0>(recorder.archived[0]), id(3));
}

TEST_F(CanvasInteractionBridgeTest, ACardHeldOverATextCardShowsTheMergeTarget)
{
    const QPointF press(24 + 60, 24 + 12);
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton);
    mouse(QEvent::MouseMove, press + QPointF(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPointF(324 + 120, 24 + 50), Qt::LeftButton);
    EXPECT_EQ(canvas->cardState.dragSession.current->progress->mergeTargetID, id(2));
    view->viewport()->repaint();
    save(*host, QStringLiteral("merge-target"));
    mouse(QEvent::MouseButtonRelease, QPointF(324 + 120, 24 + 50), Qt::NoButton);
    processEvents();
}

} // namespace
} // namespace vossel
