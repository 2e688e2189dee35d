#include "theme/Controls/VosselFieldBox.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <cmath>

namespace vossel {

void VosselDigitTextField::inputMethodEvent(QInputMethodEvent *event)
{
    // Known before the line edit applies the event, so its change signals see it.
    m_preedit = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

VosselFieldBox::VosselFieldBox(VosselDigitTextField *edit, QWidget *parent) : QWidget(parent), m_edit(edit)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(int(horizontalPadding), 0, int(horizontalPadding), 0);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    m_edit->setParent(this);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(int(minimumHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_edit);
    applyColors();
}

QSize VosselFieldBox::sizeHint() const
{
    const QSize inner = m_edit->sizeHint();
    return QSize(inner.width() + int(2 * horizontalPadding), std::max(int(minimumHeight), inner.height()));
}

QSize VosselFieldBox::minimumSizeHint() const
{
    return QSize(int(2 * horizontalPadding) + 20, int(minimumHeight));
}

void VosselFieldBox::applyColors()
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, VosselTheme::controlForeground());
    palette.setColor(QPalette::PlaceholderText, VosselTheme::muted());
    palette.setColor(QPalette::Highlight, VosselTheme::selection());
    palette.setColor(QPalette::HighlightedText, VosselTheme::selectionText());
    // Disabled text fades with the box.
    palette.setColor(QPalette::Disabled, QPalette::Text, ControlPainting::faded(VosselTheme::controlForeground(), 0.55));
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, ControlPainting::faded(VosselTheme::muted(), 0.55));
    m_edit->setPalette(palette);
}

void VosselFieldBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void VosselFieldBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The box fades with its field when an enclosing view disables it.
    painter.setOpacity(ControlPainting::enabledOpacity(this, 0.55));
    ControlPainting::fillAndStrokeInside(painter, rect(), VosselTheme::controlCornerRadius(),
                                         VosselTheme::controlSurface(), VosselTheme::controlBorder(), 1);
}

VosselFormTextFieldStyle::VosselFormTextFieldStyle(bool numeric, QWidget *parent)
    : VosselFieldBox(new VosselDigitTextField, parent), m_numeric(numeric)
{
    lineEdit()->setFont(numeric ? VosselFont::monospaced(12) : VosselFont::system(12.5));
}

} // namespace vossel
