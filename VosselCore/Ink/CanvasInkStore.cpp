#include "VosselCore/Ink/CanvasInkStore.h"

#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Localization/CoreStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vossel {

QString CanvasInkFileError::userText() const
{
    return CoreStrings::localized(QStringLiteral("그림 파일이 손상되어 열 수 없어요."));
}

CanvasInkStore::CanvasInkStore(const QString &directory)
    : m_url(QDir(directory).filePath(fileName))
{
    if (!QFileInfo::exists(m_url))
        return;
    try {
        QFile file(m_url);
        if (!file.open(QIODevice::ReadOnly))
            throw FileSystemError(m_url, file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw FileSystemError(m_url, file.errorString());
        CanvasInkMap map = canvasInkCoding::decode(bytes);
        if (!canvasInkCoding::withinLimits(map))
            throw CanvasInkFileError(CanvasInkFileError::Case::corruptFile);
        strokesByCanvas = std::move(map);
    } catch (...) {
        strokesByCanvas.clear();
        m_loadError = std::current_exception();
    }
}

const std::vector<CanvasInkStroke> &CanvasInkStore::strokes(const QUuid &canvasID) const
{
    static const std::vector<CanvasInkStroke> none;
    const auto found = strokesByCanvas.find(canvasID);
    return found == strokesByCanvas.end() ? none : found->second;
}

void CanvasInkStore::throwIfLoadFailed() const
{
    if (m_loadError)
        std::rethrow_exception(m_loadError);
}

bool CanvasInkStore::add(const CanvasInkStroke &stroke, const QUuid &canvasID)
{
    throwIfLoadFailed();
    if (!stroke.isValid())
        return false;
    const auto found = strokesByCanvas.find(canvasID);
    if (found != strokesByCanvas.end() && found->second.size() >= size_t(canvasInkMaximumStrokes))
        return false;
    strokesByCanvas[canvasID].push_back(stroke);
    try {
        save();
    } catch (...) {
        auto &again = strokesByCanvas[canvasID];
        again.pop_back();
        if (again.empty())
            strokesByCanvas.erase(canvasID);
        throw;
    }
    return true;
}

bool CanvasInkStore::undoLast(const QUuid &canvasID)
{
    throwIfLoadFailed();
    const auto found = strokesByCanvas.find(canvasID);
    if (found == strokesByCanvas.end() || found->second.empty())
        return false;
    const std::vector<CanvasInkStroke> previous = found->second;
    const QUuid key = previous.back().groupKey();
    std::vector<CanvasInkStroke> kept;
    for (const auto &stroke : previous)
        if (stroke.groupKey() != key)
            kept.push_back(stroke);
    found->second = std::move(kept);
    try {
        save();
    } catch (...) {
        strokesByCanvas[canvasID] = previous;
        throw;
    }
    return true;
}

bool CanvasInkStore::replace(const std::vector<CanvasInkStroke> &strokes, const QUuid &canvasID)
{
    throwIfLoadFailed();
    if (strokes.size() > size_t(canvasInkMaximumStrokes))
        return false;
    for (const auto &stroke : strokes)
        if (!stroke.isValid())
            return false;
    const auto found = strokesByCanvas.find(canvasID);
    const bool hadEntry = found != strokesByCanvas.end();
    std::vector<CanvasInkStroke> previous = hadEntry ? found->second : std::vector<CanvasInkStroke>{};
    if (previous == strokes)
        return false;
    if (strokes.empty())
        strokesByCanvas.erase(canvasID);
    else
        strokesByCanvas[canvasID] = strokes;
    try {
        save();
    } catch (...) {
        if (hadEntry)
            strokesByCanvas[canvasID] = std::move(previous);
        else
            strokesByCanvas.erase(canvasID);
        throw;
    }
    return true;
}

void CanvasInkStore::save() const
{
    const QString folder = QFileInfo(m_url).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileSystemError(folder, CoreStrings::localized(QStringLiteral("폴더를 만들 수 없어요")));
    const QByteArray bytes = canvasInkCoding::encode(strokesByCanvas);
    QSaveFile file(m_url);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(m_url, file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileSystemError(m_url, file.errorString());
}

} // namespace vossel
