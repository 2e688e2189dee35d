#include "vossel/CanvasGeometry/CanvasViewportSessions.h"

#include "VosselCore/Base/UUID.h"

#include <QCoreApplication>
#include <QDir>
#include <openssl/evp.h>

#include <cmath>
#include <vector>

namespace vossel {

namespace {

// The instance that currently owns each folder's zoom key.
std::map<QString, CanvasViewportSessions *> &liveSessions()
{
    static std::map<QString, CanvasViewportSessions *> sessions;
    return sessions;
}

std::map<CanvasViewportSessions *, std::shared_ptr<UserDefaults>> &livePreferences()
{
    static std::map<CanvasViewportSessions *, std::shared_ptr<UserDefaults>> preferences;
    return preferences;
}

bool isNumber(const QVariant &v)
{
    const auto type = v.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int
        || type == QMetaType::Float || type == QMetaType::ULongLong || type == QMetaType::UInt;
}

} // namespace

QString CanvasViewportSessions::digestText(const QString &repositoryPath)
{
    const QByteArray bytes = QDir::cleanPath(QDir::isAbsolutePath(repositoryPath) ? repositoryPath
                                                                                   : QDir::current().absoluteFilePath(repositoryPath))
                                 .toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        qFatal("SHA-256 is unavailable");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

CanvasViewportSessions::CanvasViewportSessions(const std::optional<QString> &repositoryPath,
                                               std::shared_ptr<UserDefaults> preferences,
                                               std::shared_ptr<CanvasClock> clock)
    : m_clock(std::move(clock)), m_preferences(std::move(preferences))
{
    if (!repositoryPath)
        return;
    const QString digest = digestText(*repositoryPath);
    m_zoomKey = zoomKeyPrefix + digest;
    m_originKey = originKeyPrefix + digest;

    auto &live = liveSessions();
    if (auto it = live.find(*m_zoomKey); it != live.end() && livePreferences()[it->second] == m_preferences)
        it->second->flushOrigins();

    if (const auto zooms = m_preferences->dictionaryValue(*m_zoomKey)) {
        for (auto it = zooms->begin(); it != zooms->end(); ++it)
            if (isNumber(it.value()))
                m_savedZooms[it.key()] = it.value().toDouble();
    }
    if (const auto origins = m_preferences->dictionaryValue(*m_originKey)) {
        for (auto it = origins->begin(); it != origins->end(); ++it) {
            if (it.value().typeId() != QMetaType::QVariantList)
                continue;
            const auto list = it.value().toList();
            if (list.size() == 2 && isNumber(list[0]) && isNumber(list[1]))
                m_savedOrigins[it.key()] = {list[0].toDouble(), list[1].toDouble()};
        }
    }
    if (auto *app = QCoreApplication::instance())
        m_terminationObserver = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { flushOrigins(); });
    live[*m_zoomKey] = this;
    livePreferences()[this] = m_preferences;
}

CanvasViewportSessions::~CanvasViewportSessions()
{
    // A window closed within a second of a scroll would lose its place if only the zooms
    // were written here: the pending origins go out too.
    if (m_zoomKey)
        flushOrigins();
    QObject::disconnect(m_terminationObserver);
    if (m_zoomKey) {
        auto &live = liveSessions();
        if (auto it = live.find(*m_zoomKey); it != live.end() && it->second == this)
            live.erase(it);
    }
    livePreferences().erase(this);
}

QString CanvasViewportSessions::storageKey(const QUuid &canvasID)
{
    auto it = m_storageKeys.find(canvasID);
    if (it == m_storageKeys.end())
        it = m_storageKeys.emplace(canvasID, uuidText(canvasID)).first;
    return it->second;
}

std::optional<CanvasViewport> CanvasViewportSessions::savedViewport(const QUuid &canvasID) const
{
    if (auto it = m_viewports.find(canvasID); it != m_viewports.end())
        return it->second;
    const QString key = uuidText(canvasID);
    std::optional<double> zoom;
    if (auto it = m_savedZooms.find(key); it != m_savedZooms.end() && std::isfinite(it->second))
        zoom = it->second;
    std::optional<QPointF> origin;
    if (auto it = m_savedOrigins.find(key);
        it != m_savedOrigins.end() && std::isfinite(it->second.first) && std::isfinite(it->second.second))
        origin = QPointF(std::max(it->second.first, 0.0), std::max(it->second.second, 0.0));
    if (!origin && !zoom)
        return std::nullopt;
    return CanvasViewport{origin.value_or(QPointF(0, 0)), clampedCanvasZoom(zoom.value_or(1.0))};
}

void CanvasViewportSessions::save(const CanvasViewport &viewport, const QUuid &canvasID)
{
    const double z = clampedCanvasZoom(viewport.zoom);
    m_viewports[canvasID] = CanvasViewport{viewport.origin, z};
    if (!m_zoomKey)
        return;
    const QString key = storageKey(canvasID);
    const double now = m_clock->now();
    if (std::isfinite(viewport.origin.x()) && std::isfinite(viewport.origin.y()) && m_originKey) {
        const std::pair<double, double> rounded{std::round(viewport.origin.x()), std::round(viewport.origin.y())};
        auto it = m_savedOrigins.find(key);
        if (it == m_savedOrigins.end() || it->second != rounded) {
            m_savedOrigins[key] = rounded;
            m_flushDeadline = now + flushDelay;
            if (!m_originFlush.isActive())
                arm(flushDelay);
        }
    }
    if (auto it = m_savedZooms.find(key); it != m_savedZooms.end() && it->second == z)
        return;
    m_savedZooms[key] = z;
    if (now - m_lastZoomWrite >= 1.0) {
        writeZooms();
        m_lastZoomWrite = now;
        m_zoomsPending = false;
    } else {
        m_zoomsPending = true;
        m_flushDeadline = now + flushDelay;
        if (!m_originFlush.isActive())
            arm(flushDelay);
    }
}

void CanvasViewportSessions::arm(double delay)
{
    m_originFlush = m_clock->schedule(delay, [this] { deferredFlush(); });
}

void CanvasViewportSessions::deferredFlush()
{
    m_originFlush = Cancellable();
    const double remaining = m_flushDeadline - m_clock->now();
    if (remaining > 0.01)
        arm(remaining);
    else
        flushOrigins();
}

void CanvasViewportSessions::flushOrigins()
{
    m_originFlush.cancel();
    if (m_zoomsPending && m_zoomKey) {
        m_zoomsPending = false;
        m_lastZoomWrite = m_clock->now();
        writeZooms();
    }
    if (m_originKey)
        writeOrigins();
}

void CanvasViewportSessions::prune(const std::set<QUuid> &keeping)
{
    std::erase_if(m_viewports, [&](const auto &e) { return !keeping.count(e.first); });
    std::erase_if(m_storageKeys, [&](const auto &e) { return !keeping.count(e.first); });
    if (!m_zoomKey)
        return;
    std::set<QString> keys;
    for (const auto &id : keeping)
        keys.insert(uuidText(id));
    if (std::erase_if(m_savedOrigins, [&](const auto &e) { return !keys.count(e.first); }) > 0 && m_originKey)
        writeOrigins();
    if (std::erase_if(m_savedZooms, [&](const auto &e) { return !keys.count(e.first); }) > 0)
        writeZooms();
}

void CanvasViewportSessions::writeZooms()
{
    QVariantMap table;
    for (const auto &[key, zoom] : m_savedZooms)
        table.insert(key, zoom);
    m_preferences->setValue(*m_zoomKey, table);
}

void CanvasViewportSessions::writeOrigins()
{
    QVariantMap table;
    for (const auto &[key, origin] : m_savedOrigins)
        table.insert(key, QVariantList{origin.first, origin.second});
    m_preferences->setValue(*m_originKey, table);
}

} // namespace vossel
