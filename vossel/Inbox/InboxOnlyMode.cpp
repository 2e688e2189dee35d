#include "vossel/Inbox/InboxOnlyMode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QSessionManager>

namespace vossel {

InboxOnlyMode::InboxOnlyMode()
{
    topLevelWindows = [] { return QApplication::topLevelWidgets(); };
}

InboxOnlyMode &InboxOnlyMode::shared()
{
    static InboxOnlyMode *mode = new InboxOnlyMode;
    return *mode;
}

void InboxOnlyMode::install()
{
    if (m_installed)
        return;
    m_installed = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { systemIsEnding = true; });
    }
}

bool InboxOnlyMode::isTitled(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    return !flags.testFlag(Qt::FramelessWindowHint);
}

void InboxOnlyMode::enter()
{
    for (QWidget *window : topLevelWindows()) {
        if (!window || !window->isVisible() || !isTitled(window))
            continue;
        const bool known = std::any_of(m_hiddenWindows.begin(), m_hiddenWindows.end(),
                                       [window](const QPointer<QWidget> &w) { return w == window; });
        if (!known)
            m_hiddenWindows.append(window);
        window->hide();
    }
    if (!m_isActive) {
        m_isActive = true;
        emit activeChanged(true);
    }
}

bool InboxOnlyMode::exit()
{
    if (!m_isActive)
        return true;
    m_isActive = false;
    const auto taken = std::exchange(m_hiddenWindows, {});
    bool any = false;
    for (const QPointer<QWidget> &window : taken) {
        if (!window)
            continue;
        any = true;
        window->show();
        window->raise();
        window->activateWindow();
    }
    emit activeChanged(false);
    return any;
}

bool InboxOnlyMode::launchedAtLogin(const QStringList &arguments)
{
    return arguments.contains(launchedAtLoginArgument);
}

QString InboxOnlyMode::fullQuitTitle()
{
    return QStringLiteral("vossel 완전 종료하기");
}

QString InboxOnlyMode::inboxToggleTitle(bool isOn)
{
    return isOn ? QStringLiteral("Inbox 끄기") : QStringLiteral("Inbox 띄우기");
}

QString InboxOnlyMode::autostartPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/vossel.desktop");
}

bool InboxOnlyMode::launchAtLoginEnabled()
{
    return QFileInfo::exists(autostartPath());
}

std::optional<QString> InboxOnlyMode::setLaunchAtLogin(bool enabled)
{
    const QString path = autostartPath();
    if (!enabled) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QStringLiteral("%1을(를) 지울 수 없어요.").arg(path);
        return std::nullopt;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("%1 폴더를 만들 수 없어요.").arg(QFileInfo(path).absolutePath());
    QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty())
        program = QStringLiteral("vossel");
    // Desktop-entry quoting: the path is quoted and its own quotes and backslashes escaped.
    QString quoted = program;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\\\""));
    quoted.replace(QLatin1Char('$'), QStringLiteral("\\\\$"));
    quoted.replace(QLatin1Char('`'), QStringLiteral("\\\\`"));
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=vossel\nExec=\"%1\" %2\n"
                                         "Terminal=false\nX-GNOME-Autostart-enabled=true\nNoDisplay=true\n")
                              .arg(quoted, launchedAtLoginArgument);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace vossel
