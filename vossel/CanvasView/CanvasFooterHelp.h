#pragma once

#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace vossel {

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
};

} // namespace vossel
