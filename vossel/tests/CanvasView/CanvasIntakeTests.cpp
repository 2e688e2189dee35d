#include "CanvasViewTestSupport.h"

#include "VosselCore/Base/VosselError.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

namespace vossel::testing {
namespace {

using Calls = std::vector<std::string>;

struct PhotoTooLarge : VosselError
{
    QString userText() const override { return QStringLiteral("사진이 너무 커요."); }
};

class CanvasIntake : public CanvasViewFixture
{
protected:
    void SetUp() override
    {
        CanvasViewFixture::SetUp();
        view->runInBackground = [](std::function<void()> work) { work(); };
        CanvasDietMenu diet;
        diet.recordMeal = [this] { screen.record("recordMeal"); };
        diet.preparePhoto = [this](const QByteArray &data) {
            if (rejects)
                throw PhotoTooLarge();
            return data.left(4);
        };
        diet.importPhoto = [this](const QByteArray &data, std::optional<QDate>, QPointF p) {
            screen.record("meal " + data.toStdString() + " " + RecordingScreen::point(p));
        };
        diet.onImportError = [this](const QString &text) { screen.record("error " + text.toStdString()); };
        view->dietMenu = diet;
    }

    static std::unique_ptr<QMimeData> imageData()
    {
        auto data = std::make_unique<QMimeData>();
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        return data;
    }

    bool rejects = false;
};

TEST_F(CanvasIntake, ADietCanvasOffersItsMealMenuInPlaceOfTheCanvasMenu)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(700, 500), view->viewport()->mapToGlobal(QPoint(700, 500)));
    QApplication::sendEvent(view->viewport(), &event);
    ASSERT_TRUE(shownMenu);
    QStringList titles;
    for (const QAction *action : shownMenu->actions())
        titles << (action->isSeparator() ? QStringLiteral("---") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("식사 메모"), QStringLiteral("식사 가져오기"), QStringLiteral("---"),
                                   QStringLiteral("사진 이미지로 가져오기")}));
    shownMenu->actions()[0]->trigger();
    shownMenu->actions()[1]->trigger();
    EXPECT_EQ(screen.take(), (Calls{"menu 700,500", "create 700,500", "recordMeal"}));
    EXPECT_EQ(view->dietPhotoPoint, QPointF(700, 500));
}

TEST_F(CanvasIntake, AnImageHandedToTheMealPointBecomesAMealPhotoOrSaysWhyNot)
{
    const auto image = imageData();
    EXPECT_FALSE(view->readServicesSelection(*image));
    view->dietPhotoPoint = QPointF(40, 50);
    EXPECT_TRUE(view->readServicesSelection(*image));
    QApplication::processEvents();
    EXPECT_EQ(screen.take(), (Calls{"meal \x89PNG 40,50"}));
    rejects = true;
    EXPECT_TRUE(view->readServicesSelection(*image));
    QApplication::processEvents();
    EXPECT_EQ(screen.take(), (Calls{"error 사진이 너무 커요."}));
    QMimeData text;
    text.setText(QStringLiteral("글"));
    EXPECT_FALSE(view->readServicesSelection(text));
}

TEST_F(CanvasIntake, AShelfWaitingForAPhotoScansItUnlessADietPointIsSet)
{
    const QUuid shelf = QUuid::createUuid();
    view->dietMenu.reset();
    view->photoShelfID = shelf;
    EXPECT_FALSE(view->readServicesSelection(*imageData()));
    view->scanShelfPhoto = [&](const QUuid &id, const QImage &image) {
        screen.record(id == shelf ? "scan " + std::to_string(image.width()) : "scan ?");
    };
    EXPECT_TRUE(view->readServicesSelection(*imageData()));
    EXPECT_EQ(screen.take(), (Calls{"scan 4"}));
}

TEST_F(CanvasIntake, CopyPutsTheSelectedTextOnTheClipboardOnlyWhenThereIsSome)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("전"));
    std::optional<QString> selected = QString();
    view->selectedNoteTextForCopy = [&] { return selected; };
    view->copySelectedNoteText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("전"));
    selected = QStringLiteral("메모 본문");
    view->copySelectedNoteText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("메모 본문"));
}

} // namespace
} // namespace vossel::testing

namespace vossel::testing {
namespace {

TEST_F(CanvasIntake, TheVideoLinkEntryOpensInAPopoverThatItsFormCloses)
{
    std::function<void()> closeEntry;
    QPointer<QWidget> form;
    view->dietMenu.reset();
    view->onInsertYouTube = [&](QPointF p, std::function<void()> close) -> QWidget * {
        screen.record("youtube " + RecordingScreen::point(p));
        closeEntry = std::move(close);
        form = new QWidget;
        form->resize(200, 80);
        return form;
    };
    std::unique_ptr<QMenu> menu(view->blankCanvasMenu(QPointF(300, 200)));
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("유튜브 넣기"))
            action->trigger();
    ASSERT_TRUE(form);
    QWidget *popover = form->parentWidget();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->objectName(), QStringLiteral("canvas-youtube-popover"));
    EXPECT_TRUE(popover->isVisible());
    closeEntry();
    QApplication::processEvents();
    EXPECT_FALSE(form);
    EXPECT_EQ(screen.take(), (Calls{"youtube 300,200"}));
}

} // namespace
} // namespace vossel::testing
