#include "vossel/CanvasGeometry/CanvasMinimapView.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasGeometry/CanvasMinimapGeometry.h"
#include "vossel/CanvasGeometry/CanvasPainting.h"
#include "vossel/CanvasGeometry/CanvasRect.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vossel {

using namespace CanvasRect;
using CanvasPainting::withAlpha;

CanvasMinimapMap::CanvasMinimapMap(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-minimap"));
    setAccessibleName(QStringLiteral("캔버스 미니맵"));
    setWhatsThis(QStringLiteral("클릭하거나 끌어서 캔버스에서 볼 위치를 이동합니다"));
    setToolTip(QStringLiteral("점은 메모, 테두리는 현재 보는 영역입니다. 클릭하거나 끌어서 이동하세요."));
    setCursor(Qt::ArrowCursor);
}

QRectF CanvasMinimapMap::mapBounds() const
{
    return minimapWorldRect(worldBounds, 1);
}

void CanvasMinimapMap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto projection = minimapProjection(mapBounds(), QSizeF(size()), 0);
    const QRectF &map = projection.map;

    QPainterPath background;
    background.addRoundedRect(map.adjusted(0.35, 0.35, -0.35, -0.35), 3, 3);
    p.fillPath(background, VosselTheme::sidebar());
    p.setPen(QPen(VosselTheme::line(), 0.7));
    p.drawPath(background);

    for (const auto &marker : markers) {
        const QRectF &r = marker.rect;
        if (!isFinite(r) || !std::isfinite(maxX(r)) || !std::isfinite(maxY(r)))
            continue;
        const QPointF c = map.topLeft() + (QPointF(midX(r), midY(r)) - projection.world.topLeft()) * projection.scale;
        const double radius = marker.isSelected ? 3.5 : 2.5;
        if (marker.isSelected) {
            p.setBrush(VosselTheme::accent());
            p.setPen(QPen(VosselTheme::paper(), 1.1));
        } else {
            p.setBrush(marker.color);
            p.setPen(QPen(withAlpha(VosselTheme::muted(), 0.7), 0.75));
        }
        p.drawEllipse(c, radius, radius);
    }

    const QRectF world = sanitizedCanvasRect(worldBounds);
    const auto visible = intersection(standardized(viewport), world);
    if (!visible || isEmpty(*visible))
        return;
    const QRectF m(map.topLeft() + (visible->topLeft() - projection.world.topLeft()) * projection.scale,
                   visible->size() * projection.scale);
    QPainterPath frame;
    frame.addRoundedRect(m, 2, 2);
    p.fillPath(frame, withAlpha(VosselTheme::accent(), 0.09));
    const auto stroked = intersection(m, QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
    if (!stroked || isEmpty(*stroked))
        return;
    QPainterPath outline;
    outline.addRoundedRect(*stroked, 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(VosselTheme::accent(), 1.2));
    p.drawPath(outline);
}

void CanvasMinimapMap::centerAt(QPointF mapPoint)
{
    if (centerOn)
        centerOn(worldPoint(mapPoint, minimapProjection(mapBounds(), QSizeF(size()), 0)));
}

void CanvasMinimapMap::mousePressEvent(QMouseEvent *event)
{
    setCursor(Qt::ClosedHandCursor);
    centerAt(event->position());
}

void CanvasMinimapMap::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        centerAt(event->position());
}

void CanvasMinimapMap::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(Qt::ArrowCursor);
}

void CanvasMinimapMap::moveView(double dx, double dy)
{
    if (centerOn)
        centerOn(QPointF(midX(viewport) + dx * 0.8 * CanvasRect::width(viewport), midY(viewport) + dy * 0.8 * CanvasRect::height(viewport)));
}

QStringList CanvasMinimapMap::accessibilityActionNames()
{
    return {QStringLiteral("왼쪽으로 이동"), QStringLiteral("오른쪽으로 이동"), QStringLiteral("위로 이동"),
            QStringLiteral("아래로 이동")};
}

bool CanvasMinimapMap::performAccessibilityAction(const QString &name)
{
    static const QPointF moves[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto names = accessibilityActionNames();
    const auto index = names.indexOf(name);
    if (index < 0)
        return false;
    moveView(moves[index].x(), moves[index].y());
    return true;
}

CanvasMinimapView::CanvasMinimapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-minimap-shell"));
    setFixedSize(int(std::ceil(panelSize.width())), int(std::ceil(panelSize.height())));
    setAttribute(Qt::WA_TranslucentBackground);
    m_pin = new CanvasSymbolButton(u"pin", 9, QFont::Medium, this);
    m_pin->setObjectName(QStringLiteral("canvas-minimap-pin"));
    m_pin->setCheckable(true);
    // Header: inset 8 at the top and 4 + 5 at the sides; the title is about 26 points wide.
    m_pin->setGeometry(4 + 5 + 30, 8, 14, 12);
    connect(m_pin, &QAbstractButton::clicked, this, [this] {
        if (onTogglePin)
            onTogglePin();
    });
    m_map = new CanvasMinimapMap(this);
    m_map->setGeometry(4, 8 + 12 + 5, 124, 83);
    m_map->centerOn = [this](QPointF p) {
        if (centerOn)
            centerOn(p);
    };
    setPinned(false);
}

