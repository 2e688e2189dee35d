#include "vossel/Shell/VosselURLReceiver.h"

#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselIncomingURL.h"

#include <QApplication>
#include <QPushButton>

namespace vossel {

VosselURLReceiver::VosselURLReceiver(ShellModelHooks &model, StickyWindowCoordinator &coordinator,
                                     std::function<void()> openLibraryWindow, QObject *parent)
    : QObject(parent), m_model(model), m_coordinator(coordinator), m_openLibraryWindow(std::move(openLibraryWindow))
{
}

void VosselURLReceiver::open(const QString &urlText)
{
    using Case = VosselIncomingURL::Result::Case;
    const auto result = VosselIncomingURL::handle(urlText, m_model);
    switch (result.kind) {
    case Case::sharedNote:
        // A success while the alert is up dismisses it.
        m_failedShare.reset();
        if (m_alert)
            m_alert->done(QMessageBox::Cancel);
        if (m_openLibraryWindow)
            m_openLibraryWindow();
        break;
    case Case::calendarNote:
        ShellModelHooks::run(m_model.revealNote, *result.noteID);
        m_coordinator.openWindow(*result.noteID, m_model);
        break;
    case Case::failedShare:
        m_failedShare = urlText;
        if (m_openLibraryWindow)
            m_openLibraryWindow();
        showFailure();
        break;
    case Case::sharedCanvas:
        if (m_openLibraryWindow)
            m_openLibraryWindow();
        break;
    case Case::rejected:
        break;
    }
}

void VosselURLReceiver::showFailure()
{
    if (m_alert)
        return; // one alert; it reads the current failed URL when a button is chosen
    auto *alert = new QMessageBox(QMessageBox::Warning, failureTitle, failureTitle, QMessageBox::NoButton,
                                  alertParent ? alertParent() : nullptr);
    alert->setObjectName(QStringLiteral("failed-share"));
    alert->setInformativeText(failureMessage);
    QPushButton *retry = alert->addButton(QStringLiteral("다시 시도"), QMessageBox::AcceptRole);
    retry->setObjectName(QStringLiteral("failed-share-retry"));
    alert->addButton(QStringLiteral("닫기"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("failed-share-close"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, this, [this, alert, retry] {
        const auto url = std::exchange(m_failedShare, std::nullopt);
        if (alert->clickedButton() == retry && url) {
            ShellModelHooks::run(m_model.setActionError, std::optional<QString>());
            // After the alert has gone, so a failing retry shows it again.
            QMetaObject::invokeMethod(this, [this, url = *url] { open(url); }, Qt::QueuedConnection);
        }
    });
    m_alert = alert;
    alert->open();
}

} // namespace vossel
