#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "VosselCore/Database/NoteRepositoryLocationError.h"
#include "platform/Defaults/UserDefaults.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace vossel {

// The folder the user chose for the memo repository instead of the default, the checks
// that a folder holds a usable database, and the creation of a new, empty repository.
// Paths are file-system paths; every check throws NoteRepositoryLocationError and changes
// nothing.
namespace NoteRepositoryLocation {

// Holds the absolute, standardized path of the chosen folder.
inline constexpr QStringView preferenceKey = u"wembi.noteRepository.directoryPath";

// The folder to use instead of the default: the environment's, else the stored choice when
// it is an absolute path; standardized, symbolic links resolved.
std::optional<QString> selectedURL(const UserDefaults &defaults, const Environment &environment);

// Succeeds when nothing is chosen or the stored choice is a non-empty absolute path text.
void requireValidSelection(const UserDefaults &defaults);

// Checks the folder and its database fully, then stores it as the choice.
void select(const QString &folder, UserDefaults &defaults);

// Folder checks and content checks, integrity check included.
void validateExisting(const QString &folder);
// The same without the integrity check.
void requireExistingDatabase(const QString &folder);

// Opens a note store on the given database file with creation allowed (busy time-out
// 3000 ms), reads all its memos once and releases it. The application passes one built on
// NoteStore; it throws what the store throws.
using StoreCreator = std::function<void(const QString &databaseFile)>;

// Makes the folder (mode 0700; it must not exist yet), creates an empty repository in it
// through `createStore`, checks it and returns the folder's path. On a failure after the
// folder was made, the folder is removed again and the error rethrown.
QString create(const QString &folder, const StoreCreator &createStore);

// --- steps, public for tests ---

// Folder checks; returns the database file's path.
QString databaseFile(const QString &folder);
// Content checks of a database file, on a read-only connection of its own.
void checkDatabase(const QString &databaseFile, bool integrityCheck);
// The folder `create` would make: the parent resolved, plus the last component.
QString newFolderURL(const QString &folder);

} // namespace NoteRepositoryLocation
} // namespace vossel
