#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasView/CanvasHitTesting.h"
#include "vossel/CanvasInk/CanvasInkLayer.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"
#include "vossel/CanvasInk/CanvasInkSession.h"
#include "vossel/CanvasView/CanvasInkInput.h"
#include "vossel/CanvasView/CanvasViewGeometry.h"
#include "vossel/CardFaces/CanvasCardFacesView.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace vossel {

using CanvasRect::contains;

namespace {

double distance(QPointF a, QPointF b) { return QLineF(a, b).length(); }

} // namespace

void CanvasNativeScrollView::setCursorShape(Qt::CursorShape shape)
{
    viewport()->setCursor(shape);
}

std::optional<QPointF> CanvasNativeScrollView::eventDocumentPoint(const QMouseEvent *event) const
{
    const bool left = event->button() == Qt::LeftButton
                      || (event->type() == QEvent::MouseMove && event->buttons().testFlag(Qt::LeftButton));
    if (!left)
        return std::nullopt;
    const QPointF p = event->position();
    if (!QRectF(viewport()->rect()).contains(p))
        return std::nullopt;
    const QPointF d = documentPoint(p);
    if (!std::isfinite(d.x()) || !std::isfinite(d.y()) || !contains(m_document.bounds(), d))
        return std::nullopt;
    return d;
}

int CanvasNativeScrollView::clickCountFor(const QMouseEvent *event)
{
    const double now = m_clock->now();
    const QStyleHints *hints = QGuiApplication::styleHints();
    int count = 1;
    if (m_lastPress && now - m_lastPress->first <= hints->mouseDoubleClickInterval() / 1000.0
        && distance(m_lastPress->second, event->position()) <= hints->mouseDoubleClickDistance())
        count = std::min(m_lastClickCount + 1, 3);
    m_lastPress = std::pair(now, event->position());
    m_lastClickCount = count;
    return count;
}

void CanvasNativeScrollView::mousePressEvent(QMouseEvent *event)
{
    ++s_eventNumber;
    const int count = clickCountFor(event);
    if (event->button() == Qt::LeftButton)
        handleMouseDown(event, count);
    event->accept();
}

void CanvasNativeScrollView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click here.
    mousePressEvent(event);
}

void CanvasNativeScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        handleMouseDragged(event);
    else if (event->buttons() == Qt::NoButton)
        refreshHoverCursor(event->position());
}

void CanvasNativeScrollView::refreshHoverCursor(QPointF viewportPoint)
{
    if (ink && ink->drawingMode()) {
        if (const auto cursor = m_document.inkLayer().cursor())
            viewport()->setCursor(*cursor);
        else
            setCursorShape(Qt::CrossCursor);
        return;
    }
    const QPointF point = documentPoint(viewportPoint);
    const auto &regions = m_document.cardRegions();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (const auto target = onNoteResize ? CanvasHitTesting::widthResizeTarget(regions, point) : std::nullopt)
        shape = target->second == CanvasResizeAxis::right    ? Qt::SizeHorCursor
                : target->second == CanvasResizeAxis::bottom ? Qt::SizeVerCursor
                                                             : Qt::SizeFDiagCursor;
    else if (onNoteHeightResize && CanvasHitTesting::heightResizeTarget(regions, point))
        shape = Qt::SizeVerCursor;
    if (viewport()->cursor().shape() != shape)
        setCursorShape(shape);
}

void CanvasNativeScrollView::scheduleCursorRefresh()
{
    if (m_cursorRefreshPending)
        return;
    m_cursorRefreshPending = true;
    const QPointer<CanvasNativeScrollView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_cursorRefreshPending = false;
            std::vector<CanvasNativeScrollView *> canvases;
            for (QWidget *board : CanvasBoardRegistry::shared().boards(self->window()))
                if (auto *canvas = qobject_cast<CanvasNativeScrollView *>(board); canvas && canvas != self)
                    canvases.push_back(canvas);
            canvases.push_back(self);
            for (CanvasNativeScrollView *canvas : canvases)
                if (canvas->viewport()->underMouse())
                    canvas->refreshHoverCursor(canvas->viewport()->mapFromGlobal(QCursor::pos()));
        },
        Qt::QueuedConnection);
}

