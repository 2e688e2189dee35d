#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace vossel {

// The core library's user-facing texts. Every error description and default name is a
// Korean literal that doubles as its key: the key is looked up in the core library's
// string table for the current locale, and the Korean text itself is shown where the
// table has no entry.
//
// The table is the translation file of the "VosselKit_VosselCore" resource bundle: a
// folder "VosselKit_VosselCore.bundle" beside the program (tried in the program's resource
// folder "../share/vossel", its own folder, then the folder above it), holding
// "VosselCore_<locale>.qm" files. It is resolved once per process.
namespace CoreStrings {

// The translated text for the current locale, or the key itself.
QString localized(const QString &koreanKey);

// The bundle folder that was found, if any (resolved on first use).
std::optional<QString> resourceBundlePath();

// Replaces the process's table (tests, or a program that ships its table another way);
// nullopt returns to the bundle on disk.
void overrideTable(std::optional<QHash<QString, QString>> table);

} // namespace CoreStrings
} // namespace vossel
