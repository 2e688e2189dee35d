#pragma once

#include "VosselCore/Base/VosselError.h"
#include "VosselCore/Sync/CanvasFile.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

enum class CanvasFileErrorCase {
    unreadable,
    missing,
    invalidPosition,
    linkMissing,
    elsewhere,
    cloudDriveUnavailable,
};

// Why a card's file could not be put, found or moved.
class CanvasFileError : public CaseError<CanvasFileError, CanvasFileErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

// Our record of where a linked file is: its path and its identity on disk (device and
// inode), so that a file renamed inside its folder is found again.
struct CanvasFileBookmark
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;

    // None when nothing exists at the path.
    static std::optional<CanvasFileBookmark> make(const QString &path);
    QByteArray encoded() const;
    static std::optional<CanvasFileBookmark> decode(const QByteArray &bytes);
    // The path when the file is still there, else the entry of the same folder with the
    // same identity; none when neither exists.
    std::optional<QString> resolve() const;

    friend bool operator==(const CanvasFileBookmark &, const CanvasFileBookmark &) = default;
};

// Where the files of file cards live.
namespace CanvasFileLocation {

// data folder / "Files" / memo id.
QString folder(const QUuid &noteID, const QString &dataDirectory);
// data folder / "Files" / memo id / file name.
QString storedPath(const CanvasFile &file, const QString &dataDirectory);
// A stored file's path; for a linked one the bookmark's answer, else its path; for a card
// of another machine a path that never exists.
QString resolvedPath(const CanvasFile &file, const QString &dataDirectory);
// The part of the path below the cloud-drive root, when it lies below it.
std::optional<QString> cloudDrivePath(const QString &path, const QString &cloudDriveRoot);
// A file name safe to keep: the last component, without path separators or control
// characters, never empty.
QString safeFileName(const QString &name);

} // namespace CanvasFileLocation
} // namespace vossel
