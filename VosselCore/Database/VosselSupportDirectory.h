#pragma once

#include "VosselCore/Database/FilePaths.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

namespace vossel {

// Where the default data folder lies: a folder named by the environment, else "vossel" in
// the user's application-support folder ($XDG_DATA_HOME, ~/.local/share), into which a
// data folder left under an earlier product name is moved once.
namespace VosselSupportDirectory {

inline constexpr QStringView folderName = u"vossel";
// In the order they are looked for.
inline constexpr std::array<QStringView, 2> legacyFolderNames{u"Ostrel", u"Wembi"};
inline constexpr QStringView databaseFileName = u"wembi.sqlite";
// In the order they are read.
inline constexpr std::array<QStringView, 3> environmentVariables{u"VOSSEL_DATA_DIR", u"OSTREL_DATA_DIR",
                                                                 u"WEMBI_DATA_DIR"};

// The folder the environment names (the first non-empty variable), used unchanged.
std::optional<QString> override(const Environment &environment);

// The user's application-support folders, the preferred first: the XDG data folder.
QStringList applicationSupportFolders();

// The default data folder; never fails. Without any support folder: the home folder +
// ".local/share/vossel", without looking for earlier folders.
QString url(const Environment &environment, const QStringList &applicationSupportFolders, const QString &homeFolder);
// The same for this process.
QString url();

// The data folder inside a support folder, after moving an earlier-named one there when
// "vossel" does not exist yet. A failed move leaves the data where it is, and that folder
// is returned.
QString resolve(const QString &applicationSupportFolder);

} // namespace VosselSupportDirectory
} // namespace vossel
