#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace vossel {

// The process environment as a text-to-text dictionary, so that code that reads it can be
// handed another one in tests.
using Environment = std::map<QString, QString>;

namespace FilePaths {

Environment processEnvironment();

// A path as the data folder code compares and stores it: made absolute against the
// current folder, "." and ".." removed, symbolic links resolved as far as the path exists
// (the part that does not exist yet is appended as written), no trailing "/".
QString standardizedResolved(const QString &path);

// Whether something is at `path`, a dangling symbolic link included (lstat).
bool entryExists(const QString &path);
// Whether `path` is a directory, following symbolic links.
bool isDirectory(const QString &path);

// Renames `from` to `to` only when nothing is at `to`; never replaces an entry that
// appears meanwhile. False on any failure (errno is kept).
bool moveWithoutReplacing(const QString &from, const QString &to);

} // namespace FilePaths
} // namespace vossel
