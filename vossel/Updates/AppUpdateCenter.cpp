#include "vossel/Updates/AppUpdateCenter.h"

namespace vossel {

int compareBuildNumbers(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView x = QStringView(a).mid(i, ei - i), y = QStringView(b).mid(j, ej - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

AppUpdateCenter::AppUpdateCenter(QString currentVersion, QString currentBuild, QObject *parent)
    : QObject(parent), m_currentVersion(std::move(currentVersion)), m_currentBuild(std::move(currentBuild))
{
}

void AppUpdateCenter::setOffer(std::optional<AppUpdateOffer> offer)
{
    m_offer = std::move(offer);
    emit offerChanged();
}

void AppUpdateCenter::presentOffer(const AppUpdateOffer &offer, AppUpdatePromptMode mode)
{
    if (present)
        present(offer, mode);
}

void AppUpdateCenter::receiveFoundUpdate(const AppUpdateOffer &offer)
{
    if (compareBuildNumbers(offer.build, m_currentBuild) <= 0) {
        setOffer(std::nullopt);
        return;
    }
    const bool same = m_offer == offer;
    setOffer(offer);
    if (!offer.isRequired || isInstalling || same || isRelaunching)
        return;
    presentOffer(offer, AppUpdatePromptMode::required);
}

void AppUpdateCenter::clearOffer()
{
    setOffer(std::nullopt);
}

void AppUpdateCenter::showOffer()
{
    if (m_offer)
        presentOffer(*m_offer, m_offer->isRequired ? AppUpdatePromptMode::required : AppUpdatePromptMode::update);
}

std::optional<AppUpdateOffer> AppUpdateCenter::installedNotes()
{
    if (!m_installedNotesLoaded) {
        m_installedNotesLoaded = true;
        if (const auto html = installedNotesLoader ? installedNotesLoader() : std::nullopt) {
            AppUpdateOffer notes{m_currentVersion, m_currentBuild, AppUpdateReleaseNotes::sections(html),
                                 AppUpdateReleaseNotes::notice(html), false};
            if (!AppUpdateReleaseNotes::allLines(notes.sections).isEmpty())
                m_installedNotesCache = notes;
        }
    }
    return m_installedNotesCache;
}

void AppUpdateCenter::showInstalledNotes()
{
    if (const auto notes = installedNotes())
        presentOffer(*notes, AppUpdatePromptMode::installed);
}

std::optional<QString> AppUpdateCenter::updateLabel() const
{
    if (!m_offer)
        return std::nullopt;
    return QStringLiteral("업데이트 ver ") + m_offer->version + QStringLiteral(" (new)");
}

void AppUpdateCenter::installDidEnd()
{
    if (!isInstalling || isRelaunching)
        return;
    isInstalling = false;
    if (m_offer && m_offer->isRequired)
        presentOffer(*m_offer, AppUpdatePromptMode::required);
}

void AppUpdateCenter::quitForRequiredUpdate()
{
    if (quit)
        quit();
    if (m_offer && m_offer->isRequired && !isInstalling)
        presentOffer(*m_offer, AppUpdatePromptMode::required);
}

} // namespace vossel
