#include "vossel/tests/App/AppModelFixture.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

TEST_F(AppModelTest, NothingStoredGivesEveryPreferenceDefault)
{
    auto model = makeModel();
    EXPECT_EQ(model->userCountryCode(), QStringLiteral("KR")); // from the locale ko_KR
    EXPECT_TRUE(model->calendarDraftCreatesNote());
    EXPECT_TRUE(model->chatWebSearchEnabled());
    EXPECT_TRUE(model->pimUsesAI());
    EXPECT_TRUE(model->autoTagsEnabled());
    EXPECT_TRUE(model->goalProposalsEnabled());
    EXPECT_EQ(model->aiReadingFrequency(), AIReadingFrequency::minimal);
    EXPECT_TRUE(model->tagAliases().empty());
    EXPECT_TRUE(model->pinnedTagKeys().isEmpty());
    EXPECT_TRUE(model->cardStacks().empty());
    EXPECT_EQ(model->tagSort(), SidebarTagSort::name);
    EXPECT_FALSE(model->tagSortDescending());
    EXPECT_EQ(model->todoMemoSortOrder(), TodoMemoSortOrder::manual);
}

TEST_F(AppModelTest, CountryComesFromTheStoredCodeElseTheLocale)
{
    struct Case
    {
        std::optional<QString> stored;
        QString locale;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QStringLiteral("us"), QStringLiteral("ko_KR"), QStringLiteral("US")},
        {QStringLiteral("XX"), QStringLiteral("ja_JP"), QStringLiteral("JP")},
        {std::nullopt, QStringLiteral("en"), std::nullopt},
        {std::nullopt, QStringLiteral("en_XK"), std::nullopt},
    };
    for (const auto &c : cases) {
        preferences = std::make_shared<InMemoryUserDefaults>();
        if (c.stored)
            preferences->setString(QStringLiteral("Wembi.userCountryCode"), *c.stored);
        auto p = parameters();
        p.localeName = c.locale;
        EXPECT_EQ(makeModel(std::move(p))->userCountryCode(), c.expected) << c.locale.toStdString();
    }
}

TEST_F(AppModelTest, FlagAndStrictBooleanRulesDiffer)
{
    struct Case
    {
        const char *name;
        QVariant stored;
        std::optional<bool> flag;
        std::optional<bool> strict;
    };
    const Case cases[] = {
        {"number 0", QVariant(qlonglong(0)), false, false},
        {"number 1", QVariant(qlonglong(1)), true, true},
        {"number 2", QVariant(qlonglong(2)), true, std::nullopt},
        {"double 1.0", QVariant(1.0), true, true},
        {"text YES", QVariant(QStringLiteral("YES")), true, std::nullopt},
        {"text no", QVariant(QStringLiteral("no")), false, std::nullopt},
        {"text 007", QVariant(QStringLiteral(" 007")), true, std::nullopt},
        {"bool true", QVariant(true), true, true},
        {"bytes", QVariant(QByteArray("1")), false, std::nullopt},
    };
    for (const auto &c : cases) {
        InMemoryUserDefaults d;
        d.setValue(QStringLiteral("k"), c.stored);
        EXPECT_EQ(AppModelSettings::flagValue(d, QStringLiteral("k")), c.flag) << c.name;
        EXPECT_EQ(AppModelSettings::strictBoolValue(d, QStringLiteral("k")), c.strict) << c.name;
    }
    InMemoryUserDefaults empty;
    EXPECT_EQ(AppModelSettings::flagValue(empty, QStringLiteral("k")), std::nullopt);
}

