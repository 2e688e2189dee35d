#pragma once

#include "VosselCore/Note/NoteCanvasPosition.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <functional>
#include <map>
#include <optional>

namespace vossel {

// A card's place and size on its canvas: moves one at a time or many in one batch,
// widths and heights within their bounds, and the quiet end of a drag.
class AppModelPositions : public virtual AppModelFeature
{
public:
    // Default card widths: of a video card, of every other card.
    static constexpr double videoCardWidth = 360;
    static constexpr double cardWidth = 240;

    void moveNote(const QUuid &id, const NoteCanvasPosition &position);
    void moveNotes(const std::map<QUuid, NoteCanvasPosition> &positions);
    void setCanvasWidth(double width, const QUuid &noteID);
    void setCanvasHeight(const std::optional<double> &height, const QUuid &noteID);
    // True when the card already stood there, or moved and saved without publishing.
    bool commitCardDrag(const QUuid &id, const NoteCanvasPosition &position);

protected:
    AppModelPositions();
    ~AppModelPositions();

private:
    // Writes one field of an ordinary memo, marks it dirty and saves it unless typing
    // carries the change.
    void storePlacement(const QUuid &id, const std::function<void(Note &)> &write);
};

} // namespace vossel
