#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QClipboard;
class QMimeData;

namespace vossel {

// Files what the user copies in other applications into the inbox, without any action in
// the inbox. Watches the CLIPBOARD selection (never PRIMARY) by counting its dataChanged
// signals and looks at a new count every half second. Main thread only.
class InboxClipboardCollector : public QObject
{
    Q_OBJECT
public:
    static constexpr double tickInterval = 0.5;
    static constexpr int fingerprintLimit = 40;
    static constexpr qsizetype maximumTextLength = 20000;
    static constexpr int maximumPlacedFiles = 10;

    InboxClipboardCollector(QClipboard *clipboard, std::shared_ptr<CanvasClock> clock,
                            QObject *parent = nullptr);
    ~InboxClipboardCollector() override;

    // True while this application holds the keyboard (its copies are never collected).
    std::function<bool()> holdsKeyboard = defaultHoldsKeyboard;
    // The window class of the application that is in front now, when known.
    std::function<std::optional<QString>()> sourceApplication;
    // This application's own window class.
    std::optional<QString> ownApplication;
    // The controller still has a model with an open store.
    std::function<bool()> canCollect;
    // Places copied files on the inbox canvas; false when there is no inbox canvas.
    std::function<bool(const QList<QUrl> &)> placeFiles;
    // The paste intake; true when it added something.
    std::function<bool(const QMimeData *)> paste;
    // Refreshes the handle's count and glow and bumps it.
    std::function<void()> nudgeHandle;

    static bool defaultHoldsKeyboard();
    static const QStringList &deniedSourceApplications();
    static const QStringList &markerTypes();

    static bool shouldCollect(const QStringList &types, const std::optional<QString> &source,
                              const std::optional<QString> &own);
    // A value that is equal for equal contents within one run; none when the copy holds
    // nothing the inbox takes.
    static std::optional<qint64> fingerprint(const QMimeData *data);
    static QList<QUrl> fileUrls(const QMimeData *data);

    quint64 changeCount() const { return m_changeCount; }
    quint64 lastChangeCount() const { return m_lastChangeCount; }
    const std::vector<qint64> &recentFingerprints() const { return m_recentFingerprints; }
    bool isRunning() const { return m_running; }

    void start();
    void stop();
    void markCurrentSeen();
    void tick();
    void collect();

private:
    void scheduleTick();

    QPointer<QClipboard> m_clipboard;
    std::shared_ptr<CanvasClock> m_clock;
    quint64 m_changeCount = 0;
    quint64 m_lastChangeCount = 0;
    std::optional<QString> m_lastText;
    std::vector<qint64> m_recentFingerprints;
    bool m_running = false;
    Cancellable m_timer;
    QList<QMetaObject::Connection> m_keyboardObservers;
};

} // namespace vossel