bool CanvasNativeScrollView::routeChildPointerEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto *child = qobject_cast<QWidget *>(watched);
    if (!child || child == viewport() || !viewport()->isAncestorOf(child))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF inViewport = child->mapTo(viewport(), mouse->position().toPoint()) + (mouse->position() - mouse->position().toPoint());
    QMouseEvent forwarded(type, inViewport, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        CanvasHitTesting::RouteInput input;
        input.event = CanvasHitTesting::RouteInput::Event::leftPress;
        input.drawingMode = ink && ink->drawingMode();
        input.hasNoteResize = bool(onNoteResize);
        input.hasNoteHeightResize = bool(onNoteHeightResize);
        input.hasNoteDrag = bool(onNoteDrag);
        input.inlineEditingNoteID = inlineEditingNoteID;
        const auto receiver = CanvasHitTesting::route(m_document.cardRegions(), cardRects, inputPassRects,
                                                      documentPoint(inViewport), input);
        m_childGestureForCanvas = receiver == CanvasHitTesting::Receiver::canvas;
        if (!m_childGestureForCanvas)
            return false;
        mousePressEvent(&forwarded);
        return true;
    }
    if (!m_childGestureForCanvas)
        return false;
    if (type == QEvent::MouseMove) {
        mouseMoveEvent(&forwarded);
    } else {
        m_childGestureForCanvas = false;
        mouseReleaseEvent(&forwarded);
    }
    return true;
}

void CanvasNativeScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    ++s_eventNumber;
    if (event->button() == Qt::LeftButton)
        handleMouseUp(event);
}

void CanvasNativeScrollView::handleMouseDown(QMouseEvent *event, int clickCount)
{
    endKeyboardNudge();
    footerHelp.clear();
    if (ink && ink->drawingMode()) {
        if (const auto point = eventDocumentPoint(event))
            ink->beginStroke(*point);
        return;
    }
    clearNativeNoteDrag();
    const auto point = eventDocumentPoint(event);
    if (!point)
        return;
    const QPointF windowPoint = event->position();
    const auto &regions = m_document.cardRegions();
    if (onNoteResize) {
        if (const auto target = CanvasHitTesting::widthResizeTarget(regions, *point)) {
            beginWidthResize(regions[target->first], target->second, windowPoint);
            return;
        }
    }
    if (onNoteHeightResize) {
        if (const auto index = CanvasHitTesting::heightResizeTarget(regions, *point)) {
            beginHeightResize(regions[*index], windowPoint);
            return;
        }
    }
    const auto index = CanvasHitTesting::firstRegion(regions, *point);
    // A press on a card's face selects it, as the face itself would.
    if (index && cardPressed)
        cardPressed(regions[*index].id, event->modifiers().testFlag(Qt::ShiftModifier), s_eventNumber);
    if (index && clickCount == 2 && onNoteTitleDoubleClick
        && contains(CanvasHitTesting::titleStrip(m_document.cardRegions()[*index]), *point)) {
        onNoteTitleDoubleClick(m_document.cardRegions()[*index].id);
        return;
    }
    if (index && onNoteDrag && CanvasHitTesting::isDragZone(m_document.cardRegions()[*index], *point)) {
        const CanvasCardRegion region = m_document.cardRegions()[*index];
        beginCardMove(region, *point, windowPoint, std::nullopt);
        return;
    }
    if (index || std::any_of(cardRects.begin(), cardRects.end(), [&](const QRectF &r) { return contains(r, *point); }))
        return;
    const bool endsWriting = isWritingActive()
                             || (m_pressFoundWriting && m_pressFoundWriting->first == s_eventNumber
                                 && m_pressFoundWriting->second);
    setFocus(Qt::MouseFocusReason);
    m_panStart = PanStart{windowPoint, documentVisibleRect().topLeft()};
    m_interaction.pan = true;
    m_interaction.refresh();
    m_blankCanvasPress = BlankCanvasPress{windowPoint, *point, clickCount, m_clock->now(), endsWriting, false};
    setCursorShape(Qt::ClosedHandCursor);
}

void CanvasNativeScrollView::handleMouseDragged(QMouseEvent *event)
{
    if (ink && ink->drawingMode()) {
        if (const auto point = eventDocumentPoint(event))
            ink->continueStroke(*point);
        return;
    }
    if (m_noteResize) {
        widthResizeStep(event->position());
        return;
    }
    if (m_noteHeightResize) {
        heightResizeStep(event->position());
        return;
    }
    if (m_noteDrag) {
        updateNativeNoteDrag(event->position(), std::nullopt);
        return;
    }
    if (m_panStart)
        panStep(event->position());
}

