#pragma once

#include "VosselCore/Ink/CanvasInk.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <memory>
#include <vector>

namespace vossel {

class CanvasInkStore;

// Freehand ink: the one ink store, made on first use, and the changes the drawing session
// hands over. Each answers whether the change was stored; a store failure is shown in
// `actionError` and answers false.
class AppModelInk : public virtual AppModelFeature
{
public:
    CanvasInkStore &canvasInk();

    bool addInkStroke(const CanvasInkStroke &stroke, const QUuid &canvasID);
    bool undoInk(const QUuid &canvasID);
    bool replaceInk(const std::vector<CanvasInkStroke> &strokes, const QUuid &canvasID);

    // After a sync pass wrote the ink file: takes it in without saving. Throws the store's
    // load error, or the file's own error, leaving the strokes as they were.
    void reloadInkAfterSync();
    // Drops the ink of deleted canvases; a failure is shown in `actionError`.
    void removeInk(const std::vector<QUuid> &canvasIDs);

protected:
    AppModelInk();
    ~AppModelInk();

private:
    bool inkStoreReady(const QUuid &canvasID) const;
    std::unique_ptr<CanvasInkStore> m_canvasInk;
};

} // namespace vossel
