#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "theme/Skin/VosselSkin.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"
#include "vossel/CanvasInk/CanvasInkLayer.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"
#include "vossel/CanvasInk/CanvasInkSession.h"
#include "vossel/CanvasFurniture/CanvasFurnitureSet.h"
#include "vossel/CanvasView/CanvasInkInput.h"
#include "vossel/CanvasView/CanvasScrollViewCoordinator.h"
#include "vossel/CanvasView/CanvasViewGeometry.h"
#include "vossel/CardFaces/CanvasCardFacesView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QEasingCurve>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vossel {

// The canvas as the drawing session sees it, and the session as the pointer handlers see it.
class CanvasNativeScrollView::InkBoard final : public CanvasInkBoard
{
public:
    explicit InkBoard(CanvasNativeScrollView &view) : m_view(view) {}
    CanvasInkLayer *inkLayer() override { return &m_view.m_document.inkLayer(); }
    QWidget *boardWidget() override { return &m_view; }
    void endInlineEditing() override
    {
        if (m_view.onEndInlineEditing)
            m_view.onEndInlineEditing();
    }

private:
    CanvasNativeScrollView &m_view;
};

CanvasNativeScrollView::CanvasNativeScrollView(QWidget *parent, std::shared_ptr<CanvasClock> clock)
    : QAbstractScrollArea(parent)
    , m_clock(std::move(clock))
    , m_coordinator(std::make_unique<CanvasScrollViewCoordinator>())
    , m_document(m_clock)
    , m_interaction(m_clock)
{
    setObjectName(QStringLiteral("note-canvas"));
    setAccessibleName(QStringLiteral("메모 캔버스. 빈 바탕을 빠르게 두 번 클릭해 메뉴를 열고, 끌어 이동하거나 트랙패드로 확대하고 "
                                     "축소할 수 있습니다."));
    viewport()->setObjectName(QStringLiteral("canvas-scroll-surface"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    viewport()->grabGesture(Qt::PinchGesture);
    horizontalScrollBar()->setSingleStep(24);
    verticalScrollBar()->setSingleStep(24);
    m_lastDisplayMagnification = m_zoom;
    reducesMotion = qEnvironmentVariable("WEMBI_OFFSCREEN_WINDOWS") == QLatin1String("1");
    const std::weak_ptr<bool> alive = m_alive;
    m_interaction.onChange = [this, alive](bool on) {
        if (alive.lock() && viewportInteractionChanged)
            viewportInteractionChanged(on);
    };
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QAbstractSlider::sliderPressed, this, [this] {
            m_interaction.scroller = true;
            m_interaction.refresh();
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
            m_interaction.scroller = false;
            m_interaction.refresh();
        });
    }
    m_document.needsDisplay = [this] { viewport()->update(); };
    m_document.visibleRectProvider = [this] { return documentVisibleRect(); };
    m_document.cursorChanged = [this] {
        if (const auto cursor = m_document.inkLayer().cursor())
            viewport()->setCursor(*cursor);
        else
            viewport()->unsetCursor();
    };
    m_inkBoard = std::make_unique<InkBoard>(*this);
    m_inkSession = std::make_unique<CanvasInkSession>(m_inkBoard.get());
    ink = m_inkSession.get();
    clipboardHasImage = [] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    };
    // The drop targets, empty slot and threads are painted layers of the document.
    CanvasFurnitureSet::install(*this);
}

CanvasNativeScrollView::~CanvasNativeScrollView()
{
    *m_alive = false;
    endTypeToCreateBuffering();
    m_coordinator->dismantle(*this);
    m_inkSession.reset();
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
}

void CanvasNativeScrollView::setInputs(CanvasScrollViewInputs inputs)
{
    m_inputs = std::move(inputs);
    if (!m_inputs.cardMotions)
        m_inputs.cardMotions = &m_ownMotions;
    m_coordinator->update(*this, m_inputs);
    applyInitialViewport();
    viewport()->update();
}

void CanvasNativeScrollView::applyInitialViewport()
{
    if (m_inputs.viewportGeneration == m_appliedViewportGeneration)
        return;
    m_appliedViewportGeneration = m_inputs.viewportGeneration;
    const double zoom = clampedCanvasZoom(m_inputs.initialViewport.zoom, locksMagnificationFlag);
    m_batchingBounds = true;
    m_zoom = zoom;
    updateScrollBars();
    m_batchingBounds = false;
    scrollToOrigin(m_inputs.initialViewport.origin);
}

// --- viewport ---

QPointF CanvasNativeScrollView::documentPoint(QPointF p) const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) / m_zoom + p / m_zoom;
}

