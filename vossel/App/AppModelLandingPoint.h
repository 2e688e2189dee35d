#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "vossel/App/AppModelFeature.h"

#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <optional>
#include <set>

namespace vossel {

// Where memos arriving on a canvas from elsewhere land: beside the memo the user works
// with there, so the arrival is in view next to related work. Canvases that are not laid
// out freely (the inbox, day canvases, goal canvases) and canvases without a usable anchor
// give no point; callers then use their own placement. Nothing is written (the canvas
// state is read in when not yet loaded).
class AppModelLandingPoint : public virtual AppModelFeature
{
public:
    static constexpr double landingSearchWidth = 1200;
    static constexpr double landingSearchHeight = 800;
    static constexpr double landingSearchRadius = 2400;
    static constexpr double landingAlignDistance = 200;

    // The top-left corner for a card of `size` among the memos of `canvasID`, the memos in
    // `placing` (the arrivals) neither anchoring nor obstructing; none when no point applies.
    std::optional<NoteCanvasPosition> landingPoint(const QUuid &canvasID, const std::set<QUuid> &placing,
                                                   QSizeF size);
    // The memo the arrivals go beside: the selected card when the canvas is the one on
    // screen, else the card the canvas remembers, else its first memo.
    std::optional<QUuid> anchorNoteID(const QUuid &canvasID);
    // A memo's card at `position`, sized by the card estimate; a video by known video or
    // file only, never by a link in its body.
    QRectF cardFrame(const Note &note, const NoteCanvasPosition &position) const;
    // The card frame of a memo that takes space on the canvas, else none.
    std::optional<QRectF> obstacleFrame(const Note &note, const QUuid &canvasID, const std::set<QUuid> &placing) const;

protected:
    AppModelLandingPoint() = default;
    ~AppModelLandingPoint() = default;
};

} // namespace vossel
