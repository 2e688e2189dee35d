#include "vossel/CardFaces/CanvasCardFaceAccessible.h"

#include <QAccessible>

namespace vossel {

CanvasCardFaceAccessibleElement::CanvasCardFaceAccessibleElement(QWidget *host, CanvasCardFaceAccessibilityButton button,
                                                                 std::function<QRectF(QRectF)> toWidget)
    : m_host(host), m_button(std::move(button)), m_toWidget(std::move(toWidget))
{
}

QAccessibleInterface *CanvasCardFaceAccessibleElement::parent() const
{
    return m_host ? QAccessible::queryAccessibleInterface(m_host) : nullptr;
}

QString CanvasCardFaceAccessibleElement::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return m_button.label;
    case QAccessible::Help: return m_button.help;
    case QAccessible::Description: return m_button.help;
    case QAccessible::UserText: return m_button.identifier; // Qt 6.4 has no identifier text
    default: return {};
    }
}

QRect CanvasCardFaceAccessibleElement::rect() const
{
    if (!m_host || !m_toWidget)
        return {};
    const QRect local = m_toWidget(m_button.localFrame).toAlignedRect();
    return QRect(m_host->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role CanvasCardFaceAccessibleElement::role() const
{
    return m_button.role == CanvasCardFaceAccessibilityButton::Role::button ? QAccessible::Button
                                                                            : QAccessible::StaticText;
}

void *CanvasCardFaceAccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList CanvasCardFaceAccessibleElement::actionNames() const
{
    return m_button.press ? QStringList{pressAction()} : QStringList{};
}

void CanvasCardFaceAccessibleElement::doAction(const QString &actionName)
{
    if (actionName == pressAction() && m_host)
        m_button.performPress();
}

} // namespace vossel
