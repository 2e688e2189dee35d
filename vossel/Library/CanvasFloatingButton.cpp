#include "vossel/Library/CanvasFloatingButton.h"

#include "theme/Skin/VosselSkin.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vossel {

CanvasFloatingButton::CanvasFloatingButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void CanvasFloatingButton::setLook(SymbolName symbol, std::optional<SymbolName> badge, const QString &label,
                                   const QString &help, const QString &identifier)
{
    m_symbol = symbol;
    m_badge = badge;
    setAccessibleName(label);
    setAccessibleDescription(help);
    setToolTip(help);
    setObjectName(identifier);
    update();
}

void CanvasFloatingButton::setOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void CanvasFloatingButton::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? m_opacity : std::min(m_opacity, 0.48));
    const QRectF tile(shadowRoom, shadowRoom - 1, side, side);
    for (int i = 3; i > 0; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(tile.adjusted(-i, -i + 2, i, i + 2), 9 + i, 9 + i);
        p.fillPath(shadow, withOpacity(skin.ink, 0.06 / 3));
    }
    QPainterPath shape;
    shape.addRoundedRect(tile, 9, 9);
    p.fillPath(shape, withOpacity(skin.paper, 0.97));
    p.setPen(QPen(skin.line, 1));
    p.drawPath(shape);
    VosselSymbol::paint(p, m_symbol, tile, skin.accent, 18, QFont::DemiBold);
    if (m_badge)
        VosselSymbol::paint(p, *m_badge, tile, skin.accent, 9, QFont::Bold);
}

CanvasFocusButtonLook CanvasFocusButtonLook::forCanvasOnly(bool canvasOnly)
{
    if (canvasOnly)
        return {u"rectangle.split.3x1", std::nullopt, QStringLiteral("패널 다시 열기"),
                QStringLiteral("이전 패널 다시 열기"), true};
    return {u"rectangle", SymbolName(u"arrow.left.and.right"), QStringLiteral("캔버스만 보기"),
            QStringLiteral("좌우 패널을 닫고 캔버스만 보기"), false};
}

} // namespace vossel
