#include "vossel/Updates/AppUpdateCenter.h"
#include "vossel/Updates/AppUpdateReleaseNotes.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vossel;
namespace Notes = AppUpdateReleaseNotes;

TEST(AppUpdateReleaseNotes, ParagraphNotesMakeOneUntitledSection)
{
    EXPECT_EQ(Notes::sections(QStringLiteral("<p>첫째</p><P>둘째 &amp; &lt;셋&gt; &euro;</P>")),
              (std::vector<AppUpdateNoteSection>{{std::nullopt, {"첫째", "둘째 & <셋> &euro;"}}}));
    EXPECT_EQ(Notes::notice(QStringLiteral("<p>a</p>")), std::nullopt);
    EXPECT_EQ(Notes::sections(QStringLiteral("<h2>제목</h2><p>본문</p>")),
              (std::vector<AppUpdateNoteSection>{{std::nullopt, {"제목", "본문"}}}));
    EXPECT_TRUE(Notes::sections(std::nullopt).empty());
    EXPECT_TRUE(Notes::sections(QStringLiteral("<style>p{}</style><p> </p>")).empty());
}

TEST(AppUpdateReleaseNotes, StructuredNotesHaveANoticeTitledSectionsAndABudget)
{
    const QString html = QStringLiteral("<style>x</style><p>새 버전이에요</p><h2>새 기능</h2><ul><li>하나</li><li><p>둘</p><p>셋</p></li></ul>"
                                        "<H3>고친 점</h2><ul><li>넷</li></ul>");
    EXPECT_EQ(Notes::notice(html), QStringLiteral("새 버전이에요"));
    EXPECT_EQ(Notes::sections(html), (std::vector<AppUpdateNoteSection>{{"새 기능", {"하나", "둘셋"}}, {"고친 점", {"넷"}}}));
    EXPECT_EQ(Notes::sections(QStringLiteral("<ul><li>a</li></ul><h2>B</h2><ul><li>b</li></ul>")),
              (std::vector<AppUpdateNoteSection>{{std::nullopt, {"a"}}, {"B", {"b"}}}));

    QString many = QStringLiteral("<h2>A</h2><ul>");
    for (int i = 0; i < 30; ++i)
        many += QStringLiteral("<li>%1</li>").arg(i);
    many += QStringLiteral("</ul><h2>B</h2><ul><li>x</li></ul>");
    const auto cut = Notes::sections(many);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].lines.size(), 24);
}

TEST(AppUpdateReleaseNotes, InstalledNotesFallBackToTheOtherLanguage)
{
    QTemporaryDir folder;
    QFile en(folder.filePath("1.2.0.en.html"));
    ASSERT_TRUE(en.open(QIODevice::WriteOnly));
    en.write("<p>English</p>");
    en.close();
    QFile ko(folder.filePath("1.2.0.ko.html"));
    ASSERT_TRUE(ko.open(QIODevice::WriteOnly));
    ko.write("<p> </p>");
    ko.close();
    EXPECT_EQ(Notes::installedNotesHTML("1.2.0", "ko", folder.path()), QStringLiteral("<p>English</p>"));
    EXPECT_EQ(Notes::installedNotesHTML("1.3.0", "en", folder.path()), std::nullopt);
}

TEST(AppUpdateCenter, BuildNumbersOrderNumerically)
{
    EXPECT_GT(compareBuildNumbers("1.10", "1.9"), 0);
    EXPECT_LT(compareBuildNumbers("9", "10"), 0);
    EXPECT_EQ(compareBuildNumbers("007", "7"), 0);
    EXPECT_EQ(compareBuildNumbers("12", "12"), 0);
}

TEST(AppUpdateCenter, RequiredOffersInterruptOncePerOfferAndAfterFailedInstalls)
{
    AppUpdateCenter center("1.0", "10");
    std::vector<AppUpdatePromptMode> shown;
    center.present = [&](const AppUpdateOffer &, AppUpdatePromptMode mode) { shown.push_back(mode); };
    int quits = 0;
    center.quit = [&] { ++quits; };
    AppUpdateOffer offer{"1.1", "11", {}, std::nullopt, true};

    center.receiveFoundUpdate({"1.0", "10", {}, std::nullopt, true});
    EXPECT_FALSE(center.offer());
    center.receiveFoundUpdate(offer);
    center.receiveFoundUpdate(offer);
    EXPECT_EQ(shown.size(), 1u);
    offer.notice = QStringLiteral("바뀐 안내");
    center.receiveFoundUpdate(offer);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(center.updateLabel(), QStringLiteral("업데이트 ver 1.1 (new)"));

    center.isInstalling = true;
    center.receiveFoundUpdate({"1.2", "12", {}, std::nullopt, true});
    EXPECT_EQ(shown.size(), 2u);
    center.installDidEnd();
    EXPECT_EQ(shown.size(), 3u);
    center.quitForRequiredUpdate();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(shown.size(), 4u);
    center.clearOffer();
    EXPECT_FALSE(center.updateLabel());
}

