#pragma once

#include "vossel/Updates/AppUpdateReleaseNotes.h"

#include <QObject>
#include <functional>
#include <optional>

namespace vossel {

struct AppUpdateOffer
{
    QString version;
    QString build;
    std::vector<AppUpdateNoteSection> sections;
    std::optional<QString> notice;
    bool isRequired = false;
    friend bool operator==(const AppUpdateOffer &, const AppUpdateOffer &) = default;
};

enum class AppUpdatePromptMode { update, required, installed };

// Orders build numbers as people read them: digit runs by value ("1.10" after "1.9").
int compareBuildNumbers(const QString &a, const QString &b);

// What the application knows of updates in this run: the newest offer, when to interrupt
// the user, and the installed notes of the running version. Nothing is stored.
class AppUpdateCenter : public QObject
{
    Q_OBJECT
public:
    AppUpdateCenter(QString currentVersion, QString currentBuild, QObject *parent = nullptr);

    const std::optional<AppUpdateOffer> &offer() const { return m_offer; }
    const QString &currentVersion() const { return m_currentVersion; }
    const QString &currentBuild() const { return m_currentBuild; }

    std::function<void(const AppUpdateOffer &)> install = [](const AppUpdateOffer &) {};
    std::function<void()> quit;
    std::function<void(const AppUpdateOffer &, AppUpdatePromptMode)> present;
    std::function<std::optional<QString>()> installedNotesLoader;
    bool isInstalling = false;
    bool isRelaunching = false;

    void receiveFoundUpdate(const AppUpdateOffer &offer);
    void clearOffer();
    void showOffer();
    std::optional<AppUpdateOffer> installedNotes();
    void showInstalledNotes();
    // "업데이트 ver <version> (new)" while there is an offer.
    std::optional<QString> updateLabel() const;
    void installDidEnd();
    void quitForRequiredUpdate();

signals:
    void offerChanged();

private:
    void setOffer(std::optional<AppUpdateOffer> offer);
    void presentOffer(const AppUpdateOffer &offer, AppUpdatePromptMode mode);

    QString m_currentVersion;
    QString m_currentBuild;
    std::optional<AppUpdateOffer> m_offer;
    bool m_installedNotesLoaded = false;
    std::optional<AppUpdateOffer> m_installedNotesCache;
};

} // namespace vossel
