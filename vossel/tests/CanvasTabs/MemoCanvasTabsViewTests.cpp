#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasTabs/MemoCanvasTabsView.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

void sendMouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget *w, const QPoint &at)
{
    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Pictures of the strip go next to the test program, for a person to look at.
void savePicture(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    widget->grab().save(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
}

// A strip bound to a small library kept here: selecting, creating, moving, hiding and
// restoring change these lists and hand the strip a new snapshot, as the main window does.
class StripViewTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        const QStringList names = {QStringLiteral("메모 캔버스"), QStringLiteral("여행 계획"),
                                   QStringLiteral("독서 목표"), QStringLiteral("2025년 봄")};
        for (int n = 0; n < names.size(); ++n) {
            MemoCanvas c;
            c.id = idNumber(n + 1);
            c.name = names[n];
            canvases.push_back(c);
        }
        canvases[2].goalID = idNumber(90);
        canvases[3].historyID = idNumber(91);
        MemoCanvas hidden;
        hidden.id = idNumber(20);
        hidden.name = QStringLiteral("지난 프로젝트");
        hidden.hiddenAt = Date{1};
        archived.push_back(hidden);
        view.runLater = [](int, std::function<void()> step) { step(); };
        view.resize(760, 41);
        publish();
        view.show();
    }

    void publish()
    {
        CanvasTabStripInputs in;
        in.canvases = canvases;
        in.selectedCanvasID = selected;
        in.noteCounts = std::map<QUuid, int>{{idNumber(1), 2}, {idNumber(2), 12}};
        in.select = [this](const QUuid &id) {
            selected = id;
            publish();
        };
        in.create = [this] {
            MemoCanvas c;
            c.id = idNumber(int(canvases.size()) + 40);
            c.name = QStringLiteral("메모 캔버스");
            canvases.push_back(c);
            return std::optional(c.id);
        };
        in.move = [this](const QUuid &id, int index) {
            moves.emplace_back(id, index);
            return true;
        };
        in.rename = [this](const QUuid &id, const QString &name) {
            for (auto &c : canvases) {
                if (c.id == id)
                    c.name = name.trimmed();
            }
            return !name.trimmed().isEmpty();
        };
        in.deletionMemoCount = [](const QUuid &id) { return id == idNumber(1) ? 2 : 0; };
        in.deleteCanvas = [this](const QUuid &id) {
            std::erase_if(canvases, [&](const MemoCanvas &c) { return c.id == id; });
            return true;
        };
        in.archivedCanvases = archived;
        in.archiveCanvas = [](const QUuid &) { return true; };
        in.restoreCanvas = [this](const QUuid &id) {
            for (auto it = archived.begin(); it != archived.end(); ++it) {
                if (it->id == id) {
                    MemoCanvas back = *it;
                    back.hiddenAt.reset();
                    canvases.push_back(back);
                    archived.erase(it);
                    return true;
                }
            }
            return false;
        };
        in.createGoal = [] {};
        in.createSchedule = [] { return std::optional<QUuid>(); };
        in.shelfCanvasIDs = {idNumber(2)};
        view.setInputs(std::move(in));
    }

    std::vector<MemoCanvas> canvases;
    std::vector<MemoCanvas> archived;
    QUuid selected = idNumber(1);
    std::vector<std::pair<QUuid, int>> moves;
    MemoCanvasTabsView view;
};

} // namespace

TEST_F(StripViewTest, TheSelectedTabStandsTallerAndTheAddMenuListsItsEntries)
{
    savePicture(&view, QStringLiteral("canvas-tabs"));
    EXPECT_EQ(view.tabRect(idNumber(1)).height(), 41);
    EXPECT_EQ(view.tabRect(idNumber(2)).height(), 34);
    EXPECT_EQ(view.tabRect(idNumber(1)).bottom(), view.tabRect(idNumber(2)).bottom());
    EXPECT_EQ(view.objectName(), QStringLiteral("canvas-tabs"));

    QToolButton *add = view.addButton();
    EXPECT_EQ(add->objectName(), QStringLiteral("canvas-add"));
    EXPECT_EQ(add->size(), QSize(41, 34));
    ASSERT_TRUE(add->menu());
    QStringList entries;
    for (QAction *a : add->menu()->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("새 메모 캔버스"), QStringLiteral("새 목표 캔버스"),
                                     QStringLiteral("새 일자 캔버스"), QStringLiteral("-"),
                                     QStringLiteral("캔버스 보관함")}));

    add->menu()->actions()[0]->trigger();
    EXPECT_EQ(canvases.size(), 5u);
    EXPECT_EQ(selected, canvases.back().id) << "a new canvas opens as a tab";
}

