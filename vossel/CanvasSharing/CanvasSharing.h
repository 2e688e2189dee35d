#pragma once

#include "VosselCore/Sync/CanvasSharePackage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QWidget;

namespace vossel {

class AppModel;

// The panels and alerts of canvas sharing, replaceable so that flows run without a person.
class CanvasSharingDialogs
{
public:
    virtual ~CanvasSharingDialogs() = default;
    // The chosen path, none when cancelled.
    virtual std::optional<QString> savePanel(const QString &title, const QString &message, const QString &proposedName) = 0;
    virtual std::optional<QString> openPanel(const QString &title) = 0;
    // The index of the button chosen (0 is the first); texts are shown as plain text.
    virtual int alert(const QString &message, const QString &informative, const QStringList &buttons) = 0;
    virtual void revealInFileManager(const QString &path) = 0;
    // Brings the application and its library window to the front.
    virtual void activate() = 0;
};

// The panels and alerts as window-modal Qt dialogs over the library window.
class CanvasSharingWidgets : public CanvasSharingDialogs
{
public:
    CanvasSharingWidgets(QWidget *window, std::function<void(const QString &)> reveal);
    std::optional<QString> savePanel(const QString &title, const QString &message, const QString &proposedName) override;
    std::optional<QString> openPanel(const QString &title) override;
    int alert(const QString &message, const QString &informative, const QStringList &buttons) override;
    void revealInFileManager(const QString &path) override;
    void activate() override;

private:
    QWidget *m_window;
    std::function<void(const QString &)> m_reveal;
};

// Hands a canvas to another person as one package file and takes packages back: from a
// panel, from a file opened by the desktop, or from a share link. Nothing is written to the
// library before the user confirms. Main thread only.
class CanvasSharing
{
public:
    CanvasSharing(AppModel &model, CanvasSharingDialogs &dialogs, QNetworkAccessManager *network = nullptr);

    void share(const QUuid &canvasID);
    void importFromPanel();
    void importFile(const QString &path);
    // Ignores links that are not share links; otherwise downloads and confirms.
    void openLink(const QString &link);
    void download(const QString &url);
    void confirmImport(const CanvasSharePackage &package);
    void performImport(const CanvasSharePackage &package);

    static QString fileName(const QString &canvasName);
    // Memos are the cards that are not books.
    static qsizetype memoCount(const CanvasSharePackage &package);
    // Reads at most one byte past the limit, so an endless source cannot fill memory.
    static QByteArray readLimited(QIODevice &device, bool *tooLarge);

    // Called when a download finished (with or without a package), for tests and callers
    // that wait on it.
    std::function<void()> onDownloadFinished;

private:
    void alert(const QString &message, const QString &informative);

    AppModel &m_model;
    CanvasSharingDialogs &m_dialogs;
    QNetworkAccessManager *m_network;
};

} // namespace vossel
