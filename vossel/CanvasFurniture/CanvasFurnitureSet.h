#pragma once

#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"
#include "vossel/CanvasFurniture/CanvasCardCovers.h"
#include "vossel/CanvasFurniture/CanvasEmptySlotLayer.h"
#include "vossel/CanvasFurniture/CanvasMagnetGuideLayer.h"
#include "vossel/CanvasFurniture/CanvasMergeTarget.h"
#include "vossel/CanvasFurniture/CanvasNoteLinkDrop.h"
#include "vossel/CanvasFurniture/CanvasThoughtThreads.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace vossel {

class CanvasNativeScrollView;

// The furniture of one canvas scroll view: the archive drop zone, the merge target, the
// magnet guides, the empty slot, the thought threads and the memo-link drop, installed as layers of its
// document and kept until the view goes (a child of the view, never deleted alone). The
// archive zone follows the view's archive state and visible rectangle each time it is
// painted.
class CanvasFurnitureSet : public QObject
{
    Q_OBJECT
public:
    explicit CanvasFurnitureSet(CanvasNativeScrollView &view);
    ~CanvasFurnitureSet() override;

    // The furniture a scroll view carries, none before it was made.
    static CanvasFurnitureSet *of(const CanvasNativeScrollView *view);
    // Makes the furniture of a scroll view once.
    static CanvasFurnitureSet &install(CanvasNativeScrollView &view);

    CanvasArchiveDropZone &archiveDropZone() { return *m_zone; }
    CanvasMergeTarget &mergeTarget() { return *m_merge; }
    CanvasEmptySlotLayer &emptySlot() { return *m_slot; }
    CanvasMagnetGuideLayer &magnetGuides() { return *m_guides; }
    CanvasThoughtThreads &thoughtThreads() { return m_threads; }
    CanvasNoteLinkDrop &noteLinkDrop() { return m_linkDrop; }

    // Shows the empty slot at a rectangle, none hides it.
    void showEmptySlot(const std::optional<QRectF> &rect) { m_slot->showSlot(rect); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class ArchiveZoneLayer;
    class MergeTargetLayer;
    void repaint();

    QPointer<CanvasNativeScrollView> m_view;
    std::unique_ptr<CanvasArchiveDropZone> m_zone;
    std::unique_ptr<ArchiveZoneLayer> m_zoneLayer;
    std::unique_ptr<CanvasMergeTarget> m_merge;
    std::unique_ptr<MergeTargetLayer> m_mergeLayer;
    std::unique_ptr<CanvasEmptySlotLayer> m_slot;
    std::unique_ptr<CanvasMagnetGuideLayer> m_guides;
    CanvasThoughtThreads m_threads;
    CanvasNoteLinkDrop m_linkDrop;
};

} // namespace vossel
