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

VosselChoiceButton::VosselChoiceButton(VosselCapsulePicker *picker, QVariant option, Look look, double fontSize,
                                       double height)
    : QAbstractButton(picker), m_picker(picker), m_option(std::move(option)), m_look(look), m_fontSize(fontSize),
      m_height(height)
{
    const auto &o = picker->pickerOptions();
    const QString text = o.label ? o.label(m_option) : m_option.toString();
    setText(text);
    setObjectName(o.optionIdentifier ? o.optionIdentifier(m_option) : QString());
    setAccessibleName(o.optionAccessibilityLabel ? o.optionAccessibilityLabel(m_option) : text);
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(look == Look::capsules ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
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

double VosselChoiceButton::horizontalPadding() const
{
    switch (m_look) {
    case Look::capsules: return 8;
    case Look::segmented: return 7;
    case Look::tabs: return 0;
    }
    return 0;
}

QSize VosselChoiceButton::sizeHint() const
{
    // Measured semibold, so selecting an option never makes it grow.
    const double width = textWidth(VosselFont::system(m_fontSize, QFont::DemiBold), text()) + 2 * horizontalPadding();
    return QSize(int(std::ceil(width)), int(std::ceil(m_height)));
}

QSize VosselChoiceButton::minimumSizeHint() const
{
    if (m_look != Look::capsules)
        return sizeHint();
    return QSize(int(2 * horizontalPadding() + m_fontSize), int(std::ceil(m_height)));
}

QPainterPath VosselChoiceButton::shape() const
{
    switch (m_look) {
    case Look::capsules: return capsule(rect());
    case Look::segmented: return roundedRect(rect(), 4.5);
    case Look::tabs: break;
    }
    QPainterPath path;
    path.addRect(rect());
    return path;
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
        opacity *= m_look == Look::capsules ? 0.75 : 0.7;
    painter.setOpacity(opacity);

    QColor textColor;
    switch (m_look) {
    case Look::capsules:
        fillAndStrokeInside(painter, rect(), height() / 2.0,
                            m_selected ? faded(VosselTheme::controlAccent(), 0.16) : VosselTheme::controlSurface(),
                            m_selected ? faded(VosselTheme::controlAccent(), 0.48) : VosselTheme::controlBorder(), 0.8);
        textColor = m_selected ? VosselTheme::controlAccent() : VosselTheme::controlForeground();
        break;
    case Look::segmented:
        if (m_selected) {
            painter.fillPath(roundedRect(QRectF(rect()).translated(0, 0.5), 4.5),
                             faded(VosselTheme::shadow(), 0.5 * 0.35));
            painter.fillPath(roundedRect(rect(), 4.5), VosselTheme::raisedSurface());
        }
        textColor = m_selected ? VosselTheme::ink() : VosselTheme::muted();
        break;
    case Look::tabs:
        textColor = m_selected ? VosselTheme::ink() : VosselTheme::muted();
        break;
    }

    const QRectF textBox = QRectF(rect()).adjusted(horizontalPadding(), 0, -horizontalPadding(), 0);
    QFont font = labelFont();
    if (textWidth(font, text()) > textBox.width()) {
        const double scale = std::max(minimumScale, textBox.width() / textWidth(font, text()));
        font = labelFont(scale);
    }
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(textBox, Qt::AlignCenter, elided(font, text(), textBox.width() + 1));

    if (m_look == Look::tabs && m_selected)
        painter.fillPath(capsule(QRectF(0, height() - 2, width(), 2)), VosselTheme::accent());
}

} // namespace vossel
