#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace vossel {

struct CanvasCardRegion;

// The footer item under the pointer and its help text. Passes a change on only when the
// hovered item really changed, so moves inside one item cost nothing.
class CanvasFooterHelp
{
public:
    struct Item
    {
        QString text;
        QRectF frame;
        // Begins with the card's id in its 36-character form.
        QString key;
    };

    std::optional<QString> key;
    std::function<void(const std::optional<QString> &text, const std::optional<QUuid> &cardID)> onChange;

    void update(const std::optional<Item> &item);
    void clear() { update(std::nullopt); }

    // The help for a point (document coordinates) on one card: its controls first, then its
    // footer buttons, then a title the face cuts off.
    static std::optional<Item> help(const CanvasCardRegion &region, const std::function<QString()> &title,
                                    QPointF point);
    // Whether the card face cuts the title off at this card width.
    static bool isTitleCut(const QString &title, double cardWidth);
};

} // namespace vossel
