#include "vossel/Updates/AppUpdatePromptWindow.h"
#include "vossel/Updates/SidebarAppVersionBadge.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
struct App : ::testing::Environment
{
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }
    int argc = 1;
    char name[8] = "vossel";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};
::testing::Environment *const appEnvironment = ::testing::AddGlobalTestEnvironment(new App);

AppUpdateOffer offer(const QString &build, bool required)
{
    return {QStringLiteral("1.") + build, build, {{QStringLiteral("새 기능"), {QString(47, u'a')}}}, std::nullopt, required};
}
} // namespace

TEST(AppUpdatePromptWindow, EstimatesTheNotesBoxFromLinesAndTitles)
{
    // One line of 47 characters is two rows: 2×19 + 34 (title) + 24.
    EXPECT_EQ(AppUpdatePromptWindow::estimatedNotesHeight(offer("2", false)), 96);
    EXPECT_EQ(AppUpdatePromptWindow::estimatedNotesHeight(AppUpdateOffer{}), 70);
}

TEST(AppUpdatePromptWindow, ARequiredPromptIsNotReplacedByALesserOneAndDismissingItQuits)
{
    AppUpdateCenter center("1.0", "1");
    int quits = 0;
    center.quit = [&] { ++quits; };
    center.present = [&](const AppUpdateOffer &o, AppUpdatePromptMode m) { AppUpdatePromptWindow::shared().present(o, m, &center); };
    auto &prompt = AppUpdatePromptWindow::shared();
    prompt.runsModal = false;
    center.receiveFoundUpdate(offer("2", true));
    ASSERT_TRUE(prompt.window());
    EXPECT_EQ(prompt.mode(), AppUpdatePromptMode::required);
    prompt.window()->grab().save(QStringLiteral("update-prompt.png"));
    prompt.present(offer("2", true), AppUpdatePromptMode::update, &center);
    EXPECT_EQ(prompt.mode(), AppUpdatePromptMode::required);
    ASSERT_TRUE(prompt.window()->findChild<QPushButton *>("app-update-quit"));
    prompt.window()->findChild<QPushButton *>("app-update-quit")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 1);
    // The quit was not carried out here: the required prompt is back.
    EXPECT_EQ(prompt.mode(), AppUpdatePromptMode::required);
    std::vector<QString> installed;
    center.install = [&](const AppUpdateOffer &o) { installed.push_back(o.build); };
    prompt.window()->findChild<QPushButton *>("app-update-install")->click();
    EXPECT_EQ(installed, (std::vector<QString>{"2"}));
    EXPECT_TRUE(center.isInstalling);
    EXPECT_FALSE(prompt.window());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SidebarAppVersionBadge, FollowsTheOffer)
{
    AppUpdateCenter center("1.0", "1");
    center.installedNotesLoader = [] { return std::optional<QString>(QStringLiteral("<p>좋아졌어요</p>")); };
    SidebarAppVersionBadge badge(center, QStringLiteral("ver 1.0"));
    EXPECT_EQ(badge.form(), SidebarAppVersionBadge::Form::versionLink);
    center.receiveFoundUpdate(offer("3", false));
    EXPECT_EQ(badge.form(), SidebarAppVersionBadge::Form::updateButton);
    EXPECT_EQ(badge.findChild<QPushButton *>("sidebar-app-update")->text(), "업데이트 ver 1.3 (new)");
    center.clearOffer();
    EXPECT_EQ(badge.form(), SidebarAppVersionBadge::Form::versionLink);
    AppUpdateCenter bare("1.0", "1");
    SidebarAppVersionBadge plain(bare, QStringLiteral("ver 1.0"));
    EXPECT_EQ(plain.form(), SidebarAppVersionBadge::Form::text);
}
