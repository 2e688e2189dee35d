#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;

namespace vossel {

class InboxCanvasController;
class VosselToggleStyle;

// The switch that starts the application at login (an XDG autostart entry). The status is
// read and written off the main thread; a failed change springs back and says why.
class InboxLoginToggle : public QWidget
{
    Q_OBJECT
public:
    explicit InboxLoginToggle(const QString &identifier, const std::optional<QString> &title = std::nullopt,
                              QWidget *parent = nullptr);

    static QString defaultTitle() { return QStringLiteral("윈도우를 켤 때 자동 실행"); }
    static QString failureLead() { return QStringLiteral("로그인 항목을 바꾸지 못했어요. "); }

    bool opensAtLogin() const;
    std::optional<QString> loginError() const;
    // The user flips the switch.
    void setOpensAtLogin(bool value);
    // Reads the system's status (off the main thread) and shows it.
    void refreshFromSystem();

signals:
    void settled();

private:
    void show(bool value, const std::optional<QString> &error);

    VosselToggleStyle *m_switch = nullptr;
    QLabel *m_error = nullptr;
};

// The quick settings of the inbox: the login switch and "Inbox 종료하기". A 230-wide popup
// anchored under the header's settings button.
class InboxQuickSettings : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 230;
    explicit InboxQuickSettings(InboxCanvasController *controller, QWidget *parent = nullptr);

    static QString quitTooltip(bool inboxOnly);
    // "Inbox 종료하기": quits completely in inbox-only mode, else switches the inbox off.
    void quit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<InboxCanvasController> m_controller;
};

} // namespace vossel
