#include "VosselCore/Sync/CanvasFileLocation.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace vossel {

QString CanvasFileError::text(Case c)
{
    switch (c) {
    case Case::unreadable:
        return CoreStrings::localized(QStringLiteral("파일을 읽지 못했어요."));
    case Case::missing:
        return CoreStrings::localized(QStringLiteral("파일을 찾지 못했어요. 저장소 폴더에서 지워졌을 수 있어요."));
    case Case::invalidPosition:
        return CoreStrings::localized(QStringLiteral("파일을 놓을 위치가 올바르지 않아요."));
    case Case::linkMissing:
        return CoreStrings::localized(QStringLiteral("원본 파일을 찾지 못했어요. 옮겨졌거나 지워졌을 수 있어요."));
    case Case::elsewhere:
        return CoreStrings::localized(
            QStringLiteral("이 파일은 다른 기기에만 있어요. 그 기기에서 클라우드 드라이브로 옮기면 여기서도 열려요."));
    case Case::cloudDriveUnavailable:
        return CoreStrings::localized(
            QStringLiteral("클라우드 드라이브를 찾지 못했어요. 설정에서 클라우드 드라이브 폴더를 정해 주세요."));
    }
    return {};
}

namespace {

std::optional<std::pair<quint64, quint64>> identityOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace

std::optional<CanvasFileBookmark> CanvasFileBookmark::make(const QString &path)
{
    const auto identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    return CanvasFileBookmark{QDir::cleanPath(QFileInfo(path).absoluteFilePath()), identity->first, identity->second};
}

QByteArray CanvasFileBookmark::encoded() const
{
    QJsonObject o;
    o.insert(QStringLiteral("path"), path);
    o.insert(QStringLiteral("device"), QString::number(device));
    o.insert(QStringLiteral("inode"), QString::number(inode));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<CanvasFileBookmark> CanvasFileBookmark::decode(const QByteArray &bytes)
{
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    const auto path = o.value(QStringLiteral("path"));
    const auto device = o.value(QStringLiteral("device"));
    const auto inode = o.value(QStringLiteral("inode"));
    if (!path.isString() || !device.isString() || !inode.isString())
        return std::nullopt;
    bool okDevice = false;
    bool okInode = false;
    const quint64 d = device.toString().toULongLong(&okDevice);
    const quint64 i = inode.toString().toULongLong(&okInode);
    if (!okDevice || !okInode || path.toString().isEmpty())
        return std::nullopt;
    return CanvasFileBookmark{path.toString(), d, i};
}

std::optional<QString> CanvasFileBookmark::resolve() const
{
    if (identityOf(path) == std::pair{device, inode})
        return path;
    const QDir folder = QFileInfo(path).dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString candidate = folder.filePath(name);
        if (identityOf(candidate) == std::pair{device, inode})
            return candidate;
    }
    if (QFileInfo::exists(path))
        return path;
    return std::nullopt;
}

namespace CanvasFileLocation {

QString folder(const QUuid &noteID, const QString &dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Files/") + uuidText(noteID));
}

QString storedPath(const CanvasFile &file, const QString &dataDirectory)
{
    return QDir(folder(file.noteID, dataDirectory)).filePath(file.filename);
}

QString resolvedPath(const CanvasFile &file, const QString &dataDirectory)
{
    if (!file.linkPath)
        return storedPath(file, dataDirectory);
    if (file.linkPath->isEmpty())
        return QStringLiteral("/nonexistent-vossel-file/") + uuidText(file.noteID);
    if (file.linkBookmark) {
        if (const auto bookmark = CanvasFileBookmark::decode(*file.linkBookmark)) {
            if (const auto found = bookmark->resolve())
                return *found;
        }
    }
    return *file.linkPath;
}

std::optional<QString> cloudDrivePath(const QString &path, const QString &cloudDriveRoot)
{
    if (cloudDriveRoot.isEmpty())
        return std::nullopt;
    const QString root = QDir::cleanPath(cloudDriveRoot) + u'/';
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(root) || clean.size() == root.size())
        return std::nullopt;
    return clean.mid(root.size());
}

QString safeFileName(const QString &name)
{
    QString last = name.section(u'/', -1);
    last.remove(QChar(u'\0'));
    for (QChar &c : last) {
        if (c.unicode() < 0x20 || c == u'\\')
            c = u'_';
    }
    if (last.isEmpty() || last == QStringLiteral(".") || last == QStringLiteral(".."))
        return QStringLiteral("file");
    return last;
}

} // namespace CanvasFileLocation
} // namespace vossel
