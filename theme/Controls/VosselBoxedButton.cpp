#include "theme/Controls/VosselBoxedButton.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QPainter>
#include <cmath>

namespace vossel {

using namespace ControlPainting;

VosselBoxedButton::VosselBoxedButton(const QString &text, QMarginsF padding, double minHeight, const QFont &font,
                                     QWidget *parent)
    : QAbstractButton(parent), m_padding(padding), m_minHeight(minHeight)
{
    setText(text);
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

QSize VosselBoxedButton::sizeHint() const
{
    const double width = textWidth(font(), text()) + m_padding.left() + m_padding.right();
    const double height = std::max(m_minHeight, lineHeight(font()) + m_padding.top() + m_padding.bottom());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void VosselBoxedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(enabledOpacity(this, disabledOpacity));
    const Colors c = colors();
    const QRectF box = rect();
    fillAndStrokeInside(painter, box, VosselTheme::controlCornerRadius(),
                        isDown() ? faded(c.fill, pressedFillOpacity) : c.fill, c.border, 1);
    painter.setPen(c.label);
    painter.setFont(font());
    const QRectF textBox = box.marginsRemoved(m_padding);
    painter.drawText(textBox, Qt::AlignCenter, elided(font(), text(), textBox.width() + 1));
}

bool VosselBoxedButton::hitButton(const QPoint &pos) const
{
    return roundedRect(rect(), VosselTheme::controlCornerRadius()).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

QuietButtonStyle::QuietButtonStyle(const QString &text, QWidget *parent)
    : VosselBoxedButton(text, QMarginsF(10, 7, 10, 7), 0, VosselFont::system(13), parent)
{
}

VosselBoxedButton::Colors QuietButtonStyle::colors() const
{
    return {VosselTheme::controlForeground(), VosselTheme::controlSurface(), VosselTheme::controlBorder()};
}

VosselButtonStyle::VosselButtonStyle(const QString &text, Variant variant, double minHeight, double fontSize,
                                     double horizontalPadding, QWidget *parent)
    : VosselBoxedButton(text, QMarginsF(horizontalPadding, 0, horizontalPadding, 0), minHeight,
                        VosselFont::system(fontSize, QFont::Medium), parent),
      m_variant(variant)
{
}

VosselBoxedButton::Colors VosselButtonStyle::colors() const
{
    switch (m_variant) {
    case Variant::primary:
        return {VosselTheme::controlAccentForeground(), VosselTheme::controlAccent(), VosselTheme::controlAccent()};
    case Variant::secondary:
        return {VosselTheme::controlForeground(), VosselTheme::controlSurface(), VosselTheme::controlBorder()};
    case Variant::destructive:
        return {VosselTheme::danger(), faded(VosselTheme::danger(), 0.1), faded(VosselTheme::danger(), 0.45)};
    }
    return {};
}

} // namespace vossel
