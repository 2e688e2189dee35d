#include "vossel/App/Services/LibraryServices.h"

namespace vossel {

CloudCanvasController::CloudCanvasController(QString directory, CanSync canSync)
    : directory(std::move(directory)), canSync(std::move(canSync))
{
}

CloudCanvasController::~CloudCanvasController() = default;

void CloudCanvasController::start()
{
    started = true;
}

RepositoryBackupController::RepositoryBackupController(Configuration configuration)
    : configuration(std::move(configuration)),
      automaticEnabled(&objectWillChange, storedAutomaticEnabled(*this->configuration.preferences)),
      destination(&objectWillChange, storedDestination(*this->configuration.preferences))
{
}

RepositoryBackupController::~RepositoryBackupController() = default;

void RepositoryBackupController::backUpBeforeOpening(const QString &, UserDefaults &) {}

void RepositoryBackupController::startAutomaticBackups()
{
    automaticBackupsStarted = true;
}

bool RepositoryBackupController::storedAutomaticEnabled(const UserDefaults &preferences)
{
    return preferences.boolValue(automaticKey).value_or(true);
}

RepositoryBackupController::Destination RepositoryBackupController::storedDestination(const UserDefaults &preferences)
{
    if (const auto text = preferences.stringValue(destinationKey)) {
        if (const auto d = parseRawValue<Destination>(*text))
            return *d;
    }
    if (preferences.boolValue(iCloudCopyKey) == false)
        return Destination::mac;
    return Destination::both;
}

static std::optional<QString> nonEmptyVariable(const std::map<QString, QString> &environment, const QString &name)
{
    const auto it = environment.find(name);
    if (it == environment.end() || it->second.isEmpty())
        return std::nullopt;
    return it->second;
}

std::optional<QString> RepositoryBackupController::backupRootFromEnvironment(const std::map<QString, QString> &environment)
{
    return nonEmptyVariable(environment, QStringLiteral("VOSSEL_BACKUP_DIR"));
}

std::optional<QString> RepositoryBackupController::iCloudRootFromEnvironment(const std::map<QString, QString> &environment)
{
    return nonEmptyVariable(environment, QStringLiteral("VOSSEL_ICLOUD_BACKUP_DIR"));
}

} // namespace vossel
