#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <memory>
#include <optional>

namespace vossel {

class NoteStore;

// Folders, preferences and the store: where the library lives, and its opening and first
// load at start-up.
class AppModelStorage : public virtual AppModelFeature
{
public:
    static inline const QString databaseFileName = QStringLiteral("wembi.sqlite");
    // The lead of every storage failure; the error's description follows directly.
    static inline const QString storageFailureLead = QStringLiteral("메모 저장소를 열지 못했어요. ");

    // Constants fixed by construction.
    std::shared_ptr<UserDefaults> preferences;
    Environment environment;
    // The data-folder override of the environment, when there is one.
    std::optional<QString> dataDirectoryOverride;
    QString dataDirectory;
    QString runtimeSupportDirectory;
    bool requiresExistingRepository = false;
    bool repositorySelectionIsValid = true;

    // The open note store; set by the store opening only when the whole first load
    // succeeded, and none for the whole process otherwise.
    std::unique_ptr<NoteStore> store;

    Published<std::optional<QString>> storageError{&objectWillChange};
    Published<std::optional<QString>> actionError{&objectWillChange};
    Published<std::optional<QString>> globalShortcutError{&objectWillChange};
    bool isTerminating = false;

    // The database file in the data folder.
    QString databasePath() const;

    // Opens the note store and loads the library; never throws. Every failure leaves an
    // empty library and shows one sentence in `storageError`.
    void openStore();

    // The localized description of an error (a Vossel error's own text, else what()).
    static QString descriptionOf(const std::exception &error);
    // `actionError` = the lead followed directly by the error's description.
    void reportActionError(const QString &lead, const std::exception &error);

protected:
    AppModelStorage();
    ~AppModelStorage();

private:
    // Undoes what a first load that failed half-way published, and closes the store.
    void discardPartialLoad();
};

} // namespace vossel
