#include "theme/Controls/VosselTagChip.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QEnterEvent>
#include <QPainter>
#include <cmath>

namespace vossel {

using namespace ControlPainting;

// The "xmark" strip at the chip's end: invisible and deaf until the pointer is over the chip.
class TagChipRemoveButton : public QAbstractButton
{
public:
    explicit TagChipRemoveButton(VosselTagChip *chip) : QAbstractButton(chip), m_chip(chip)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_chip->isHovering())
            return;
        QPainter painter(this);
        VosselSymbol::paint(painter, u"xmark", rect(), m_chip->colors().foreground, VosselTagChip::symbolSize,
                            QFont::Bold);
    }

private:
    VosselTagChip *m_chip;
};

VosselTagChip::VosselTagChip(Options options, QWidget *parent) : QAbstractButton(parent), m_options(std::move(options))
{
    setText(m_options.title);
    setAccessibleName(m_options.title);
    setFixedHeight(int(std::ceil(m_options.height)));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // The selected trait: a checked button.
    setCheckable(true);
    setChecked(m_options.selected);
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(m_options.selected); // the owner decides selection, not the click
        if (m_options.action)
            m_options.action();
    });
    if (isRemovable()) {
        m_remove = new TagChipRemoveButton(this);
        m_remove->setObjectName(m_options.removeIdentifier.value_or(QString()));
        m_remove->setAccessibleName(m_options.removeLabel.value_or(QString()));
        m_remove->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        connect(m_remove, &QAbstractButton::clicked, this, [this] { m_options.onRemove(); });
    }
}

QAbstractButton *VosselTagChip::removeButton() const
{
    return m_remove;
}

std::optional<QString> VosselTagChip::countText() const
{
    if (!m_options.count || *m_options.count < 2)
        return std::nullopt;
    return QString::asprintf("%lld", static_cast<long long>(*m_options.count));
}

VosselTagChip::Colors VosselTagChip::colors() const
{
    if (m_options.selected)
        return {VosselTheme::onAccent(), VosselTheme::accent(), Qt::transparent};
    if (m_options.pinned)
        return {VosselTheme::accent(), faded(VosselTheme::accent(), m_hovering ? 0.12 : 0.10),
                faded(VosselTheme::accent(), 0.3)};
    return {faded(VosselTheme::ink(), 0.86),
            m_hovering ? faded(VosselTheme::accent(), 0.12) : VosselTheme::controlSurface(),
            VosselTheme::controlBorder()};
}

QFont VosselTagChip::titleFont() const
{
    return VosselFont::system(m_options.fontSize,
                              m_options.pinned || m_options.selected ? QFont::DemiBold : QFont::Medium);
}

QFont VosselTagChip::countFont() const
{
    return VosselFont::system(m_options.fontSize - 1.5, QFont::DemiBold);
}

double VosselTagChip::trailingSpace() const
{
    return isRemovable() ? 1 + removeWidth + 3 : leadingPadding;
}

QSize VosselTagChip::sizeHint() const
{
    double width = leadingPadding + textWidth(titleFont(), m_options.title) + trailingSpace();
    if (m_options.pinned)
        width += symbolSize + itemSpacing;
    if (const auto count = countText())
        width += itemSpacing + equalDigitsWidth(countFont(), *count);
    return QSize(int(std::ceil(width)), int(std::ceil(m_options.height)));
}

QSize VosselTagChip::minimumSizeHint() const
{
    return QSize(int(std::ceil(leadingPadding + trailingSpace() + m_options.height)), int(std::ceil(m_options.height)));
}

void VosselTagChip::resizeEvent(QResizeEvent *)
{
    if (m_remove)
        m_remove->setGeometry(int(std::round(width() - 3 - removeWidth)), 0, int(removeWidth), height());
}

void VosselTagChip::enterEvent(QEnterEvent *)
{
    setHovering(true);
}

void VosselTagChip::leaveEvent(QEvent *)
{
    setHovering(false);
}

void VosselTagChip::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    if (m_remove)
        m_remove->setAttribute(Qt::WA_TransparentForMouseEvents, !hovering);
    update();
    if (m_remove)
        m_remove->update();
}

bool VosselTagChip::hitButton(const QPoint &pos) const
{
    // The remove strip belongs to the remove button, never to the main action.
    if (m_remove && m_remove->geometry().contains(pos))
        return false;
    return capsule(rect()).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void VosselTagChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(enabledOpacity(this, 0.48));
    const Colors c = colors();
    fillAndStrokeInside(painter, rect(), height() / 2.0, c.background, c.border, 0.8);

    double x = leadingPadding;
    const double right = width() - trailingSpace();
    if (m_options.pinned) {
        const QColor pin = faded(m_options.selected ? VosselTheme::onAccent() : VosselTheme::accent(), 0.85);
        VosselSymbol::paint(painter, u"pin.fill", QRectF(x, 0, symbolSize, height()), pin, symbolSize, QFont::Bold);
        x += symbolSize + itemSpacing;
    }
    const auto count = countText();
    const double countWidth = count ? itemSpacing + equalDigitsWidth(countFont(), *count) : 0;
    const QFont title = titleFont();
    const double titleWidth = std::max(0.0, std::min(textWidth(title, m_options.title), right - x - countWidth));
    painter.setFont(title);
    painter.setPen(c.foreground);
    painter.drawText(QRectF(x, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     elided(title, m_options.title, titleWidth + 1));
    x += titleWidth;
    if (count) {
        painter.setPen(m_options.selected ? faded(VosselTheme::onAccent(), 0.78) : VosselTheme::muted());
        drawEqualDigits(painter, QRectF(x + itemSpacing, 0, countWidth, height()), countFont(), *count);
    }
}

} // namespace vossel
