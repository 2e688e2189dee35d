#include "vossel/CardFaces/CanvasCardHoverCursor.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vossel::CanvasCardHoverCursor {

using namespace CanvasRect;

CanvasHoverCursor decide(const CanvasHoverSurface &s, bool hasScrollView, QPointF w, QPointF p)
{
    if (s.isOutsideCanvas(w))
        return CanvasHoverCursor::arrow;
    if (hasScrollView) {
        if (s.typingGameContains(w))
            return CanvasHoverCursor::arrow;
        if (const auto bar = s.followUpBarRect(); bar && contains(*bar, p))
            return CanvasHoverCursor::arrow;
        if (s.climberAt(p))
            return CanvasHoverCursor::pim;
        if (const auto hit = s.resizeHit(p)) {
            switch (hit->second) {
            case CanvasResizeAxis::right: return CanvasHoverCursor::resize;
            case CanvasResizeAxis::bottom: return CanvasHoverCursor::resizeHeight;
            case CanvasResizeAxis::corner: return CanvasHoverCursor::resizeCorner;
            }
        }
        if (s.resizesHeight() && s.heightResizeHit(p))
            return CanvasHoverCursor::resizeHeight;
    }
    const auto region = s.cardRegion(p);
    if (region) {
        const QRectF &f = region->frame;
        const double stripWidth =
            std::max(width(f) - 34 - (region->secureSettingsFrame ? 28 : 0) - (region->positionPinFrame ? 22 : 0), 0.0);
        if (contains(QRectF(minX(f), minY(f), stripWidth, 36), p)) {
            if (region->secureKeyFrame)
                return s.hasEditingOwner(region->id) ? CanvasHoverCursor::text : CanvasHoverCursor::openHand;
            if (s.hasLiveFace(region->id))
                return CanvasHoverCursor::openHand;
        }
        if (region->openFrame && contains(*region->openFrame, p)
            && (s.selectedNoteID() == region->id || s.commandHeld()) && s.inlineEditingNoteID() != region->id
            && s.linkAt(region->id, w))
            return CanvasHoverCursor::link;
        return CanvasHoverCursor::arrow;
    }
    if (hasScrollView) {
        if (s.archiveDropVisible()) {
            const QRectF b = s.scrollBounds();
            if (contains(QRectF(maxX(b) - 12 - 132, minY(b) + 12, 132, 132), s.toScrollView(w)))
                return CanvasHoverCursor::link;
        }
        if (s.createsNotes()) {
            if (s.shelfAt(p))
                return CanvasHoverCursor::arrow;
            return s.isEditingText() ? CanvasHoverCursor::arrow : CanvasHoverCursor::create;
        }
    }
    return CanvasHoverCursor::arrow;
}

const QCursor &createCursor()
{
    static const QCursor cursor = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor red = QColor::fromRgbF(0.76f, 0.25f, 0.20f);
        // A thin cross at the hot spot with a small filled plus badge beside it.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(QPointF(9, 2), QPointF(9, 16));
        p.drawLine(QPointF(2, 9), QPointF(16, 9));
        p.setPen(QPen(red, 1.5));
        p.drawLine(QPointF(9, 2), QPointF(9, 16));
        p.drawLine(QPointF(2, 9), QPointF(16, 9));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(red);
        p.drawEllipse(QRectF(15, 15, 14, 14));
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(22, 18.5), QPointF(22, 25.5));
        p.drawLine(QPointF(18.5, 22), QPointF(25.5, 22));
        p.end();
        return QCursor(pixmap, 9, 9);
    }();
    return cursor;
}

QCursor cursor(CanvasHoverCursor hover)
{
    switch (hover) {
    case CanvasHoverCursor::arrow: return Qt::ArrowCursor;
    case CanvasHoverCursor::openHand: return Qt::OpenHandCursor;
    case CanvasHoverCursor::text: return Qt::IBeamCursor;
    case CanvasHoverCursor::resize: return Qt::SizeHorCursor;
    case CanvasHoverCursor::resizeHeight: return Qt::SizeVerCursor;
    case CanvasHoverCursor::resizeCorner: return CanvasCardRegion::cornerResizeCursor();
    case CanvasHoverCursor::link: return Qt::PointingHandCursor;
    case CanvasHoverCursor::create: return createCursor();
    case CanvasHoverCursor::pim: return Qt::PointingHandCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace vossel::CanvasCardHoverCursor
