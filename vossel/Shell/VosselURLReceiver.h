#pragma once

#include "vossel/Shell/ShellModelHooks.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace vossel {

class StickyWindowCoordinator;

// Takes every URL the system hands the application and opens or raises windows for it; a
// shared video link that could not be stored shows one alert that offers to try again.
class VosselURLReceiver : public QObject
{
    Q_OBJECT
public:
    static inline const QString failureTitle = QStringLiteral("영상 메모를 저장하지 못했어요");
    static inline const QString failureMessage =
        QStringLiteral("공유한 YouTube 링크로 메모를 만들지 못했어요. 저장 상태를 확인한 뒤 다시 시도해 주세요.");

    VosselURLReceiver(ShellModelHooks &model, StickyWindowCoordinator &coordinator,
                      std::function<void()> openLibraryWindow, QObject *parent = nullptr);

    void open(const QString &urlText);
    const std::optional<QString> &failedShare() const { return m_failedShare; }
    QMessageBox *failureAlert() const { return m_alert; }
    // Where the alert is shown.
    std::function<QWidget *()> alertParent;

private:
    void showFailure();

    ShellModelHooks &m_model;
    StickyWindowCoordinator &m_coordinator;
    std::function<void()> m_openLibraryWindow;
    std::optional<QString> m_failedShare;
    QPointer<QMessageBox> m_alert;
};

} // namespace vossel