void CanvasNativeScrollView::panStep(QPointF windowPoint)
{
    if (m_blankCanvasPress && !m_blankCanvasPress->exceededDragThreshold
        && distance(m_blankCanvasPress->windowPoint, windowPoint) >= dragThreshold)
        m_blankCanvasPress->exceededDragThreshold = true;
    const QPointF delta = CanvasViewGeometry::documentDistance(windowPoint - m_panStart->windowPoint, m_zoom);
    scrollToOrigin(m_panStart->origin - delta);
}

void CanvasNativeScrollView::handleMouseUp(QMouseEvent *event)
{
    if (ink && ink->drawingMode()) {
        const bool own = ink == static_cast<CanvasInkInput *>(m_inkSession.get());
        if (own)
            m_inkSession->buttonHeld = false;
        ink->endStroke(eventDocumentPoint(event));
        if (own)
            m_inkSession->updateHeldCursor();
        return;
    }
    if (m_noteResize) {
        const NoteResize resize = *m_noteResize;
        m_noteResize.reset();
        m_document.fadeMagnetGuides();
        setCursorShape(Qt::ArrowCursor);
        if (onNoteResize)
            onNoteResize(resize.id, resize.width, CanvasNoteDragPhase::ended);
        return;
    }
    if (m_noteHeightResize) {
        const NoteHeightResize resize = *m_noteHeightResize;
        m_noteHeightResize.reset();
        m_document.fadeMagnetGuides();
        setCursorShape(Qt::ArrowCursor);
        if (onNoteHeightResize)
            onNoteHeightResize(resize.id, resize.height, CanvasNoteDragPhase::ended);
        return;
    }
    if (m_noteDrag) {
        endNativeNoteDrag(event->position(), std::nullopt);
        if (onEndInlineEditing)
            onEndInlineEditing();
        return;
    }
    blankCanvasRelease(event);
}

void CanvasNativeScrollView::blankCanvasRelease(QMouseEvent *event)
{
    const std::optional<BlankCanvasPress> press = m_blankCanvasPress;
    const auto point = eventDocumentPoint(event);
    const bool onBlank = point && !std::any_of(cardRects.begin(), cardRects.end(), [&](const QRectF &r) {
        return contains(r, *point);
    }) && !m_document.cardRegion(*point);
    const bool click = press && !press->exceededDragThreshold
                       && distance(press->windowPoint, event->position()) < dragThreshold;
    enum class Outcome { none, openArchive, create } outcome = Outcome::none;
    if (click && onBlank) {
        const QRectF zone = archiveZoneRect();
        if (archiveDropVisible && zone.contains(press->windowPoint) && zone.contains(event->position())) {
            if (onEndInlineEditing)
                onEndInlineEditing();
            outcome = Outcome::openArchive;
        } else {
            if (onEndInlineEditing)
                onEndInlineEditing();
            if (onBlankCanvasClick)
                onBlankCanvasClick();
            if (press->clickCount == 2)
                outcome = Outcome::create;
        }
    }
    m_panStart.reset();
    m_interaction.pan = false;
    m_interaction.refresh();
    m_blankCanvasPress.reset();
    setCursorShape(Qt::ArrowCursor);
    if (outcome == Outcome::openArchive) {
        if (onOpenArchive)
            onOpenArchive();
        return;
    }
    if (outcome == Outcome::create) {
        if (onCreateNote) {
            onCreateNote(press->documentPoint);
            return;
        }
        QMenu *menu = blankCanvasMenu(press->documentPoint);
        if (presentBlankCanvasMenu) {
            presentBlankCanvasMenu(menu, press->documentPoint, viewport());
        } else {
            connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
            menu->popup(viewport()->mapToGlobal(viewportPoint(press->documentPoint).toPoint()));
        }
        return;
    }
    if (click && onBlank && press->clickCount == 1 && !press->endsWriting
        && m_clock->now() - press->timestamp < quickClickDuration && onCreateNote) {
        onCreateNote(press->documentPoint);
        return;
    }
    viewport()->update();
}

// --- card resize ---

CanvasNativeScrollView::NoteEdgeMagnet CanvasNativeScrollView::edgeMagnetFor(const CanvasCardRegion &region) const
{
    NoteEdgeMagnet magnet{region.frame, {}};
    for (const auto &other : m_document.cardRegions())
        if (other.id != region.id)
            magnet.others.push_back(other.frame);
    return magnet;
}