TEST_F(StripViewTest, ClickingAndDraggingTabs)
{
    click(view.row(), view.row()->mapFrom(&view, view.tabRect(idNumber(2)).center()));
    EXPECT_EQ(selected, idNumber(2));

    const QPoint from = view.row()->mapFrom(&view, view.tabRect(idNumber(1)).center());
    const QPoint to = view.row()->mapFrom(&view, view.tabRect(idNumber(3)).center()) + QPoint(10, 0);
    sendMouse(view.row(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        sendMouse(view.row(), QEvent::MouseMove, from + (to - from) * step / 10, Qt::LeftButton);
    EXPECT_TRUE(view.state().drag.draggingID);
    savePicture(&view, QStringLiteral("canvas-tabs-dragging"));
    sendMouse(view.row(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(idNumber(1), 2));
}

TEST_F(StripViewTest, TheArchivePopoverRestoresACanvas)
{
    view.showArchive();
    ASSERT_TRUE(view.archivePopover());
    savePicture(view.archivePopover(), QStringLiteral("canvas-archive-popover"));
    EXPECT_TRUE(view.archivePopover()->findChild<QWidget *>(QStringLiteral("canvas-archive-goals-empty")));
    auto *row = view.archivePopover()->findChild<QPushButton *>(QStringLiteral("canvas-restore-") + uuidText(idNumber(20)));
    ASSERT_TRUE(row);
    row->click();
    EXPECT_EQ(selected, idNumber(20));
    EXPECT_FALSE(view.state().archivePresented);
    QApplication::processEvents();
    EXPECT_FALSE(view.archivePopover());
}

TEST_F(StripViewTest, RenameAndDeletePopovers)
{
    view.startRename(idNumber(2));
    ASSERT_TRUE(view.renamePopover());
    auto *field = view.renamePopover()->findChild<QLineEdit *>(QStringLiteral("canvas-rename-field"));
    auto *save = view.renamePopover()->findChild<QPushButton *>(QStringLiteral("canvas-rename-save"));
    ASSERT_TRUE(field && save);
    EXPECT_EQ(field->text(), QStringLiteral("여행 계획"));
    savePicture(view.renamePopover(), QStringLiteral("canvas-rename-popover"));
    field->setText(QStringLiteral("  "));
    EXPECT_FALSE(save->isEnabled());
    field->setText(QStringLiteral("제주 여행"));
    save->click();
    EXPECT_EQ(canvases[1].name, QStringLiteral("제주 여행"));
    QApplication::processEvents();
    EXPECT_FALSE(view.renamePopover());

    std::vector<QString> asked;
    bool confirms = false;
    view.confirmDestructive = [&](const DestructiveConfirmation &c) {
        asked.push_back(c.message);
        return confirms;
    };
    view.requestDelete(idNumber(1));
    ASSERT_TRUE(view.deletePopover());
    savePicture(view.deletePopover(), QStringLiteral("canvas-delete-popover"));
    view.deletePopover()->findChild<QPushButton *>(QStringLiteral("canvas-delete-confirm"))->click();
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("정말 삭제할까요?")});
    EXPECT_EQ(canvases.size(), 4u) << "cancelled in the alert";
    confirms = true;
    view.requestDelete(idNumber(1));
    view.deletePopover()->findChild<QPushButton *>(QStringLiteral("canvas-delete-confirm"))->click();
    EXPECT_EQ(canvases.size(), 3u);
}

TEST_F(StripViewTest, ANarrowStripScrollsTheSelectedTabIntoTheMiddle)
{
    view.resize(220, 41);
    QApplication::processEvents();
    selected = idNumber(4);
    publish();
    QApplication::processEvents();
    auto *scroll = qobject_cast<QScrollArea *>(view.row()->parentWidget()->parentWidget());
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->horizontalScrollBar()->value(), 0);
    const QRect shown = view.tabRect(idNumber(4));
    EXPECT_TRUE(QRect(QPoint(0, 0), scroll->size()).intersects(QRect(scroll->mapFrom(&view, shown.topLeft()), shown.size())));
    savePicture(&view, QStringLiteral("canvas-tabs-narrow"));
}
