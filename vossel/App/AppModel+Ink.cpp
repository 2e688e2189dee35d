#include "vossel/App/AppModel.h"

#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Ink/CanvasInkStore.h"

#include <QFile>
#include <algorithm>

namespace vossel {

AppModelInk::AppModelInk() = default;
AppModelInk::~AppModelInk() = default;

CanvasInkStore &AppModelInk::canvasInk()
{
    if (!m_canvasInk)
        m_canvasInk = std::make_unique<CanvasInkStore>(model().dataDirectory);
    return *m_canvasInk;
}

bool AppModelInk::inkStoreReady(const QUuid &canvasID) const
{
    const AppModel &m = model();
    if (!m.store)
        return false;
    const auto &canvases = m.canvases();
    return std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
}

bool AppModelInk::addInkStroke(const CanvasInkStroke &stroke, const QUuid &canvasID)
{
    assertMainThread();
    if (!inkStoreReady(canvasID))
        return false;
    try {
        return canvasInk().add(stroke, canvasID);
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("그림을 저장하지 못했어요. "), error);
        return false;
    }
}

bool AppModelInk::undoInk(const QUuid &canvasID)
{
    assertMainThread();
    if (!model().store)
        return false;
    try {
        return canvasInk().undoLast(canvasID);
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("그림을 지우지 못했어요. "), error);
        return false;
    }
}

bool AppModelInk::replaceInk(const std::vector<CanvasInkStroke> &strokes, const QUuid &canvasID)
{
    assertMainThread();
    if (!inkStoreReady(canvasID))
        return false;
    try {
        return canvasInk().replace(strokes, canvasID);
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("그림을 변경하지 못했어요. "), error);
        return false;
    }
}

void AppModelInk::reloadInkAfterSync()
{
    assertMainThread();
    CanvasInkStore &ink = canvasInk();
    if (ink.loadError())
        std::rethrow_exception(ink.loadError());
    QFile file(ink.url());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(ink.url(), file.errorString());
    CanvasInkMap map = canvasInkCoding::decode(file.readAll());
    if (!canvasInkCoding::withinLimits(map))
        throw CanvasInkFileError(CanvasInkFileError::Case::corruptFile);
    ink.strokesByCanvas = std::move(map);
}

void AppModelInk::removeInk(const std::vector<QUuid> &canvasIDs)
{
    assertMainThread();
    CanvasInkStore &ink = canvasInk();
    try {
        if (ink.loadError())
            std::rethrow_exception(ink.loadError());
        const CanvasInkMap previous = ink.strokesByCanvas;
        size_t removed = 0;
        for (const QUuid &id : canvasIDs)
            removed += ink.strokesByCanvas.erase(id);
        if (removed == 0)
            return;
        try {
            ink.save();
        } catch (...) {
            ink.strokesByCanvas = previous;
            throw;
        }
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("캔버스 그림을 정리하지 못했어요. "), error);
    }
}

} // namespace vossel
