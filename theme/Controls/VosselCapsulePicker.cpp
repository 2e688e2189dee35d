#include "theme/Controls/VosselCapsulePicker.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Controls/VosselChoiceButton.h"
#include "theme/Skin/VosselTheme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace vossel {

double VosselCapsulePicker::spacing(Look look)
{
    switch (look) {
    case Look::capsules: return 6;
    case Look::segmented: return 2;
    case Look::tabs: return 14;
    }
    return 0;
}

VosselCapsulePicker::VosselCapsulePicker(Options options, QVariant selection, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selection(std::move(selection))
{
    ControlPainting::setIdentity(this, m_options.identifier, m_options.title);
    auto *row = new QHBoxLayout(this);
    const int pad = m_options.look == Look::segmented ? 2 : 0;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(spacing(m_options.look)));
    const double buttonHeight = m_options.look == Look::segmented ? m_options.height - 4 : m_options.height;
    for (const QVariant &option : m_options.options) {
        auto *button = VosselChoiceButton::make(this, option, m_options.look, m_options.fontSize, buttonHeight);
        row->addWidget(button, m_options.look == Look::capsules ? 1 : 0);
        m_buttons.push_back(button);
    }
    if (m_options.look != Look::capsules)
        row->addStretch(0);
    setFixedHeight(int(m_options.height));
    setFocusPolicy(Qt::TabFocus);
    refreshButtons();
}

void VosselCapsulePicker::setSelection(const QVariant &selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    refreshButtons();
}

void VosselCapsulePicker::refreshButtons()
{
    for (auto *button : m_buttons)
        button->setSelected(button->option() == m_selection);
    update();
}

std::optional<QVariant> VosselCapsulePicker::focusedOption() const
{
    for (auto *button : m_buttons)
        if (button->hasFocus())
            return button->option();
    return std::nullopt;
}

QString VosselCapsulePicker::accessibilityValue() const
{
    return m_options.label ? m_options.label(m_selection) : QString();
}

void VosselCapsulePicker::pick(const QVariant &option)
{
    if (!isEnabled())
        return;
    const bool changed = m_selection != option;
    m_selection = option;
    refreshButtons();
    if (changed)
        emit selectionChanged(m_selection);
}

void VosselCapsulePicker::move(int step)
{
    if (!isEnabled() || step == 0)
        return;
    const QVariant current = focusedOption().value_or(m_selection);
    const auto found = std::find(m_options.options.begin(), m_options.options.end(), current);
    if (found == m_options.options.end())
        return;
    const qsizetype index = found - m_options.options.begin();
    const qsizetype next = std::clamp<qsizetype>(index + (step < 0 ? -1 : 1), 0, qsizetype(m_buttons.size()) - 1);
    if (next == index)
        return;
    m_buttons[size_t(next)]->setFocus(Qt::TabFocusReason);
    pick(m_options.options[size_t(next)]);
}

void VosselCapsulePicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: move(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: move(+1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void VosselCapsulePicker::paintEvent(QPaintEvent *)
{
    if (m_options.look != Look::segmented)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(ControlPainting::enabledOpacity(this, disabledOpacity));
    painter.fillPath(ControlPainting::roundedRect(rect(), 6), ControlPainting::faded(VosselTheme::ink(), 0.07));
}

} // namespace vossel
