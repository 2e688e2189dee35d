#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "platform/Defaults/UserDefaults.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace vossel {

// The crash-report and usage-analytics package as the application uses it. No package
// ships with this build: the default one has no configuration file, so collection stays
// off; a real one replaces it without touching the rules below.
class TelemetryPackage
{
public:
    enum class FetchStatus { success, successFromCache, error };
    virtual ~TelemetryPackage() = default;
    virtual bool hasDefaultInstance() const = 0;
    // Configures from the configuration file; false when there is none.
    virtual bool configure() = 0;
    virtual void setCrashReportsEnabled(bool) = 0;
    virtual void setAnalyticsEnabled(bool) = 0;
    virtual void logEvent(const QString &name, const std::optional<QVariantMap> &parameters) = 0;
    virtual void setUserProperty(const QString &value, const QString &name) = 0;
    virtual void fetchRemoteString(const QString &key, const QString &defaultValue, int minimumFetchInterval,
                                   std::function<void(FetchStatus, const QString &)> completion) = 0;
};

enum class VosselEvent { appLaunched, pimLifeStarted, aiInUse };
enum class VosselEventKey { lifeNumber, character, inUse };

struct VosselEventValue
{
    std::variant<qint64, bool, QString> value;
    static VosselEventValue number(qint64 n) { return {n}; }
    static VosselEventValue yesNo(bool b) { return {b}; }
    static VosselEventValue character(QString s) { return {std::move(s)}; }
    // What the package receives: numbers clamped to 0…1,000,000; "yes"/"no"; identifiers
    // lower-cased to ASCII letters, digits and "_", at most 32.
    QVariant analyticsValue() const;
    friend bool operator==(const VosselEventValue &, const VosselEventValue &) = default;
};

QString eventName(VosselEvent event);
QString eventKeyRawValue(VosselEventKey key);
std::optional<VosselEventKey> eventKeyFromRawValue(const QString &raw);

// Whether crash reports and usage events are collected, and the one place that sends them.
class VosselTelemetry : public QObject
{
    Q_OBJECT
public:
    static inline const QString enabledKey = QStringLiteral("Ostrel.telemetry.enabled");
    static inline const QString noticeKey = QStringLiteral("notice_message");
    static constexpr int noticeFetchInterval = 3600;
    static constexpr int maximumNoticeLength = 400;

    VosselTelemetry(std::shared_ptr<UserDefaults> preferences, std::unique_ptr<TelemetryPackage> package,
                    bool environmentAllows, QObject *parent = nullptr);
    static VosselTelemetry &shared();
    // False for the whole run when the environment names a data folder or disables it.
    static bool environmentAllows(const Environment &environment);

    const QString &notice() const { return m_notice; }
    bool isEnabled() const;
    void setEnabled(bool enabled);
    void start();
    void log(VosselEvent event, std::optional<qint64> count = std::nullopt,
             const std::map<VosselEventKey, VosselEventValue> &parameters = {});
    void setAIInUse(const VosselEventValue &value);
    // The mascot's new life.
    void lifeBegan(const QString &character, qint64 lifeNumber);
    bool started() const { return m_started; }

signals:
    void changed();

private:
    bool allowed() const { return m_environmentAllows && isEnabled() && m_started; }
    void fetchNotice();

    std::shared_ptr<UserDefaults> m_preferences;
    std::unique_ptr<TelemetryPackage> m_package;
    bool m_environmentAllows;
    bool m_started = false;
    QString m_notice;
};

} // namespace vossel