QPointF CanvasNativeScrollView::viewportPoint(QPointF documentPoint) const
{
    return documentPoint * m_zoom - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRectF CanvasNativeScrollView::documentVisibleRect() const
{
    return QRectF(documentPoint(QPointF(0, 0)), QSizeF(viewport()->size()) / m_zoom);
}

QRectF CanvasNativeScrollView::bounds() const
{
    return QRectF(QPointF(0, 0), QSizeF(viewport()->size()));
}

std::optional<QRectF> CanvasNativeScrollView::documentFrame() const
{
    return m_document.bounds();
}

void CanvasNativeScrollView::setDocumentSize(QSizeF size)
{
    if (m_document.size == size)
        return;
    m_document.size = size;
    m_batchingBounds = true;
    updateScrollBars();
    m_batchingBounds = false;
}

void CanvasNativeScrollView::updateScrollBars()
{
    const QSizeF document = m_document.size * m_zoom;
    horizontalScrollBar()->setRange(0, std::max(0, qRound(document.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, qRound(document.height()) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void CanvasNativeScrollView::setMagnification(double zoom, QPointF center)
{
    if (locksMagnificationFlag)
        zoom = 1.0;
    zoom = clampedCanvasZoom(zoom);
    if (zoom == m_zoom)
        return;
    const QPointF onScreen = viewportPoint(center);
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_batchingBounds = true;
    m_zoom = zoom;
    updateScrollBars();
    const QPointF origin = center - onScreen / m_zoom;
    horizontalScrollBar()->setValue(locksHorizontalOrigin ? 0 : qRound(origin.x() * m_zoom));
    verticalScrollBar()->setValue(qRound(origin.y() * m_zoom));
    m_batchingBounds = false;
    Q_UNUSED(before);
    boundsChanged();
}

void CanvasNativeScrollView::scrollToOrigin(QPointF origin)
{
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_batchingBounds = true;
    horizontalScrollBar()->setValue(qRound(origin.x() * m_zoom));
    verticalScrollBar()->setValue(qRound(origin.y() * m_zoom));
    m_batchingBounds = false;
    const QPoint after(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (after == before) {
        reportViewportWithoutMove();
        return;
    }
    boundsChanged();
}

void CanvasNativeScrollView::reportViewportWithoutMove()
{
    if (viewportActivity)
        viewportActivity(documentVisibleRect(), m_zoom);
    if (viewportChanged)
        viewportChanged();
}

void CanvasNativeScrollView::animateScroll(QPointF origin)
{
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    if (reducesMotion) {
        scrollToOrigin(origin);
        return;
    }
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    const QPointF start(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPointF target(std::clamp(origin.x() * m_zoom, 0.0, double(horizontalScrollBar()->maximum())),
                         std::clamp(origin.y() * m_zoom, 0.0, double(verticalScrollBar()->maximum())));
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(int(scrollAnimationDuration * 1000));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(start);
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Listeners hear of an animated scroll once, at its end.
        m_animatingScroll = true;
        const QPointF p = value.toPointF();
        horizontalScrollBar()->setValue(qRound(p.x()));
        verticalScrollBar()->setValue(qRound(p.y()));
        m_animatingScroll = false;
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        if (viewportChanged)
            viewportChanged();
    });
    m_scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool CanvasNativeScrollView::isScrollAnimating() const
{
    return m_scrollAnimation && m_scrollAnimation->state() == QAbstractAnimation::Running;
}

void CanvasNativeScrollView::canvasTransitioned()
{
    m_document.invalidateVisibleContent();
}

QRectF CanvasNativeScrollView::archiveZoneRect() const
{
    return QRectF(viewport()->width() - archiveZoneInset - archiveZoneSide, archiveZoneInset, archiveZoneSide,
                  archiveZoneSide);
}

void CanvasNativeScrollView::setArchiveDrop(bool visible, bool targeted, const QString &canvasName)
{
    if (visible == archiveDropVisible && targeted == archiveDropTargeted && canvasName == archiveDropCanvasName)
        return;
    archiveDropVisible = visible;
    archiveDropTargeted = targeted;
    archiveDropCanvasName = canvasName;
    viewport()->update();
}

void CanvasNativeScrollView::boundsChanged()
{
    if (m_batchingBounds)
        return;
    viewport()->update();
    if (m_animatingScroll)
        return;
    if (locksHorizontalOrigin && horizontalScrollBar()->value() != 0) {
        // The correction scrolls again and reports once, for the corrected bounds.
        horizontalScrollBar()->setValue(0);
        return;
    }
    const QRectF visible = documentVisibleRect();
    if (viewportActivity)
        viewportActivity(visible, m_zoom);
    if (std::abs(m_zoom - m_lastDisplayMagnification) > 1e-6) {
        m_lastDisplayMagnification = m_zoom;
        ++m_document.magnificationInvalidationCount;
    }
    if (viewportChanged)
        viewportChanged();
    if (boundsFollower)
        boundsFollower(visible);
}

void CanvasNativeScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_batchingBounds = true;
    updateScrollBars();
    m_batchingBounds = false;
    boundsChanged();
}

void CanvasNativeScrollView::scrollContentsBy(int, int)
{
    boundsChanged();
}

void CanvasNativeScrollView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), VosselSkin::active().canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF visible = documentVisibleRect();
    p.scale(m_zoom, m_zoom);
    p.translate(-visible.topLeft());
    m_document.paint(p, visible, m_zoom, devicePixelRatioF());
}

// --- wheel, pinch, Escape ---

void CanvasNativeScrollView::wheelEvent(QWheelEvent *event)
{
    footerHelp.clear();
    switch (event->phase()) {
    case Qt::ScrollMomentum:
        m_interaction.setWheel(false);
        QAbstractScrollArea::wheelEvent(event);
        break;
    case Qt::ScrollEnd:
        QAbstractScrollArea::wheelEvent(event);
        m_interaction.setWheel(false);
        break;
    case Qt::NoScrollPhase:
        m_interaction.setWheel(true);
        QAbstractScrollArea::wheelEvent(event);
        m_interaction.armWheelFallback();
        break;
    default:
        m_interaction.setWheel(true);
        QAbstractScrollArea::wheelEvent(event);
        break;
    }
    event->accept();
}

bool CanvasNativeScrollView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        footerHelp.clear();
        if (locksMagnificationFlag)
            return true;
        const QPointF center = documentPoint(gesture->position());
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_interaction.setMagnification(true);
            return true;
        case Qt::EndNativeGesture:
            m_interaction.setMagnification(false);
            return true;
        case Qt::ZoomNativeGesture:
            m_interaction.setMagnification(true);
            setMagnification(m_zoom * (1 + gesture->value()), center);
            return true;
        case Qt::SmartZoomNativeGesture:
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::ChildAdded) {
        // Editors and players laid over cards: their presses are routed by the region table.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // What was being edited before the press could end the edit.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && (!m_pressFoundWriting || m_pressFoundWriting->first != s_eventNumber + 1))
            m_pressFoundWriting = std::pair(s_eventNumber + 1, isWritingActive());
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CanvasNativeScrollView::cancelOperation()
{
    if (ink && ink->drawingMode()) {
        ink->setDrawingMode(false);
        return;
    }
    clearNativeNoteDrag();
}

// --- live regions ---

void CanvasNativeScrollView::setCardRegions(std::vector<CanvasCardRegion> regions)
{
    m_document.setCardRegions(std::move(regions));
}

const std::unordered_map<QUuid, QRectF> &CanvasNativeScrollView::cardFramesByID()
{
    if (!m_cardFrames || m_cardFrames->first != m_document.cardRegionsRevision) {
        std::unordered_map<QUuid, QRectF> frames;
        for (const auto &region : m_document.cardRegions())
            frames.emplace(region.id, region.frame);
        m_cardFrames = std::pair(m_document.cardRegionsRevision, std::move(frames));
    }
    return m_cardFrames->second;
}

void CanvasNativeScrollView::setInputPassRects(std::vector<QRectF> rects)
{
    inputPassRects = rects;
    m_document.lineOccluders = std::move(rects);
}

std::optional<QUuid> CanvasNativeScrollView::noteID(QPointF point) const
{
    if (const auto *region = m_document.cardRegion(point))
        return region->id;
    return std::nullopt;
}

void CanvasNativeScrollView::syncCardFrame(const QUuid &id, std::vector<QRectF> rects, const QRectF &frame)
{
    if (const auto index = m_document.regionIndex(id)) {
        const CanvasCardRegion &region = m_document.cardRegions()[*index];
        if (region.frame != frame)
            m_document.moveCardRegion(region.moved(frame.topLeft()));
    }
    cardRects = std::move(rects);
    tipRegions = m_document.cardRegions();
    viewport()->update();
}

void CanvasNativeScrollView::beginOrUpdateLiveMove(const QUuid &id, QPointF origin)
{
    std::optional<std::size_t> index;
    const auto &regions = m_document.cardRegions();
    if (m_movingCardPosition && m_movingCardPosition->id == id && m_movingCardPosition->index < regions.size()
        && regions[m_movingCardPosition->index].id == id)
        index = m_movingCardPosition->index;
    else
        index = m_document.regionIndex(id);
    if (!index)
        return;
    const QPointF before = m_movingCardPosition && m_movingCardPosition->id == id
                               ? m_movingCardPosition->originBeforeMove
                               : regions[*index].frame.topLeft();
    m_movingCardPosition = MovingCardPosition{id, *index, origin, before};
    applyLiveMove();
}

void CanvasNativeScrollView::applyLiveMove()
{
    if (!m_movingCardPosition)
        return;
    const auto &regions = m_document.cardRegions();
    std::size_t index = m_movingCardPosition->index;
    if (index >= regions.size() || regions[index].id != m_movingCardPosition->id) {
        const auto found = m_document.regionIndex(m_movingCardPosition->id);
        if (!found)
            return;
        index = *found;
        m_movingCardPosition->index = index;
    }
    m_document.moveCardRegion(regions[index].moved(m_movingCardPosition->origin));
    viewport()->update();
}

void CanvasNativeScrollView::moveCards(const std::map<QUuid, QPointF> &origins)
{
    if (origins.empty() || m_document.cardRegions().empty())
        return;
    const auto regions = m_document.cardRegions();
    for (const auto &region : regions) {
        const auto it = origins.find(region.id);
        if (it == origins.end())
            continue;
        const QPointF origin = region.frame.topLeft();
        if (!(origin.x() == it->second.x() && origin.y() == it->second.y()))
            m_document.moveCardRegion(region.moved(it->second));
    }
    viewport()->update();
}

void CanvasNativeScrollView::endLiveMove(QPointF origin, bool restore)
{
    if (!m_movingCardPosition)
        return;
    const MovingCardPosition move = *m_movingCardPosition;
    m_movingCardPosition.reset();
    const auto &regions = m_document.cardRegions();
    std::optional<std::size_t> index;
    if (move.index < regions.size() && regions[move.index].id == move.id)
        index = move.index;
    else
        index = m_document.regionIndex(move.id);
    if (index)
        m_document.moveCardRegion(regions[*index].moved(restore ? move.originBeforeMove : origin));
    viewport()->update();
}

// --- focus ---

namespace {

bool isEditableText(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    return false;
}

} // namespace

bool CanvasNativeScrollView::isWritingInCanvas() const
{
    if (inlineEditingNoteID)
        return true;
    const QWidget *focus = QApplication::focusWidget();
    return focus && focus != this && isEditableText(focus) && viewport()->isAncestorOf(focus);
}

bool CanvasNativeScrollView::isWritingActive() const
{
    if (isWritingInCanvas())
        return true;
    for (QWidget *board : CanvasBoardRegistry::shared().boards(window()))
        if (auto *canvas = qobject_cast<CanvasNativeScrollView *>(board); canvas && canvas != this
            && canvas->isWritingInCanvas())
            return true;
    return false;
}

void CanvasNativeScrollView::focusLargestCanvasSoon(QWidget *window)
{
    const QPointer<QWidget> target(window);
    const bool anyWindow = !window;
    QMetaObject::invokeMethod(
        qApp,
        [target, anyWindow] {
            QWidget *w = anyWindow ? QApplication::activeWindow() : target.data();
            if (!w)
                return;
            CanvasNativeScrollView *largest = nullptr;
            double largestArea = 0;
            for (CanvasNativeScrollView *canvas : w->findChildren<CanvasNativeScrollView *>()) {
                if (!canvas->isVisible() || canvas->visibleRegion().boundingRect().width() <= 1)
                    continue;
                const QRect r = canvas->visibleRegion().boundingRect();
                const double area = double(r.width()) * r.height();
                if (!largest || area > largestArea) {
                    largest = canvas;
                    largestArea = area;
                }
            }
            if (largest)
                largest->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CanvasNativeScrollView::claimFocus(bool force)
{
    if (!window() || !isVisible())
        return;
    if (!force && !window()->isActiveWindow())
        return;
    QWidget *current = window()->focusWidget();
    if (!current || current == this) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!force || isEditableText(current))
        return;
    if (!isAncestorOf(current))
        setFocus(Qt::OtherFocusReason);
}

void CanvasNativeScrollView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Becoming key gives the canvas the keyboard unless a text field holds it.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    const std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(
        this,
        [this, alive] {
            if (!alive.lock() || !isVisible())
                return;
            QWidget *current = window()->focusWidget();
            if (!current || (!isEditableText(current) && !isAncestorOf(current)))
                setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CanvasNativeScrollView::hideEvent(QHideEvent *event)
{
    clearNativeNoteDrag();
    if (ink)
        ink->setDrawingMode(false);
    QAbstractScrollArea::hideEvent(event);
}

} // namespace vossel
