#include "theme/Controls/VosselToggleStyle.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QPainter>
#include <cmath>

namespace vossel {

using namespace ControlPainting;

namespace {
// Disabled switches and check boxes fade like the buttons.
constexpr double disabledOpacity = 0.48;
constexpr double labelGap = 8;
} // namespace

VosselToggleStyle::VosselToggleStyle(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFont(VosselFont::system(13));
    setFocusPolicy(Qt::TabFocus);
}

QSize VosselToggleStyle::sizeHint() const
{
    const double labelWidth = text().isEmpty() ? 0 : textWidth(font(), text()) + labelGap;
    return QSize(int(std::ceil(labelWidth + trackSize.width())),
                 int(std::ceil(std::max(trackSize.height(), lineHeight(font())))));
}

void VosselToggleStyle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(enabledOpacity(this, disabledOpacity));
    const QRectF track(width() - trackSize.width(), (height() - trackSize.height()) / 2, trackSize.width(),
                       trackSize.height());
    if (!text().isEmpty()) {
        painter.setPen(VosselTheme::ink());
        painter.setFont(font());
        const QRectF labelBox(0, 0, track.left() - labelGap, height());
        painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, elided(font(), text(), labelBox.width()));
    }
    const bool on = isChecked();
    // Off, a faint ink track that shows on light and dark paper alike.
    const QColor trackFill = on ? VosselTheme::controlAccent() : faded(VosselTheme::ink(), 0.2);
    painter.fillPath(capsule(track), isDown() ? faded(trackFill, 0.85) : trackFill);
    const double knob = track.height() - 4;
    const QRectF knobRect(on ? track.right() - 2 - knob : track.left() + 2, track.top() + 2, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(VosselTheme::shadow(), 0.25));
    painter.drawEllipse(knobRect.translated(0, 0.5));
    painter.setBrush(on ? VosselTheme::controlAccentForeground() : srgb(1, 1, 1));
    painter.drawEllipse(knobRect);
}

VosselCheckboxToggleStyle::VosselCheckboxToggleStyle(const QString &label, double fontSize, QWidget *parent)
    : QAbstractButton(parent), m_fontSize(fontSize)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFont(VosselFont::system(fontSize));
    setFocusPolicy(Qt::TabFocus);
}

QSize VosselCheckboxToggleStyle::sizeHint() const
{
    const double width = symbolSize() + spacing + textWidth(font(), text());
    return QSize(int(std::ceil(width)), int(std::ceil(std::max(symbolSize(), lineHeight(font())))));
}

void VosselCheckboxToggleStyle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(enabledOpacity(this, disabledOpacity));
    const bool on = isChecked();
    const double side = symbolSize();
    const QRectF symbolRect(0, (height() - side) / 2, side, side);
    VosselSymbol::paint(painter, on ? SymbolName(u"checkmark.square.fill") : SymbolName(u"square"), symbolRect,
                        on ? VosselTheme::controlAccent() : VosselTheme::muted(), side, QFont::Medium);
    painter.setPen(faded(VosselTheme::ink(), 0.84));
    painter.setFont(font());
    const QRectF labelBox(side + spacing, 0, width() - side - spacing, height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, elided(font(), text(), labelBox.width() + 1));
}

} // namespace vossel
