#include "theme/Controls/VosselChoiceButton.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/ThemeStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace vossel {

using namespace ControlPainting;
using Look = VosselCapsulePicker::Look;

namespace {
// Labels may shrink to this share of their size before they are cut.
constexpr double minimumScale = 0.8;
} // namespace

VosselChoiceButton *VosselChoiceButton::make(VosselCapsulePicker *picker, QVariant option, Look look, double fontSize,
                                             double height)
{
    switch (look) {
    case Look::capsules: return new VosselCapsuleChoiceStyle(picker, std::move(option), fontSize, height);
    case Look::segmented: return new VosselSegmentChoiceStyle(picker, std::move(option), fontSize, height);
    case Look::tabs: break;
    }
    return new VosselTabChoiceStyle(picker, std::move(option), fontSize, height);
}

VosselChoiceButton::VosselChoiceButton(VosselCapsulePicker *picker, QVariant option, bool fillsRow, double fontSize,
                                       double height)
    : QAbstractButton(picker), m_picker(picker), m_option(std::move(option)), m_fillsRow(fillsRow),
      m_fontSize(fontSize), m_height(height)
{
    const auto &o = picker->pickerOptions();
    const QString text = o.label ? o.label(m_option) : m_option.toString();
    setText(text);
    setObjectName(o.optionIdentifier ? o.optionIdentifier(m_option) : QString());
    setAccessibleName(o.optionAccessibilityLabel ? o.optionAccessibilityLabel(m_option) : text);
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(m_fillsRow ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true); // the selected trait
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(m_selected); // the picker decides what is selected
        m_picker->pick(m_option);
    });
}

void VosselChoiceButton::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

QString VosselChoiceButton::accessibilityValue() const
{
    return m_selected ? themeLocalized("선택됨") : QString();
}

QFont VosselChoiceButton::labelFont(double scale) const
{
    return VosselFont::system(m_fontSize * scale, m_selected ? QFont::DemiBold : QFont::Medium);
}

QSize VosselChoiceButton::sizeHint() const
{
    // Measured semibold, so selecting an option never makes it grow.
    const double width = textWidth(VosselFont::system(m_fontSize, QFont::DemiBold), text()) + 2 * horizontalPadding();
    return QSize(int(std::ceil(width)), int(std::ceil(m_height)));
}

QSize VosselChoiceButton::minimumSizeHint() const
{
    if (!m_fillsRow)
        return sizeHint();
    return QSize(int(2 * horizontalPadding() + m_fontSize), int(std::ceil(m_height)));
}

bool VosselChoiceButton::hitButton(const QPoint &pos) const
{
    return shape().contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void VosselChoiceButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: event->ignore(); return; // the picker moves the choice
    default: QAbstractButton::keyPressEvent(event);
    }
}

void VosselChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double opacity = enabledOpacity(this, VosselCapsulePicker::disabledOpacity);
    if (isDown())
        opacity *= pressedOpacity();
    painter.setOpacity(opacity);
    paintBackground(painter);

    const QRectF textBox = QRectF(rect()).adjusted(horizontalPadding(), 0, -horizontalPadding(), 0);
    QFont font = labelFont();
    if (textWidth(font, text()) > textBox.width()) {
        const double scale = std::max(minimumScale, textBox.width() / textWidth(font, text()));
        font = labelFont(scale);
    }
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(textBox, Qt::AlignCenter, elided(font, text(), textBox.width() + 1));
    paintMark(painter);
}

QPainterPath VosselCapsuleChoiceStyle::shape() const
{
    return capsule(rect());
}

void VosselCapsuleChoiceStyle::paintBackground(QPainter &painter) const
{
    fillAndStrokeInside(painter, rect(), height() / 2.0,
                        isSelected() ? faded(VosselTheme::controlAccent(), 0.16) : VosselTheme::controlSurface(),
                        isSelected() ? faded(VosselTheme::controlAccent(), 0.48) : VosselTheme::controlBorder(), 0.8);
}

QColor VosselCapsuleChoiceStyle::textColor() const
{
    return isSelected() ? VosselTheme::controlAccent() : VosselTheme::controlForeground();
}

QPainterPath VosselSegmentChoiceStyle::shape() const
{
    return roundedRect(rect(), 4.5);
}

void VosselSegmentChoiceStyle::paintBackground(QPainter &painter) const
{
    if (!isSelected())
        return; // the track shows through
    // A soft shadow half a point down under the raised segment.
    painter.fillPath(roundedRect(QRectF(rect()).translated(0, 0.5), 4.5), faded(VosselTheme::shadow(), 0.5 * 0.35));
    painter.fillPath(roundedRect(rect(), 4.5), VosselTheme::raisedSurface());
}

QColor VosselSegmentChoiceStyle::textColor() const
{
    return isSelected() ? VosselTheme::ink() : VosselTheme::muted();
}

QPainterPath VosselTabChoiceStyle::shape() const
{
    QPainterPath path;
    path.addRect(rect());
    return path;
}

QColor VosselTabChoiceStyle::textColor() const
{
    return isSelected() ? VosselTheme::ink() : VosselTheme::muted();
}

void VosselTabChoiceStyle::paintMark(QPainter &painter) const
{
    if (isSelected())
        painter.fillPath(capsule(QRectF(0, height() - 2, width(), 2)), VosselTheme::accent());
}

} // namespace vossel
