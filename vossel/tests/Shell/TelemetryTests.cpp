#include "vossel/Shell/VosselTelemetry.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
struct FakePackage : TelemetryPackage
{
    struct Log
    {
        bool configured = false, crash = false, analytics = false;
        std::vector<std::pair<QString, std::optional<QVariantMap>>> events;
        std::vector<QString> properties;
        QString remote = QString(450, u'가');
    };
    std::shared_ptr<Log> log = std::make_shared<Log>();
    bool hasConfiguration = true;
    bool hasDefaultInstance() const override { return log->configured; }
    bool configure() override { return log->configured = hasConfiguration; }
    void setCrashReportsEnabled(bool on) override { log->crash = on; }
    void setAnalyticsEnabled(bool on) override { log->analytics = on; }
    void logEvent(const QString &name, const std::optional<QVariantMap> &p) override { log->events.push_back({name, p}); }
    void setUserProperty(const QString &value, const QString &name) override { log->properties.push_back(name + "=" + value); }
    void fetchRemoteString(const QString &, const QString &, int interval,
                           std::function<void(FetchStatus, const QString &)> completion) override
    {
        EXPECT_EQ(interval, 3600);
        completion(FetchStatus::success, log->remote);
    }
};
} // namespace

TEST(VosselTelemetry, TheEnvironmentRulesCollectionOutByPresence)
{
    const std::vector<std::pair<Environment, bool>> cases = {
        {{}, true},
        {{{"HOME", "/h"}}, true},
        {{{"HOME", "/h"}, {"VOSSEL_DISABLE_TELEMETRY", ""}}, false},
        {{{"VOSSEL_DATA_DIR", "/d"}}, false},
        {{{"WEMBI_DATA_DIR", ""}}, false},
    };
    for (const auto &[environment, allows] : cases)
        EXPECT_EQ(VosselTelemetry::environmentAllows(environment), allows);
}

TEST(VosselTelemetry, ValuesAreBoundedAndSanitised)
{
    EXPECT_EQ(VosselEventValue::number(2000000).analyticsValue(), QVariant(qint64(1000000)));
    EXPECT_EQ(VosselEventValue::number(-3).analyticsValue(), QVariant(qint64(0)));
    EXPECT_EQ(VosselEventValue::yesNo(true).analyticsValue(), QVariant(QStringLiteral("yes")));
    EXPECT_EQ(VosselEventValue::character("Pim-The 곰_Bear 2").analyticsValue(), QVariant(QStringLiteral("pimthe_bear2")));
    EXPECT_EQ(VosselEventValue::character(QString(40, u'a')).analyticsValue().toString().size(), 32);
    EXPECT_EQ(eventKeyFromRawValue("life_number"), VosselEventKey::lifeNumber);
    EXPECT_EQ(eventKeyFromRawValue("lifeNumber"), std::nullopt);
}

TEST(VosselTelemetry, EventsFlowOnlyWhileStartedAndSwitchedOn)
{
    auto preferences = std::make_shared<InMemoryUserDefaults>();
    preferences->setString(VosselTelemetry::enabledKey, "yes"); // not a Bool: on
    auto package = std::make_unique<FakePackage>();
    auto log = package->log;
    VosselTelemetry telemetry(preferences, std::move(package), true);
    telemetry.log(VosselEvent::appLaunched); // before start: dropped
    telemetry.start();
    telemetry.log(VosselEvent::appLaunched);
    telemetry.log(VosselEvent::aiInUse, -5, {{VosselEventKey::inUse, VosselEventValue::yesNo(false)}});
    telemetry.log(VosselEvent::aiInUse, 250000);
    telemetry.lifeBegan("Pim", 3);
    telemetry.setAIInUse(VosselEventValue::yesNo(true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log->crash && log->analytics);
    EXPECT_EQ(telemetry.notice().size(), 400);
    ASSERT_EQ(log->events.size(), 4u);
    EXPECT_EQ(log->events[0].first, "app_launched");
    EXPECT_FALSE(log->events[0].second);
    EXPECT_EQ(log->events[1].second->value("count"), QVariant(qint64(0)));
    EXPECT_EQ(log->events[1].second->value("in_use"), QVariant(QStringLiteral("no")));
    EXPECT_EQ(log->events[2].second->value("count"), QVariant(qint64(100000)));
    EXPECT_EQ(log->events[3].second->size(), 2);
    EXPECT_EQ(log->properties, (std::vector<QString>{"ai_in_use=yes"}));

    telemetry.setEnabled(false);
    EXPECT_TRUE(telemetry.notice().isEmpty());
    EXPECT_FALSE(log->crash || log->analytics);
    telemetry.log(VosselEvent::appLaunched);
    EXPECT_EQ(log->events.size(), 4u);
}

TEST(VosselTelemetry, WithoutAConfigurationNothingIsSent)
{
    auto package = std::make_unique<FakePackage>();
    package->hasConfiguration = false;
    auto log = package->log;
    VosselTelemetry telemetry(std::make_shared<InMemoryUserDefaults>(), std::move(package), true);
    telemetry.start();
    EXPECT_TRUE(telemetry.started());
    EXPECT_FALSE(log->crash);
    VosselTelemetry ruledOut(std::make_shared<InMemoryUserDefaults>(), std::make_unique<FakePackage>(), false);
    ruledOut.start();
    EXPECT_FALSE(ruledOut.started());
}
