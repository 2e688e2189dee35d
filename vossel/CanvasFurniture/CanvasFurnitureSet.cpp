#include "vossel/CanvasFurniture/CanvasFurnitureSet.h"

#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <cmath>

namespace vossel {

using Layer = CanvasDocumentView::Layer;

namespace {
// The view's clock, not owned: the furniture lives and dies with the view.
std::shared_ptr<CanvasClock> viewClock(CanvasNativeScrollView &view)
{
    return std::shared_ptr<CanvasClock>(std::shared_ptr<CanvasClock>(), &view.clock());
}
} // namespace

// Paints the zone only while the view shows an archive drop, after taking over the view's
// targeted state, zoom, canvas name and visible corner.
class CanvasFurnitureSet::ArchiveZoneLayer final : public CanvasDocumentLayer
{
public:
    ArchiveZoneLayer(CanvasNativeScrollView &view, CanvasArchiveDropZone &zone) : m_view(view), m_zone(zone) {}

    void paint(QPainter &painter, const QRectF &visibleRect, double zoom) override
    {
        if (!m_view.archiveDropVisible)
            return;
        // Syncing inside a paint must not ask for another one.
        auto display = std::exchange(m_zone.needsDisplay, nullptr);
        m_zone.setFrame(CanvasArchiveDropZone::documentRect(visibleRect, zoom));
        m_zone.setTargeted(m_view.archiveDropTargeted, zoom);
        m_zone.setCanvasName(m_view.archiveDropCanvasName);
        // The miniature of a card held over the zone follows the pointer.
        if (m_view.archiveDropTargeted && m_view.noteDragWindowPoint && m_zone.preview() &&
            m_zone.state() != CanvasArchiveDropZone::State::finishing) {
            const QPointF inZone = m_view.documentPoint(*m_view.noteDragWindowPoint) - m_zone.frame().topLeft();
            if (std::isfinite(inZone.x()) && std::isfinite(inZone.y()))
                m_zone.setPreviewPoint(inZone);
        }
        m_zone.needsDisplay = std::move(display);
        m_zone.paint(painter, visibleRect, zoom);
    }

private:
    CanvasNativeScrollView &m_view;
    CanvasArchiveDropZone &m_zone;
};

// Paints the merge target after moving its miniature to the pointer of the held card.
class CanvasFurnitureSet::MergeTargetLayer final : public CanvasDocumentLayer
{
public:
    MergeTargetLayer(CanvasNativeScrollView &view, CanvasMergeTarget &target) : m_view(view), m_target(target) {}

    void paint(QPainter &painter, const QRectF &visibleRect, double zoom) override
    {
        if (m_target.state() == CanvasMergeTarget::State::shown && m_view.noteDragWindowPoint) {
            auto display = std::exchange(m_target.needsDisplay, nullptr);
            m_target.setPreviewPoint(m_view.documentPoint(*m_view.noteDragWindowPoint));
            m_target.needsDisplay = std::move(display);
        }
        m_target.paint(painter, visibleRect, zoom);
    }

private:
    CanvasNativeScrollView &m_view;
    CanvasMergeTarget &m_target;
};

CanvasFurnitureSet::CanvasFurnitureSet(CanvasNativeScrollView &view)
    : QObject(&view)
    , m_view(&view)
    , m_zone(std::make_unique<CanvasArchiveDropZone>(viewClock(view)))
    , m_merge(std::make_unique<CanvasMergeTarget>(viewClock(view)))
    , m_slot(std::make_unique<CanvasEmptySlotLayer>())
    , m_guides(std::make_unique<CanvasMagnetGuideLayer>(viewClock(view)))
{
    setObjectName(QStringLiteral("canvas-furniture"));
    m_zoneLayer = std::make_unique<ArchiveZoneLayer>(view, *m_zone);
    m_mergeLayer = std::make_unique<MergeTargetLayer>(view, *m_merge);
    m_zone->reduceMotion = view.reducesMotion;
    m_merge->reduceMotion = view.reducesMotion;
    const auto update = [this](const QRectF &) { repaint(); };
    m_zone->needsDisplay = update;
    m_merge->needsDisplay = update;
    m_slot->needsDisplay = update;
    m_guides->needsDisplay = update;
    m_slot->setHidden(true);

    CanvasDocumentView &document = view.documentView();
    document.setLayer(Layer::archiveDropZone, m_zoneLayer.get());
    document.setLayer(Layer::mergeTarget, m_mergeLayer.get());
    document.setLayer(Layer::emptySlot, m_slot.get());
    document.setLayer(Layer::magnetGuides, m_guides.get());
    document.onShowMagnetGuides = [this](const std::vector<CanvasCardMagnet::Guide> &guides, bool fades, double zoom) {
        m_guides->showGuides(guides, fades, zoom);
    };
    document.onFadeMagnetGuides = [this] { m_guides->scheduleFade(CanvasMagnetGuideLayer::fadeDelay); };
    m_threads.onOverlayCreated = [this, update](CanvasThoughtThreads::Overlay &overlay) {
        overlay.needsDisplay = update;
        if (m_view)
            m_view->documentView().setLayer(Layer::thoughtThreads, &overlay);
    };
    m_threads.onOverlayRemoved = [this] {
        if (m_view)
            m_view->documentView().setLayer(Layer::thoughtThreads, nullptr);
    };

    m_linkDrop.regions = [this]() -> const std::vector<CanvasCardRegion> & {
        return m_view->documentView().cardRegions();
    };
    m_linkDrop.bounds = [this] { return m_view->documentView().bounds(); };
    // Link drags reach the viewport only when it takes drops; other drops pass on unhandled.
    view.viewport()->setAcceptDrops(true);
    view.viewport()->installEventFilter(this);

    CanvasBoardRegistry::shared().add(&view, [view = QPointer<CanvasNativeScrollView>(&view)]() -> std::optional<QUuid> {
        return view ? view->boardCanvasID : std::nullopt;
    });
}

// Goes with the view, after its document: the layers are not taken back.
CanvasFurnitureSet::~CanvasFurnitureSet() = default;

CanvasFurnitureSet *CanvasFurnitureSet::of(const CanvasNativeScrollView *view)
{
    return view ? view->findChild<CanvasFurnitureSet *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CanvasFurnitureSet &CanvasFurnitureSet::install(CanvasNativeScrollView &view)
{
    if (CanvasFurnitureSet *existing = of(&view))
        return *existing;
    return *new CanvasFurnitureSet(view);
}

void CanvasFurnitureSet::repaint()
{
    if (m_view)
        m_view->viewport()->update();
}

bool CanvasFurnitureSet::eventFilter(QObject *watched, QEvent *event)
{
    // Only drags are looked at: other events also arrive while the view is being destroyed.
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop)
        return false;
    if (!m_view || watched != m_view->viewport())
        return false;
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData() || !drag->mimeData()->hasFormat(CanvasNoteLinkDrop::pasteboardType))
            return false;
        if (m_linkDrop.updateTarget(drag->mimeData(), m_view->documentPoint(drag->position()))) {
            drag->setDropAction(Qt::LinkAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_linkDrop.clearTarget();
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasFormat(CanvasNoteLinkDrop::pasteboardType))
            return false;
        const bool linked = m_linkDrop.performLink(drop->mimeData(), m_view->documentPoint(drop->position()));
        if (linked) {
            drop->setDropAction(Qt::LinkAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace vossel
