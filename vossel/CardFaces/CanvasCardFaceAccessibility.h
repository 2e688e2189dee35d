#pragma once

#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CardFaces/CanvasCardFace.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

// A card control as the canvas receives it from a card.
struct CanvasCardControlKey
{
    enum class Kind { footer, open, openWindow, secureKey, secureSettings, positionPin, deleteCard, media };
    Kind kind = Kind::open;
    std::optional<CanvasCardFooterAction> footer;
    friend bool operator==(const CanvasCardControlKey &, const CanvasCardControlKey &) = default;
};

// One synthetic element of a drawn card, in the card's own coordinates.
struct CanvasCardFaceAccessibilityButton
{
    enum class Role { button, staticText };
    QString label;
    QString identifier;
    QString help;
    QRectF localFrame;
    Role role = Role::button;
    std::function<void()> press;

    // Calls the action; false when the element has none.
    bool performPress() const
    {
        if (!press)
            return false;
        press();
        return true;
    }
};

namespace CanvasCardFaceAccessibility {
// The card's elements in order: title, open in window, body, connections, tags, meal
// estimate, ask AI, delete (absent ones skipped).
std::vector<CanvasCardFaceAccessibilityButton> makeButtons(const CanvasCardFace &face,
                                                           std::function<void(const QUuid &)> onSelect,
                                                           std::function<void(const QUuid &, CanvasCardControlKey)> onControl);
} // namespace CanvasCardFaceAccessibility

} // namespace vossel
