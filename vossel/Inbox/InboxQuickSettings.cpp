#include "vossel/Inbox/InboxQuickSettings.h"

#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Controls/VosselToggleStyle.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxOnlyMode.h"

#include <QLabel>
#include <QPainter>
#include <QThreadPool>
#include <QVBoxLayout>

namespace vossel {

namespace {

// Runs `work` on a pool thread and hands its answer to `done` on the context's thread.
template <typename Result, typename Work, typename Done>
void offMainThread(QObject *context, Work work, Done done)
{
    QPointer<QObject> guard = context;
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

} // namespace

InboxLoginToggle::InboxLoginToggle(const QString &identifier, const std::optional<QString> &title, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_switch = new VosselToggleStyle(title.value_or(defaultTitle()), this);
    m_switch->setObjectName(identifier);
    m_switch->setCheckable(true);
    m_switch->setChecked(InboxOnlyMode::cachedLaunchAtLogin.value_or(false));
    layout->addWidget(m_switch);
    m_error = new QLabel(this);
    m_error->setObjectName(identifier + QStringLiteral("-error"));
    m_error->setWordWrap(true);
    QFont font = m_error->font();
    font.setPixelSize(11);
    m_error->setFont(font);
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, VosselTheme::danger());
    m_error->setPalette(palette);
    m_error->hide();
    layout->addWidget(m_error);
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) { setOpensAtLogin(checked); });
    refreshFromSystem();
}

bool InboxLoginToggle::opensAtLogin() const
{
    return m_switch->isChecked();
}

std::optional<QString> InboxLoginToggle::loginError() const
{
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

void InboxLoginToggle::show(bool value, const std::optional<QString> &error)
{
    m_switch->setChecked(value);
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

void InboxLoginToggle::refreshFromSystem()
{
    offMainThread<bool>(this, [] { return InboxOnlyMode::launchAtLoginEnabled(); }, [this](bool enabled) {
        InboxOnlyMode::cachedLaunchAtLogin = enabled;
        m_switch->setChecked(enabled);
        emit settled();
    });
}

void InboxLoginToggle::setOpensAtLogin(bool value)
{
    show(value, std::nullopt);
    offMainThread<std::optional<QString>>(
        this, [value] { return InboxOnlyMode::setLaunchAtLogin(value); },
        [this, value](std::optional<QString> failure) {
            if (!failure) {
                InboxOnlyMode::cachedLaunchAtLogin = value;
                emit settled();
                return;
            }
            // Spring back to what the system really has, and say why.
            offMainThread<bool>(this, [] { return InboxOnlyMode::launchAtLoginEnabled(); },
                                [this, failure](bool enabled) {
                                    InboxOnlyMode::cachedLaunchAtLogin = enabled;
                                    show(enabled, failureLead() + *failure);
                                    emit settled();
                                });
        });
}

InboxQuickSettings::InboxQuickSettings(InboxCanvasController *controller, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_controller(controller)
{
    setObjectName(QStringLiteral("inbox-quick-settings"));
    setFixedWidth(width);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addWidget(new InboxLoginToggle(QStringLiteral("inbox-login"), std::nullopt, this));
    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, VosselTheme::line());
    rule->setPalette(palette);
    layout->addWidget(rule);
    auto *quitButton = new VosselButtonStyle(QStringLiteral("Inbox 종료하기"),
                                             VosselButtonStyle::Variant::destructive, 28, 12, 12, this);
    quitButton->setObjectName(QStringLiteral("inbox-quit"));
    quitButton->setToolTip(quitTooltip(InboxOnlyMode::shared().isActive()));
    layout->addWidget(quitButton, 0, Qt::AlignLeft);
    connect(quitButton, &QAbstractButton::clicked, this, &InboxQuickSettings::quit);
}

QString InboxQuickSettings::quitTooltip(bool inboxOnly)
{
    return inboxOnly ? QStringLiteral("Vossel이 열려 있지 않아 Vossel도 함께 종료해요")
                     : QStringLiteral("Inbox를 닫아요. 설정의 ‘Inbox 실행하기’로 다시 켤 수 있어요");
}

void InboxQuickSettings::quit()
{
    if (!m_controller)
        return;
    // In inbox-only mode switching off quits everything; otherwise it stores the switch.
    m_controller->switchOff();
}

void InboxQuickSettings::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), VosselTheme::paper());
    painter.setPen(VosselTheme::line());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vossel
