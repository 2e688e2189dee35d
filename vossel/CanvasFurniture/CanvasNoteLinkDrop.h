#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"

#include <QMimeData>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vossel {

// Where a memo link dropped on the canvas goes: onto another card, or onto blank canvas as
// a new linked memo.
struct CanvasNoteLinkDropTarget
{
    struct NewCard
    {
        friend bool operator==(const NewCard &, const NewCard &) = default;
    };
    std::variant<QUuid, NewCard> value;

    static CanvasNoteLinkDropTarget card(const QUuid &id) { return {id}; }
    static CanvasNoteLinkDropTarget newCard() { return {NewCard{}}; }
    bool isNewCard() const { return std::holds_alternative<NewCard>(value); }
    std::optional<QUuid> cardID() const
    {
        if (const QUuid *id = std::get_if<QUuid>(&value))
            return *id;
        return std::nullopt;
    }
    friend bool operator==(const CanvasNoteLinkDropTarget &, const CanvasNoteLinkDropTarget &) = default;
};

// The invisible drop destination for a card's link handle: it resolves the target under the
// pointer while a link drag moves and links or creates on the drop. Never takes clicks.
class CanvasNoteLinkDrop
{
public:
    static inline const QString pasteboardType = QStringLiteral("com.wembi.canvas-note.link");
    static inline const QString identifier = QStringLiteral("canvas-note-link-drop-destination");

    // What the document supplies.
    std::function<const std::vector<CanvasCardRegion> &()> regions;
    std::function<QRectF()> bounds;
    std::function<bool(const QUuid &source, const QUuid &target)> onLinkNotes;
    std::function<bool(const QUuid &source, QPointF point)> onCreateLinkedNote;
    // Whether the model holds a memo of that id: a link from anything else is refused.
    std::function<bool(const QUuid &)> holdsMemo;

    // The memo id a drag carries (strict UUID text under the link type), or none.
    static std::optional<QUuid> source(const QMimeData *data);
    static QMimeData *makeMimeData(const QUuid &source);

    std::optional<CanvasNoteLinkDropTarget> dropTarget(const std::optional<QUuid> &source, QPointF point) const;

    // Entered, moved, prepared: resolves and stores the target; answers whether one exists.
    bool updateTarget(const QMimeData *data, QPointF point);
    // The drop: links or creates, answers the callback's result; the target is cleared.
    bool performLink(const QMimeData *data, QPointF point);
    // Concluded or exited.
    void clearTarget() { m_target.reset(); }

    const std::optional<CanvasNoteLinkDropTarget> &target() const { return m_target; }

private:
    std::optional<CanvasNoteLinkDropTarget> m_target;
};

} // namespace vossel
