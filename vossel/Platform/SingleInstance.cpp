#include "vossel/Platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>
#include <unistd.h>

namespace vossel {

namespace {
constexpr int timeoutMilliseconds = 1000;
const QByteArray reopenLine = "reopen";
// Lines longer than this are not URLs the application takes.
constexpr qint64 maximumLine = 16 * 1024;
} // namespace

QString SingleInstance::socketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/vossel-%1.socket").arg(::getuid());
}

QStringList SingleInstance::urlsFromArguments(const QStringList &arguments)
{
    QStringList urls;
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(u"--") || argument.isEmpty())
            continue;
        if (argument.contains(u"://") || (argument.contains(u':') && !argument.startsWith(u'/')))
            urls << argument;
        else
            urls << QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toString(QUrl::FullyEncoded);
    }
    return urls;
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(maximumLine).trimmed();
                    if (line == reopenLine)
                        emit received({});
                    else if (!line.isEmpty())
                        emit received({QString::fromUtf8(line)});
                }
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::forwardToRunningInstance(const QStringList &urls, const QString &path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    if (urls.isEmpty())
        socket.write(reopenLine + '\n');
    for (const QString &url : urls)
        socket.write(url.toUtf8() + '\n');
    socket.flush();
    socket.waitForBytesWritten(timeoutMilliseconds);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(const QString &path)
{
    if (m_server->listen(path))
        return true;
    // A socket left by a process that died: nobody answers on it.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

} // namespace vossel