void CanvasNativeScrollView::beginWidthResize(const CanvasCardRegion &region, CanvasResizeAxis axis, QPointF windowPoint)
{
    m_noteResize = NoteResize{region.id, region.frame.width(), windowPoint, region.frame.width(), axis};
    m_noteEdgeMagnet = edgeMagnetFor(region);
    setCursorShape(axis == CanvasResizeAxis::right    ? Qt::SizeHorCursor
                   : axis == CanvasResizeAxis::bottom ? Qt::SizeVerCursor
                                                      : Qt::SizeFDiagCursor);
    if (onNoteResize)
        onNoteResize(region.id, region.frame.width(), CanvasNoteDragPhase::began);
}

void CanvasNativeScrollView::beginHeightResize(const CanvasCardRegion &region, QPointF windowPoint)
{
    m_noteHeightResize = NoteHeightResize{region.id, region.frame.height(), windowPoint.y(), region.frame.height()};
    m_noteEdgeMagnet = edgeMagnetFor(region);
    setCursorShape(Qt::SizeVerCursor);
    if (onNoteHeightResize)
        onNoteHeightResize(region.id, region.frame.height(), CanvasNoteDragPhase::began);
}

void CanvasNativeScrollView::widthResizeStep(QPointF windowPoint)
{
    const double zoom = std::max(m_zoom, 0.01);
    const QPointF travel = (windowPoint - m_noteResize->startWindowPoint) / zoom;
    double w = CanvasViewGeometry::resizedWidth(m_noteResize->startWidth, travel.x(), travel.y(), m_noteResize->axis);
    if (m_noteResize->axis == CanvasResizeAxis::bottom) {
        showResizeGuide(CanvasCardMagnet::Edge::maxX, std::nullopt);
    } else {
        const QRectF &f = m_noteEdgeMagnet.frame;
        std::optional<CanvasCardMagnet::Match> kept;
        if (const auto match = CanvasCardMagnet::edgeMatch(CanvasCardMagnet::Edge::maxX,
                                                           QRectF(f.left(), f.top(), w, f.height()),
                                                           m_noteEdgeMagnet.others, 10 / zoom)) {
            w = std::clamp(match->line - f.left(), CanvasViewGeometry::minimumCardWidth,
                           CanvasViewGeometry::maximumCardWidth);
            if (f.left() + w == match->line)
                kept = match;
        }
        showResizeGuide(CanvasCardMagnet::Edge::maxX, kept);
    }
    if (w != m_noteResize->width) {
        m_noteResize->width = w;
        if (onNoteResize)
            onNoteResize(m_noteResize->id, w, CanvasNoteDragPhase::changed);
    }
}

void CanvasNativeScrollView::heightResizeStep(QPointF windowPoint)
{
    const double zoom = std::max(m_zoom, 0.01);
    const double dy = (windowPoint.y() - m_noteHeightResize->startWindowY) / zoom;
    double h = CanvasViewGeometry::resizedHeight(m_noteHeightResize->startHeight, dy);
    const QRectF &f = m_noteEdgeMagnet.frame;
    std::optional<CanvasCardMagnet::Match> kept;
    if (const auto match = CanvasCardMagnet::edgeMatch(CanvasCardMagnet::Edge::maxY,
                                                       QRectF(f.left(), f.top(), f.width(), h),
                                                       m_noteEdgeMagnet.others, 10 / zoom)) {
        h = std::clamp(match->line - f.top(), CanvasViewGeometry::minimumCardHeight,
                       CanvasViewGeometry::maximumCardHeight);
        if (f.top() + h == match->line)
            kept = match;
    }
    showResizeGuide(CanvasCardMagnet::Edge::maxY, kept);
    if (h != m_noteHeightResize->height) {
        m_noteHeightResize->height = h;
        if (onNoteHeightResize)
            onNoteHeightResize(m_noteHeightResize->id, h, CanvasNoteDragPhase::changed);
    }
}

void CanvasNativeScrollView::showResizeGuide(CanvasCardMagnet::Edge edge,
                                             const std::optional<CanvasCardMagnet::Match> &match)
{
    const double zoom = std::max(m_zoom, 0.01);
    std::vector<CanvasCardMagnet::Guide> guides;
    if (match)
        guides.push_back(CanvasCardMagnet::alignmentGuide(edge, match->side, match->reference, 14 / zoom));
    m_document.showMagnetGuides(std::move(guides), false, zoom);
}

// --- card move ---