TEST_F(AppModelTest, StoredValuesAreReadByTheirRules)
{
    preferences->setInteger(QStringLiteral("Wembi.chat.webSearch.enabled.v1"), 0);
    preferences->setString(QStringLiteral("vossel.pim.usesAI.v1"), QStringLiteral("YES"));
    preferences->setString(QStringLiteral("Ostrel.aiReadingFrequency.v1"), QStringLiteral("Medium"));
    preferences->setBool(QStringLiteral("Wembi.newMemoCalendarEntry"), false);
    preferences->setString(QStringLiteral("Ostrel.tagSort"), QStringLiteral("created"));
    preferences->setString(QStringLiteral("Ostrel.tagSortDescending"), QStringLiteral("true"));
    preferences->setString(QStringLiteral("Wembi.todoMemoSortOrder.v1"), QStringLiteral("name"));
    preferences->setValue(QStringLiteral("Ostrel.pinnedTags"), QVariantList{QStringLiteral("a"), QStringLiteral("b")});
    QVariantMap aliases{{QStringLiteral("js"), QStringLiteral("javascript")}};
    preferences->setValue(QStringLiteral("Wembi.tagAliases.v1"), aliases);

    auto model = makeModel();
    EXPECT_FALSE(model->chatWebSearchEnabled());
    EXPECT_TRUE(model->pimUsesAI());
    EXPECT_EQ(model->aiReadingFrequency(), AIReadingFrequency::minimal);
    EXPECT_FALSE(model->calendarDraftCreatesNote());
    EXPECT_EQ(model->tagSort(), SidebarTagSort::created);
    EXPECT_TRUE(model->tagSortDescending());
    EXPECT_EQ(model->todoMemoSortOrder(), TodoMemoSortOrder::name);
    EXPECT_EQ(model->pinnedTagKeys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(model->tagAliases().at(QStringLiteral("js")), QStringLiteral("javascript"));
}

TEST_F(AppModelTest, MixedAliasesOrPinsAreUnusableAsAWhole)
{
    QVariantMap aliases{{QStringLiteral("js"), QStringLiteral("javascript")}, {QStringLiteral("n"), QVariant(qlonglong(1))}};
    preferences->setValue(QStringLiteral("Wembi.tagAliases.v1"), aliases);
    preferences->setValue(QStringLiteral("Ostrel.pinnedTags"), QVariantList{QStringLiteral("a"), QVariant(true)});
    auto model = makeModel();
    EXPECT_TRUE(model->tagAliases().empty());
    EXPECT_TRUE(model->pinnedTagKeys().isEmpty());
}

TEST_F(AppModelTest, CardStacksKeepOnlyValidIdsAndNonEmptyStacks)
{
    const QString stack = uuidText(idNumber(1));
    const QString member = uuidText(idNumber(2));
    QVariantMap stored{
        {stack, QVariantList{member, QStringLiteral("not an id")}},
        {QStringLiteral("not a stack"), QVariantList{member}},
        {uuidText(idNumber(3)), QVariantList{QStringLiteral("nope")}},
    };
    preferences->setValue(QStringLiteral("Ostrel.canvasCardStacks"), stored);
    auto model = makeModel();
    const std::map<QUuid, std::vector<QUuid>> expected{{idNumber(1), {idNumber(2)}}};
    EXPECT_EQ(model->cardStacks(), expected);
    EXPECT_EQ(preferences->dictionaryValue(QStringLiteral("Ostrel.canvasCardStacks")), stored);

    InMemoryUserDefaults wrongShape;
    wrongShape.setValue(QStringLiteral("Ostrel.canvasCardStacks"), QVariantMap{{stack, member}});
    EXPECT_TRUE(AppModelSettings::loadCardStacks(wrongShape).empty());
}

TEST_F(AppModelTest, PanelVisibilityIsResetOrReadStrictly)
{
    preferences->setString(QStringLiteral("Wembi.calendarVisible"), QStringLiteral("YES"));
    preferences->setBool(QStringLiteral("Wembi.noteSidebarVisible"), false);
    auto reset = makeModel();
    EXPECT_FALSE(reset->calendarVisible());
    EXPECT_TRUE(reset->noteSidebarVisible());
    reset.reset();

    auto p = parameters();
    p.resetsPanelVisibility = false;
    auto kept = makeModel(std::move(p));
    EXPECT_FALSE(kept->calendarVisible()) << "a text is not a Boolean";
    EXPECT_FALSE(kept->noteSidebarVisible());
}

TEST_F(AppModelTest, RetiredDietModeIsMigrated)
{
    struct Case
    {
        const char *name;
        QString beforeDiet;
        bool resets;
        BoardSidebarMode mode;
        bool storedFlag;
        bool field;
    };
    const Case cases[] = {
        {"todos and open, reset", QStringLiteral("todos|1"), true, BoardSidebarMode::todos, true, false},
        {"todos and open, kept", QStringLiteral("todos|1"), false, BoardSidebarMode::todos, true, true},
        {"one piece", QStringLiteral("todos|"), false, BoardSidebarMode::calendar, false, false},
        {"unknown mode", QStringLiteral("diet|1"), false, BoardSidebarMode::calendar, true, true},
    };
    for (const auto &c : cases) {
        preferences = std::make_shared<InMemoryUserDefaults>();
        preferences->setString(QStringLiteral("Wembi.boardSidebarMode"), QStringLiteral("diet"));
        preferences->setString(QStringLiteral("Wembi.boardPanelBeforeDiet"), c.beforeDiet);
        preferences->setBool(QStringLiteral("Wembi.calendarVisible"), true);
        preferences->setBool(QStringLiteral("Wembi.minimapVisible"), true);
        auto p = parameters();
        p.resetsPanelVisibility = c.resets;
        auto model = makeModel(std::move(p));
        EXPECT_EQ(model->boardSidebarMode(), c.mode) << c.name;
        EXPECT_EQ(model->calendarVisible(), c.field) << c.name;
        EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.boardSidebarMode")), rawValue(c.mode)) << c.name;
        EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.calendarVisible")), c.storedFlag) << c.name;
        EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.boardPanelBeforeDiet")).has_value()) << c.name;
        EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.minimapVisible")).has_value()) << c.name;
    }
}

TEST_F(AppModelTest, OtherStoredModesAreTakenAndNothingIsWritten)
{
    preferences->setString(QStringLiteral("Wembi.boardSidebarMode"), QStringLiteral("today"));
    auto model = makeModel();
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::today);
    EXPECT_DOUBLE_EQ(model->calendarWidthFraction(), 0);
    EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.calendarVisible")).has_value());
}

