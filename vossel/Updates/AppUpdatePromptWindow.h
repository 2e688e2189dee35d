#pragma once

#include "vossel/Updates/AppUpdateCenter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace vossel {

class VosselAuxiliaryWindow;

// The application's one update prompt: an optional update, a required one (which blocks
// the application until installed or quit) or the notes of the running version.
class AppUpdatePromptWindow : public QObject
{
    Q_OBJECT
public:
    static AppUpdatePromptWindow &shared();

    bool runsModal = true;
    QWidget *window() const;
    const std::optional<AppUpdateOffer> &shownOffer() const { return m_shownOffer; }
    const std::optional<AppUpdatePromptMode> &mode() const { return m_mode; }

    void present(const AppUpdateOffer &offer, AppUpdatePromptMode mode, AppUpdateCenter *center);
    void close();
    void dismiss();
    void update();

    // The notes box height before layout, from the lines and titles: 70 to 250 points.
    static double estimatedNotesHeight(const AppUpdateOffer &offer);

private:
    QWidget *buildContent(const AppUpdateOffer &offer, AppUpdatePromptMode mode, const QString &currentVersion);

    QPointer<VosselAuxiliaryWindow> m_window;
    std::optional<AppUpdateOffer> m_shownOffer;
    std::optional<AppUpdatePromptMode> m_mode;
    QPointer<AppUpdateCenter> m_center;
};

} // namespace vossel
