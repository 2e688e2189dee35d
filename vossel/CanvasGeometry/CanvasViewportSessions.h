#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CanvasGeometry/CanvasViewport.h"

#include <QMetaObject>
#include <QString>
#include <QUuid>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// Remembers, per canvas of one library, the zoom and origin the user last left it at:
// in memory for this run, and in two preference tables named after the data folder.
// Zooms are written at most once a second; origins one second after the last change.
// Both are written at application exit and when the instance goes away. Main thread.
class CanvasViewportSessions
{
public:
    static inline const QString zoomKeyPrefix = QStringLiteral("Ostrel.canvasZoom.");
    static inline const QString originKeyPrefix = QStringLiteral("Ostrel.canvasOrigin.");
    static constexpr double flushDelay = 1.0;

    CanvasViewportSessions(const std::optional<QString> &repositoryPath, std::shared_ptr<UserDefaults> preferences,
                           std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    ~CanvasViewportSessions();
    CanvasViewportSessions(const CanvasViewportSessions &) = delete;
    CanvasViewportSessions &operator=(const CanvasViewportSessions &) = delete;

    std::optional<CanvasViewport> savedViewport(const QUuid &canvasID) const;
    void save(const CanvasViewport &viewport, const QUuid &canvasID);
    // Writes what is pending now: the zooms when changed, the origins always.
    void flushOrigins();
    void prune(const std::set<QUuid> &keeping);

    // The 64 lower-case hex digits of SHA-256 over the cleaned folder path.
    static QString digestText(const QString &repositoryPath);
    const std::optional<QString> &zoomKey() const { return m_zoomKey; }
    const std::optional<QString> &originKey() const { return m_originKey; }

private:
    QString storageKey(const QUuid &canvasID);
    void arm(double delay);
    void deferredFlush();
    void writeZooms();
    void writeOrigins();

    std::shared_ptr<CanvasClock> m_clock;
    std::map<QUuid, CanvasViewport> m_viewports;
    std::shared_ptr<UserDefaults> m_preferences;
    std::optional<QString> m_zoomKey;
    std::optional<QString> m_originKey;
    std::map<QString, double> m_savedZooms;
    std::map<QString, std::pair<double, double>> m_savedOrigins;
    Cancellable m_originFlush;
    double m_flushDeadline = 0;
    bool m_zoomsPending = false;
    double m_lastZoomWrite = -std::numeric_limits<double>::infinity();
    std::map<QUuid, QString> m_storageKeys;
    QMetaObject::Connection m_terminationObserver;
};

} // namespace vossel