TEST(AppUpdateCenter, InstalledNotesLoadOnce)
{
    AppUpdateCenter center("1.0", "10");
    int loads = 0;
    center.installedNotesLoader = [&] {
        ++loads;
        return std::optional<QString>(QStringLiteral("<p> </p>"));
    };
    EXPECT_FALSE(center.installedNotes());
    EXPECT_FALSE(center.installedNotes());
    EXPECT_EQ(loads, 1);
}

#include "vossel/Updates/AppUpdateEngineBridge.h"

namespace {
struct FakeEngine : AppUpdateEngine
{
    bool canCheck = true;
    int checks = 0;
    bool canCheckForUpdates() const override { return canCheck; }
    bool sessionInProgress() const override { return false; }
    void checkForUpdates() override { ++checks; }
    void checkForUpdateInformation() override {}
};
} // namespace

TEST(AppUpdateEngineBridge, AnApprovedBuildInstallsWithoutTheFrameworksDialogs)
{
    AppUpdateCenter center("1.0", "100");
    std::vector<AppUpdatePromptMode> shown;
    center.present = [&](const AppUpdateOffer &, AppUpdatePromptMode m) { shown.push_back(m); };
    AppUpdateEngineBridge bridge(center);
    FakeEngine engine;
    bridge.engine = &engine;
    const FoundUpdate found{"1.2", "120", QStringLiteral("<ul><li>빨라졌어요</li></ul>"), true};
    bridge.didFindValidUpdate(found);
    ASSERT_TRUE(center.offer());
    EXPECT_EQ(center.offer()->sections.front().lines, QStringList{"빨라졌어요"});
    EXPECT_EQ(shown.size(), 1u);

    center.isInstalling = true;
    bridge.install(*center.offer());
    EXPECT_EQ(engine.checks, 1);
    EXPECT_TRUE(bridge.suppressesCheckProgress());
    // A newer build than the approved one gets the framework's own dialog.
    EXPECT_EQ(bridge.foundUpdateReply({"1.3", "121", {}, false}, true, false),
              AppUpdateEngineBridge::FoundUpdateReply::standardDialog);
    EXPECT_EQ(bridge.foundUpdateReply(found, true, false), AppUpdateEngineBridge::FoundUpdateReply::install);
    EXPECT_TRUE(bridge.installsReadyUpdateSilently());
    EXPECT_EQ(bridge.foundUpdateReply(found, false, false), AppUpdateEngineBridge::FoundUpdateReply::dismiss);

    // The cycle ends without a relaunch: the required prompt comes back.
    bridge.didFinishUpdateCycle(true);
    EXPECT_FALSE(center.isInstalling);
    EXPECT_EQ(shown.size(), 2u);

    int quitsCompletely = 0;
    bridge.setQuitsCompletely = [&] { ++quitsCompletely; };
    bridge.willRelaunchApplication();
    EXPECT_TRUE(center.isRelaunching);
    EXPECT_EQ(quitsCompletely, 1);
    bridge.didNotFindUpdate();
    EXPECT_FALSE(center.offer());
}

TEST(AppUpdateEngineBridge, AnInstallThatCannotStartEndsAtOnce)
{
    AppUpdateCenter center("1.0", "100");
    int prompts = 0;
    center.present = [&](const AppUpdateOffer &, AppUpdatePromptMode) { ++prompts; };
    AppUpdateEngineBridge bridge(center);
    center.receiveFoundUpdate({"1.1", "110", {}, std::nullopt, true});
    center.isInstalling = true;
    bridge.install(*center.offer());
    EXPECT_FALSE(bridge.approvedBuild());
    EXPECT_FALSE(center.isInstalling);
    EXPECT_EQ(prompts, 2);
}