void CanvasMinimapView::setContent(std::vector<CanvasMinimapMarker> markers, const QRectF &viewport,
                                   const QRectF &worldBounds)
{
    const auto count = markers.size();
    m_map->markers = std::move(markers);
    m_map->viewport = viewport;
    m_map->worldBounds = worldBounds;
    m_map->setAccessibleDescription(QStringLiteral("메모 %1개, 테두리는 현재 보는 영역").arg(count));
    update();
    m_map->update();
}

void CanvasMinimapView::setPinned(bool pinned)
{
    m_pinned = pinned;
    m_pin->setSymbol(pinned ? SymbolName(u"pin.fill") : SymbolName(u"pin"));
    m_pin->setTint(pinned ? VosselTheme::accent() : VosselTheme::muted());
    m_pin->setChecked(pinned);
    const QString help = pinned ? QStringLiteral("미니맵 고정 풀기") : QStringLiteral("미니맵 고정");
    m_pin->setToolTip(help);
    m_pin->setAccessibleName(help);
    m_pin->setAccessibleDescription(help);
}

void CanvasMinimapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(0.5, 0.5, panelSize.width() - 1, panelSize.height() - 1);
    QPainterPath shape;
    const double radius = 11;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + radius);
    shape.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    shape.lineTo(r.right() - radius, r.top());
    shape.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
    p.fillPath(shape, VosselTheme::paper());
    p.setPen(QPen(VosselTheme::line(), 1));
    p.drawPath(shape);

    const QRectF header(9, 8, 114, 12);
    p.setPen(VosselTheme::muted());
    p.setFont(VosselFont::system(10, QFont::DemiBold));
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("미니맵"));
    CanvasPainting::drawTabularText(p, QRectF(header.right() - 40, header.top(), 40, header.height()),
                                    QStringLiteral("%1개").arg(m_map->markers.size()), VosselFont::system(10),
                                    VosselTheme::muted());
}

void CanvasMinimapView::enterEvent(QEnterEvent *)
{
    emit hoverChanged(true);
}

void CanvasMinimapView::leaveEvent(QEvent *)
{
    emit hoverChanged(false);
}

CanvasMinimapHoverTracker::CanvasMinimapHoverTracker(std::shared_ptr<CanvasClock> clock,
                                                     std::function<bool()> primaryButtonDown)
    : m_clock(std::move(clock)), m_primaryButtonDown(std::move(primaryButtonDown))
{
    if (!m_primaryButtonDown)
        m_primaryButtonDown = [] { return bool(QGuiApplication::mouseButtons() & Qt::LeftButton); };
}

void CanvasMinimapHoverTracker::zoomControlsHoverChanged(bool inside, Flags model)
{
    m_overZoom = inside;
    if (!inside)
        return scheduleHide(model);
    m_pendingHide.cancel();
    if ((*model.visible)())
        return;
    m_overMap = false;
    *model.visible = true;
}

void CanvasMinimapHoverTracker::minimapHoverChanged(bool inside, Flags model)
{
    m_overMap = inside;
    if (!inside)
        scheduleHide(model);
    else
        m_pendingHide.cancel();
}

void CanvasMinimapHoverTracker::scheduleHide(Flags model)
{
    if (m_overZoom || m_overMap || (*model.pinned)() || !(*model.visible)() || m_pendingHide.isActive())
        return;
    m_pendingHide = m_clock->schedule(hideDelay, [this, model] {
        m_pendingHide = Cancellable();
        hideIfIdle(model);
    });
}

void CanvasMinimapHoverTracker::hideIfIdle(Flags model)
{
    m_pendingHide.cancel();
    if (m_overZoom || m_overMap || (*model.pinned)() || !(*model.visible)())
        return;
    if (m_primaryButtonDown())
        return scheduleHide(model);
    *model.visible = false;
}

void CanvasMinimapHoverTracker::togglePin(Flags model)
{
    m_pendingHide.cancel();
    if ((*model.pinned)()) {
        *model.pinned = false;
        m_overZoom = false;
        if ((*model.visible)())
            *model.visible = false;
    } else {
        *model.pinned = true;
        if (!(*model.visible)())
            *model.visible = true;
    }
}

} // namespace vossel
