#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteBook.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Services/CanvasSortSession.h"
#include "vossel/App/Published.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

// Cloud canvas sync. The sync itself arrives with its feature; until then the controller
// keeps what the model gives it and whether it was started.
class CloudCanvasController
{
public:
    using CanSync = std::function<bool()>;

    CloudCanvasController(QString directory, CanSync canSync);
    virtual ~CloudCanvasController();
    CloudCanvasController(const CloudCanvasController &) = delete;
    CloudCanvasController &operator=(const CloudCanvasController &) = delete;

    const QString directory;
    const CanSync canSync;
    bool started = false;

    virtual void start();
    // A memo that came from a shared canvas was saved here; with its book when it has one.
    virtual void noteSavedNearby(const Note &note, const std::optional<NoteBook> &book)
    {
        Q_UNUSED(book);
        savedNearby.push_back(note.id);
    }
    std::vector<QUuid> savedNearby;
};

// Backups of the library folder.
class RepositoryBackupController
{
public:
    enum class Destination { both, mac, icloud };

    static inline const QString automaticKey = QStringLiteral("vossel.backup.automatic.v1");
    static inline const QString destinationKey = QStringLiteral("vossel.backup.destination.v1");
    static inline const QString iCloudCopyKey = QStringLiteral("vossel.backup.iCloudCopy.v1");

    struct Configuration
    {
        QString repository;
        std::optional<QString> backupRoot;
        std::optional<QString> iCloudRoot;
        QString restoreParent;
        std::shared_ptr<UserDefaults> preferences;
        bool exportsPreferences = false;
        std::function<void()> flush;
        std::function<bool()> storeIsEmpty;
        double initialDelay = 180;
        double checkInterval = 3600;
    };

    explicit RepositoryBackupController(Configuration configuration);
    virtual ~RepositoryBackupController();
    RepositoryBackupController(const RepositoryBackupController &) = delete;
    RepositoryBackupController &operator=(const RepositoryBackupController &) = delete;

    // Makes the backup that is due before the store opens; never fails.
    static void backUpBeforeOpening(const QString &directory, UserDefaults &preferences);
    // Starts the automatic backup work for the opened repository.
    virtual void startAutomaticBackups();

    // "vossel.backup.automatic.v1" when it is a Boolean, else true.
    static bool storedAutomaticEnabled(const UserDefaults &preferences);
    // The stored destination text when it names one; else the older copy flag (false gives
    // `mac`); else `both`.
    static Destination storedDestination(const UserDefaults &preferences);
    // The backup folder from the environment: VOSSEL_BACKUP_DIR when set and not empty.
    static std::optional<QString> backupRootFromEnvironment(const std::map<QString, QString> &environment);
    static std::optional<QString> iCloudRootFromEnvironment(const std::map<QString, QString> &environment);

    const Configuration configuration;
    ObjectWillChange objectWillChange;
    Published<bool> automaticEnabled;
    Published<Destination> destination;
    bool automaticBackupsStarted = false;
};

template<>
inline constexpr auto rawValueTable<RepositoryBackupController::Destination> =
    std::to_array<RawCase<RepositoryBackupController::Destination>>({
        {RepositoryBackupController::Destination::both, u"both"},
        {RepositoryBackupController::Destination::mac, u"mac"},
        {RepositoryBackupController::Destination::icloud, u"icloud"},
    });

// Video metadata of video memos, kept under the data folder.
class YouTubeMetadataStore
{
public:
    YouTubeMetadataStore(QString directory, bool networkEnabled)
        : directory(std::move(directory)), networkEnabled(networkEnabled)
    {
    }
    virtual ~YouTubeMetadataStore() = default;

    const QString directory;
    // False keeps the store from fetching over the network.
    const bool networkEnabled;
};

} // namespace vossel