void CanvasNativeScrollView::beginCardMove(const CanvasCardRegion &region, QPointF pressPoint, QPointF windowPoint,
                                           const std::optional<QUuid> &owner)
{
    m_document.setHidesDeferredShellsForCardDrag(true);
    const QPointF origin = region.frame.topLeft();
    m_noteDrag = NativeNoteDrag{region.id, owner, origin, pressPoint - origin, windowPoint, origin, false,
                                region.frame.size()};
    // The sides the card and pointer are already clear of count from the press.
    CanvasDragScroll::velocity(region.frame, pressPoint, documentVisibleRect(), m_zoom, m_noteDrag->cleared);
    setFocus(Qt::MouseFocusReason);
    setCursorShape(Qt::ClosedHandCursor);
    noteDragWindowPoint = windowPoint;
    if (onNoteDrag)
        onNoteDrag(region.id, origin, CanvasNoteDragPhase::began);
}

bool CanvasNativeScrollView::beginNativeNoteDrag(const QUuid &noteID, const std::optional<QUuid> &owner,
                                                 QPointF viewportPoint)
{
    if (m_noteDrag || m_panStart || !onNoteDrag)
        return false;
    const QPointF point = documentPoint(viewportPoint);
    const CanvasCardRegion *region = m_document.cardRegion(point);
    if (!region || region->id != noteID)
        return false;
    const CanvasCardRegion copy = *region;
    beginCardMove(copy, point, viewportPoint, owner);
    return true;
}

void CanvasNativeScrollView::updateNativeNoteDrag(QPointF windowPoint, const std::optional<QUuid> &owner)
{
    if (!m_noteDrag || m_noteDrag->owner != owner)
        return;
    if (!m_noteDrag->moved) {
        if (distance(windowPoint, m_noteDrag->windowPoint) < dragThreshold)
            return;
        m_document.beginCardStackHold(m_noteDrag->id);
    }
    m_noteDrag->moved = true;
    const QPointF p = documentPoint(windowPoint) - m_noteDrag->grabOffset;
    m_noteDrag->position = QPointF(CanvasViewGeometry::clampedCardPosition(p.x()),
                                   CanvasViewGeometry::clampedCardPosition(p.y()));
    noteDragWindowPoint = windowPoint;
    const QUuid id = m_noteDrag->id;
    const QPointF position = m_noteDrag->position;
    if (onNoteDrag)
        onNoteDrag(id, position, CanvasNoteDragPhase::changed);
    startDragScrollTimer();
    viewport()->update();
}

void CanvasNativeScrollView::endNativeNoteDrag(QPointF windowPoint, const std::optional<QUuid> &owner)
{
    if (!m_noteDrag || m_noteDrag->owner != owner)
        return;
    m_dragScrollTimer.cancel();
    NativeNoteDrag drag = *m_noteDrag;
    if (drag.moved) {
        const QPointF p = documentPoint(windowPoint) - drag.grabOffset;
        drag.position = QPointF(CanvasViewGeometry::clampedCardPosition(p.x()),
                                CanvasViewGeometry::clampedCardPosition(p.y()));
    }
    m_noteDrag.reset();
    m_panStart.reset();
    m_document.setHidesDeferredShellsForCardDrag(false);
    setCursorShape(Qt::ArrowCursor);
    noteDragWindowPoint = windowPoint;
    if (onNoteDrag)
        onNoteDrag(drag.id, drag.moved ? drag.position : drag.origin, CanvasNoteDragPhase::ended);
    m_document.finishCardStackHold();
    noteDragWindowPoint.reset();
    viewport()->update();
}

void CanvasNativeScrollView::cancelNativeNoteDrag(const std::optional<QUuid> &owner)
{
    if (!m_noteDrag || m_noteDrag->owner != owner)
        return;
    const NativeNoteDrag drag = *m_noteDrag;
    m_noteDrag.reset();
    m_document.setHidesDeferredShellsForCardDrag(false);
    setCursorShape(Qt::ArrowCursor);
    if (onNoteDrag)
        onNoteDrag(drag.id, drag.origin, CanvasNoteDragPhase::cancelled);
    m_document.finishCardStackHold();
    noteDragWindowPoint.reset();
}

void CanvasNativeScrollView::startDragScrollTimer()
{
    if (!scrollsUnderHeldCard || m_dragScrollTimer.isActive())
        return;
    m_dragScrollTimer = m_clock->schedule(1.0 / 60, [this] { dragScrollTick(); });
}

void CanvasNativeScrollView::dragScrollTick()
{
    if (!m_noteDrag) {
        m_dragScrollTimer = {};
        return;
    }
    runDragScrollTick();
    if (onDragScrollTick)
        onDragScrollTick();
    if (m_noteDrag)
        m_dragScrollTimer = m_clock->schedule(1.0 / 60, [this] { dragScrollTick(); });
}

