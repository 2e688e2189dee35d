#include "vossel/Shell/UniversePlanetColor.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(UniversePlanetColor, BaseColoursFollowTheSkinAndEdgesBlendTowardTheInk)
{
    EXPECT_EQ(UniversePlanetColor::baseColor(NoteColor::sky, false), QColor(0x24, 0x87, 0xCE));
    EXPECT_EQ(UniversePlanetColor::baseColor(NoteColor::sky, true), QColor(0x4A, 0xA9, 0xF6));
    const auto light = UniversePlanetColor::make(NoteColor::paper, false, QColor(Qt::black));
    // 65 % toward black on a light skin.
    EXPECT_NEAR(light.border.redF(), 0xDA / 255.0 * 0.35, 0.01);
    EXPECT_EQ(light.selectionBorder, light.border);
    EXPECT_NEAR(light.selectionFill.alphaF(), 0.2, 0.01);
    EXPECT_EQ(light.menuSwatch.size(), QSize(18, 18));
    EXPECT_EQ(light.menuSwatch.pixelColor(9, 9), light.fill);
    EXPECT_EQ(light.menuSwatch.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(UniversePlanetColor::palette().size(), 8u);
}

TEST(UniverseTipLine, TheTipDependsOnlyOnTheTime)
{
    const QStringList tips = {"a", "b", "c"};
    const auto at = [](double since2001) { return Date::fromSecondsSince2001(since2001); };
    EXPECT_EQ(UniverseTipLine::tip({}, at(0)), "");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(0)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(7.9)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(8)), "b");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(24)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(-1)), "c"); // before 2001 still counts forward
}

#include "vossel/Shell/UniverseTitlebarAccessory.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

TEST(UniverseTitlebarAccessory, OneAccessoryPerWindowRemovedWhileClosing)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("vossel"));
    int universe = 0, paper = 0;
    const auto button = [](const QString &name) {
        return [name](std::function<void()> action) {
            auto *b = new QPushButton(name);
            b->setObjectName(name);
            QObject::connect(b, &QPushButton::clicked, [action] { action(); });
            return static_cast<QWidget *>(b);
        };
    };
    UniverseTitlebarAccessory accessory(button("universe"), button("paper"), [&] { ++universe; }, [&] { ++paper; });
    accessory.attach(&window);
    auto *container = accessory.container();
    ASSERT_TRUE(container);
    EXPECT_EQ(window.menuBar()->cornerWidget(Qt::TopRightCorner), container);
    EXPECT_EQ(container->findChild<QPushButton *>("paper")->geometry(), QRect(8, 0, 132, 22));
    EXPECT_EQ(container->findChild<QPushButton *>("universe")->geometry(), QRect(148, 0, 132, 22));
    container->findChild<QPushButton *>("universe")->click();
    container->findChild<QPushButton *>("paper")->click();
    EXPECT_EQ(universe, 1);
    EXPECT_EQ(paper, 1);

    {
        UniverseTitlebarAccessory second(button("u2"), button("p2"), [] {}, [] {});
        second.attach(&window);
        EXPECT_FALSE(second.container());
    }

    window.show();
    window.close();
    EXPECT_FALSE(accessory.container());
    window.show();
    EXPECT_TRUE(accessory.container());
    accessory.teardown();
    EXPECT_FALSE(window.menuBar()->cornerWidget(Qt::TopRightCorner));
    accessory.attach(&window); // torn down: nothing comes back
    EXPECT_FALSE(accessory.container());
}

TEST(UniverseTitlebarContainer, ButtonsSitJustBelowCentreWhenThereIsRoom)
{
    EXPECT_EQ(UniverseTitlebarContainer::buttonTop(22), 0);
    EXPECT_EQ(UniverseTitlebarContainer::buttonTop(40), 13); // 4 below the centred 9
    EXPECT_EQ(UniverseTitlebarContainer::buttonTop(16), -3); // centred
}
