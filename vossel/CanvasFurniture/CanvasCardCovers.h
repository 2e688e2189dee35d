#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QRectF>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

// What the covers need of a layer of small card marks (stack sheets and badges, sort
// labels): the mark rectangles it drew, and the marks it hides.
struct CanvasCardMarks
{
    std::unordered_map<QUuid, QRectF> markFrames;
    std::int64_t markRevision = 0;
    // Marks under a card that stands earlier in the region table.
    std::set<QUuid> coveredIDs;
    // The card being moved and its live frame; the marks it passes over hide.
    std::optional<std::pair<QUuid, QRectF>> movingCover;
    std::set<QUuid> movingCoveredIDs;
    // The card held over a stack.
    std::optional<QUuid> heldID;
    std::optional<std::set<QUuid>> litIDs;
    bool hidden = false;
    std::int64_t redrawCount = 0;

    // Recomputes the marks the moving card hides (its own mark never is).
    void refreshMovingCovered();
};

// The document's side of the card marks: which marks lie under other cards (recomputed
// only when the region table or the marks changed), the marks a dragged card hides, the
// card held over a stack, and the clean-ups half a second after a card lands. The delayed
// clean-ups compare tokens, so a late one never clears a newer move or hold.
class CanvasCardCovers
{
public:
    static constexpr double landingDelay = 0.5;

    explicit CanvasCardCovers(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    CanvasCardMarks sheets;
    CanvasCardMarks badges;
    CanvasCardMarks labels;
    // Which labels carry no order number (date stamps): only those take part in label covers.
    std::set<QUuid> dateStampLabelIDs;
    bool hasLabels = false;
    bool hasStacks = false;

    // The deferred card shells: hidden during a card drag, and lit by the tag highlight.
    double deferredShellsAlpha = 1;
    std::optional<std::set<QUuid>> deferredShellsLitIDs;
    // Runs when the shells are shown again after a drag (they refresh for the visible rect).
    std::function<void()> onShowDeferredShells;
    // The stack badge frames changed for the climbers (empty while shells are hidden).
    std::function<void(const std::unordered_map<QUuid, QRectF> &)> pushStackBadgeFrames;
    // Runs the thought-thread update of a cover refresh.
    std::function<void()> onCoversRefreshed;
    // Something visible changed.
    std::function<void()> onChange;

    bool setTagLitIDs(const std::optional<std::set<QUuid>> &lit);
    const std::optional<std::set<QUuid>> &tagLitIDs() const { return m_tagLitIDs; }

    void stacksUpdated(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision);
    void sortLabelsUpdated(bool hasPresentation, const std::vector<CanvasCardRegion> &regions,
                           std::int64_t regionsRevision);
    void refreshCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision);

    void beginMovingCover(const CanvasCardRegion &region);
    void finishMovingCover();
    void clearMovingCover();

    void beginCardStackHold(const QUuid &id);
    void finishCardStackHold();
    void clearCardStackHold();

    void setHidesDeferredShellsForCardDrag(bool hides);
    bool hidesDeferredShellsForCardDrag() const { return m_hidesShells; }

    struct Cover
    {
        bool landing = false;
        QUuid token;
    };
    struct Hold
    {
        QUuid id;
        bool landing = false;
        QUuid token;
    };
    const std::optional<Cover> &movingCover() const { return m_movingCover; }
    const std::optional<Hold> &cardStackHold() const { return m_hold; }

private:
    void recomputeBadgeCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision);
    void recomputeLabelCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision);
    void changed();

    std::shared_ptr<CanvasClock> m_clock;
    std::optional<std::set<QUuid>> m_tagLitIDs;
    std::optional<Cover> m_movingCover;
    std::optional<Hold> m_hold;
    bool m_hidesShells = false;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_sortCoverKey;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_stackCoverKey;
    Cancellable m_coverCleanup;
    Cancellable m_holdCleanup;
};

} // namespace vossel
