#pragma once

#include "VosselCore/Note/Note.h"
#include "platform/Defaults/UserDefaults.h"

#include <QString>
#include <QStringList>

namespace vossel {

// The preview text of a memo's row in the sidebar: a memo that is a single web link shows
// its title above the link; any other memo its first 400 characters as plain text on one
// line; an empty one its display title.
QString sidebarPreview(const Note &note);

// True unless one of the keys holds a stored value that reads as false. Keys without a
// value count as on; an empty list is on.
bool storedFlagsAllOn(const QStringList &keys, const UserDefaults &defaults);

} // namespace vossel
