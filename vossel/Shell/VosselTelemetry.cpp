#include "vossel/Shell/VosselTelemetry.h"

#include <QCoreApplication>
#include <QPointer>

namespace vossel {

namespace {
class UnconfiguredPackage final : public TelemetryPackage
{
public:
    bool hasDefaultInstance() const override { return false; }
    bool configure() override { return false; }
    void setCrashReportsEnabled(bool) override {}
    void setAnalyticsEnabled(bool) override {}
    void logEvent(const QString &, const std::optional<QVariantMap> &) override {}
    void setUserProperty(const QString &, const QString &) override {}
    void fetchRemoteString(const QString &, const QString &, int,
                           std::function<void(FetchStatus, const QString &)>) override
    {
    }
};

qint64 clamp(qint64 value, qint64 maximum)
{
    return value < 1 ? 0 : std::min(value, maximum);
}
} // namespace

QVariant VosselEventValue::analyticsValue() const
{
    if (const auto *n = std::get_if<qint64>(&value))
        return clamp(*n, 1000000);
    if (const auto *b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("yes") : QStringLiteral("no");
    QString kept;
    for (const QChar c : std::get<QString>(value).toLower()) {
        const char16_t u = c.unicode();
        if (u < 128 && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'))
            kept += c;
        if (kept.size() == 32)
            break;
    }
    return kept;
}

QString eventName(VosselEvent event)
{
    switch (event) {
    case VosselEvent::appLaunched:
        return QStringLiteral("app_launched");
    case VosselEvent::pimLifeStarted:
        return QStringLiteral("pim_life_started");
    case VosselEvent::aiInUse:
        return QStringLiteral("ai_in_use");
    }
    return QString();
}

QString eventKeyRawValue(VosselEventKey key)
{
    switch (key) {
    case VosselEventKey::lifeNumber:
        return QStringLiteral("life_number");
    case VosselEventKey::character:
        return QStringLiteral("character");
    case VosselEventKey::inUse:
        return QStringLiteral("in_use");
    }
    return QString();
}

std::optional<VosselEventKey> eventKeyFromRawValue(const QString &raw)
{
    for (VosselEventKey key : {VosselEventKey::lifeNumber, VosselEventKey::character, VosselEventKey::inUse})
        if (eventKeyRawValue(key) == raw)
            return key;
    return std::nullopt;
}

VosselTelemetry::VosselTelemetry(std::shared_ptr<UserDefaults> preferences, std::unique_ptr<TelemetryPackage> package,
                                 bool environmentAllows, QObject *parent)
    : QObject(parent),
      m_preferences(std::move(preferences)),
      m_package(package ? std::move(package) : std::make_unique<UnconfiguredPackage>()),
      m_environmentAllows(environmentAllows)
{
}

VosselTelemetry &VosselTelemetry::shared()
{
    static VosselTelemetry *telemetry = new VosselTelemetry(
        UserDefaults::standard(), nullptr, environmentAllows(FilePaths::processEnvironment()));
    return *telemetry;
}

bool VosselTelemetry::environmentAllows(const Environment &environment)
{
    if (environment.empty())
        return true;
    for (const char *name : {"VOSSEL_DATA_DIR", "WEMBI_DATA_DIR", "VOSSEL_DISABLE_TELEMETRY"})
        if (environment.count(QString::fromLatin1(name)))
            return false;
    return true;
}

bool VosselTelemetry::isEnabled() const
{
    return m_preferences ? m_preferences->boolValue(enabledKey).value_or(true) : true;
}

void VosselTelemetry::start()
{
    if (!m_environmentAllows || !isEnabled() || m_started)
        return;
    m_started = true;
    if (!m_package->hasDefaultInstance() && (!m_package->configure() || !m_package->hasDefaultInstance()))
        return;
    m_package->setCrashReportsEnabled(true);
    m_package->setAnalyticsEnabled(true);
    fetchNotice();
}

void VosselTelemetry::fetchNotice()
{
    if (!allowed())
        return;
    QPointer<VosselTelemetry> self = this;
    m_package->fetchRemoteString(noticeKey, QString(), noticeFetchInterval,
                                 [self](TelemetryPackage::FetchStatus status, const QString &text) {
                                     if (status == TelemetryPackage::FetchStatus::error)
                                         return;
                                     const QString cut = text.left(maximumNoticeLength);
                                     QMetaObject::invokeMethod(
                                         QCoreApplication::instance(), [self, cut] {
                                             if (self && self->m_notice != cut) {
                                                 self->m_notice = cut;
                                                 emit self->changed();
                                             }
                                         },
                                         Qt::QueuedConnection);
                                 });
}

void VosselTelemetry::setEnabled(bool enabled)
{
    if (m_preferences)
        m_preferences->setBool(enabledKey, enabled);
    if (!m_environmentAllows)
        return;
    if (enabled) {
        start();
    } else if (m_package->hasDefaultInstance()) {
        m_package->setCrashReportsEnabled(false);
        m_package->setAnalyticsEnabled(false);
        m_notice.clear();
    }
    emit changed();
}

void VosselTelemetry::log(VosselEvent event, std::optional<qint64> count,
                          const std::map<VosselEventKey, VosselEventValue> &parameters)
{
    if (!allowed())
        return;
    QVariantMap dictionary;
    if (count)
        dictionary.insert(QStringLiteral("count"), clamp(*count, 100000));
    for (const auto &[key, value] : parameters)
        dictionary.insert(eventKeyRawValue(key), value.analyticsValue());
    m_package->logEvent(eventName(event), dictionary.isEmpty() ? std::nullopt : std::optional(dictionary));
}

void VosselTelemetry::setAIInUse(const VosselEventValue &value)
{
    if (!allowed())
        return;
    const QVariant v = value.analyticsValue();
    m_package->setUserProperty(v.typeId() == QMetaType::LongLong ? QString::number(v.toLongLong()) : v.toString(),
                               QStringLiteral("ai_in_use"));
}

void VosselTelemetry::lifeBegan(const QString &character, qint64 lifeNumber)
{
    log(VosselEvent::pimLifeStarted, std::nullopt,
        {{VosselEventKey::lifeNumber, VosselEventValue::number(lifeNumber)},
         {VosselEventKey::character, VosselEventValue::character(character)}});
}

} // namespace vossel