TEST_F(AppModelTest, SideBoardWidthIsBoundedPerMode)
{
    struct Case
    {
        BoardSidebarMode mode;
        std::optional<double> own;
        std::optional<double> legacy;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {BoardSidebarMode::calendar, 0.95, std::nullopt, 0.8},
        {BoardSidebarMode::calendar, 0.05, std::nullopt, 0.1},
        {BoardSidebarMode::todos, std::nullopt, 0.5, 0.5},
        {BoardSidebarMode::today, std::nullopt, 0.5, 0},
        {BoardSidebarMode::today, 0, std::nullopt, 0},
        {BoardSidebarMode::today, 0.05, std::nullopt, 0.1},
        {BoardSidebarMode::calendar, inf, std::nullopt, 0.25},
        {BoardSidebarMode::calendar, std::nullopt, std::nullopt, 0.25},
    };
    for (const auto &c : cases) {
        InMemoryUserDefaults d;
        if (c.own)
            d.setDouble(QStringLiteral("Ostrel.boardSidebar.widthFraction.v1.") + rawValue(c.mode), *c.own);
        if (c.legacy)
            d.setDouble(QStringLiteral("Wembi.calendarWidthFraction"), *c.legacy);
        EXPECT_DOUBLE_EQ(AppModelPanels::storedBoardSidebarWidthFraction(c.mode, d), c.expected);
    }
}

TEST_F(AppModelTest, SidebarScaleIsBounded)
{
    struct Case
    {
        QVariant stored;
        double expected;
    };
    const Case cases[] = {{QVariant(3.5), 2.0}, {QVariant(0.5), 1.0}, {QVariant(qlonglong(2)), 2.0},
                          {QVariant(1.4), 1.4}, {QVariant(QStringLiteral("1.5")), 1.0},
                          {QVariant(std::numeric_limits<double>::quiet_NaN()), 1.0}};
    for (const auto &c : cases) {
        preferences = std::make_shared<InMemoryUserDefaults>();
        preferences->setValue(QStringLiteral("Wembi.sidebarWidthScale"), c.stored);
        EXPECT_DOUBLE_EQ(makeModel()->sidebarWidthScale(), c.expected);
    }
}

TEST_F(AppModelTest, StoredModelOfTheSelectedProviderIsChosen)
{
    preferences->setString(QStringLiteral("Wembi.selectedAIProvider"), QStringLiteral("gemini"));
    preferences->setString(QStringLiteral("Wembi.selectedAntigravityModel"), QStringLiteral("fast"));
    preferences->setString(QStringLiteral("Wembi.selectedModel"), QStringLiteral("other"));
    EXPECT_EQ(makeModel()->selectedModel(), QStringLiteral("fast"));
}

TEST_F(AppModelTest, FollowUpQuestionsReadAStrictBoolean)
{
    preferences->setString(QStringLiteral("Wembi.thoughtPromptsEnabled"), QStringLiteral("NO"));
    EXPECT_TRUE(makeModel()->thoughtPrompts->enabled());
    preferences->setInteger(QStringLiteral("Wembi.thoughtPromptsEnabled"), 0);
    EXPECT_FALSE(makeModel()->thoughtPrompts->enabled());
}