void CanvasNativeScrollView::clearNativeNoteDrag()
{
    m_interaction.reset();
    m_dragScrollTimer = {};
    const std::optional<NativeNoteDrag> drag = m_noteDrag;
    m_noteDrag.reset();
    m_document.showMagnetGuides({}, false, m_zoom);
    if (m_noteResize) {
        const NoteResize resize = *m_noteResize;
        m_noteResize.reset();
        if (onNoteResize)
            onNoteResize(resize.id, resize.startWidth, CanvasNoteDragPhase::cancelled);
    }
    if (m_noteHeightResize) {
        const NoteHeightResize resize = *m_noteHeightResize;
        m_noteHeightResize.reset();
        if (onNoteHeightResize)
            onNoteHeightResize(resize.id, resize.startHeight, CanvasNoteDragPhase::cancelled);
    }
    m_panStart.reset();
    m_blankCanvasPress.reset();
    m_document.setHidesDeferredShellsForCardDrag(false);
    setCursorShape(Qt::ArrowCursor);
    if (drag && onNoteDrag)
        onNoteDrag(drag->id, drag->origin, CanvasNoteDragPhase::cancelled);
    m_document.finishCardStackHold();
    noteDragWindowPoint.reset();
}

// --- keyboard nudge ---

bool CanvasNativeScrollView::nudgeSelectedCard(CanvasArrow arrow)
{
    if (m_noteDrag || m_panStart || !onNoteDrag || !selectedNoteID || inlineEditingNoteID == selectedNoteID)
        return false;
    const QUuid id = *selectedNoteID;
    QPointF origin;
    if (m_keyboardNudge && m_keyboardNudge->id == id) {
        origin = m_keyboardNudge->position;
    } else {
        if (m_keyboardNudge)
            endKeyboardNudge();
        const auto index = m_document.regionIndex(id);
        if (!index)
            return false;
        origin = m_document.cardRegions()[*index].frame.topLeft();
        m_document.setHidesDeferredShellsForCardDrag(true);
        m_document.beginCardStackHold(id);
        onNoteDrag(id, origin, CanvasNoteDragPhase::began);
    }
    switch (arrow) {
    case CanvasArrow::left:
        origin.rx() -= nudgeStep;
        break;
    case CanvasArrow::right:
        origin.rx() += nudgeStep;
        break;
    case CanvasArrow::up:
        origin.ry() -= nudgeStep;
        break;
    case CanvasArrow::down:
        origin.ry() += nudgeStep;
        break;
    }
    origin = QPointF(std::max(origin.x(), 0.0), std::max(origin.y(), 0.0));
    if (const auto index = m_document.regionIndex(id)) {
        const double z = std::max(m_zoom, 0.01);
        const QRectF frame(origin, m_document.cardRegions()[*index].frame.size());
        std::vector<QRectF> others;
        for (const auto &region : m_document.cardRegions())
            if (region.id != id)
                others.push_back(region.frame);
        const auto snap = CanvasCardMagnet::snap(frame, others, 12, 14 / z);
        std::vector<CanvasCardMagnet::Guide> guides;
        if (snap.x) {
            origin.setX(snap.x->value);
            guides.push_back(snap.x->guide);
        }
        if (snap.y) {
            origin.setY(snap.y->value);
            guides.push_back(snap.y->guide);
        }
        m_document.showMagnetGuides(std::move(guides), true, z);
    }
    const QUuid token = QUuid::createUuid();
    m_keyboardNudge = KeyboardNudge{id, origin, token};
    onNoteDrag(id, origin, CanvasNoteDragPhase::changed);
    m_nudgeEnd = m_clock->schedule(nudgeEndDelay, [this, token] { endKeyboardNudge(token); });
    return true;
}

void CanvasNativeScrollView::endKeyboardNudge(const QUuid &token)
{
    if (m_keyboardNudge && m_keyboardNudge->token == token)
        endKeyboardNudge();
}

void CanvasNativeScrollView::endKeyboardNudge()
{
    if (!m_keyboardNudge)
        return;
    const KeyboardNudge nudge = *m_keyboardNudge;
    m_keyboardNudge.reset();
    if (onNoteDrag)
        onNoteDrag(nudge.id, nudge.position, CanvasNoteDragPhase::ended);
    m_document.setHidesDeferredShellsForCardDrag(false);
    m_document.finishCardStackHold();
}

} // namespace vossel
