#pragma once

#include "vossel/CardFaces/CanvasCardFaceAccessibility.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vossel {

// One element of a drawn card for assistive tools: a child of the widget that paints the
// cards, placed by mapping the card's local frame through `toWidget`.
class CanvasCardFaceAccessibleElement final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CanvasCardFaceAccessibleElement(QWidget *host, CanvasCardFaceAccessibilityButton button,
                                    std::function<QRectF(QRectF)> toWidget);

    bool isValid() const override { return !m_host.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_host ? m_host->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const CanvasCardFaceAccessibilityButton &button() const { return m_button; }

private:
    QPointer<QWidget> m_host;
    CanvasCardFaceAccessibilityButton m_button;
    std::function<QRectF(QRectF)> m_toWidget;
};

} // namespace vossel
