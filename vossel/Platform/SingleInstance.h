#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace vossel {

// One running instance per user session: the first launch listens on a local socket in the
// runtime folder; a later launch hands its URLs and files over (or asks to reopen) and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The URLs and files a command line names (absolute file URLs for paths), without
    // options.
    static QStringList urlsFromArguments(const QStringList &arguments);
    static QString socketPath();

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another instance took the URLs (this process should end).
    static bool forwardToRunningInstance(const QStringList &urls, const QString &path = socketPath());
    // Starts listening; false when the socket cannot be made.
    bool listen(const QString &path = socketPath());

signals:
    // URLs from a later launch, or an empty list when it only asked to reopen.
    void received(const QStringList &urls);

private:
    QLocalServer *m_server;
};

} // namespace vossel
