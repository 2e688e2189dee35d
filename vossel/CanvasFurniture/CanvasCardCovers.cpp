#include "vossel/CanvasFurniture/CanvasCardCovers.h"

namespace vossel {

void CanvasCardMarks::refreshMovingCovered()
{
    std::set<QUuid> covered;
    if (movingCover)
        for (const auto &[id, rect] : markFrames)
            if (id != movingCover->first && rect.intersects(movingCover->second))
                covered.insert(id);
    if (covered != movingCoveredIDs) {
        movingCoveredIDs = std::move(covered);
        ++redrawCount;
    }
}

CanvasCardCovers::CanvasCardCovers(std::shared_ptr<CanvasClock> clock) : m_clock(std::move(clock)) {}

void CanvasCardCovers::changed()
{
    if (onChange)
        onChange();
}

bool CanvasCardCovers::setTagLitIDs(const std::optional<std::set<QUuid>> &lit)
{
    if (lit == m_tagLitIDs)
        return false;
    m_tagLitIDs = lit;
    deferredShellsLitIDs = lit;
    if (hasStacks) {
        sheets.litIDs = lit;
        badges.litIDs = lit;
        ++sheets.redrawCount;
        ++badges.redrawCount;
    }
    changed();
    return true;
}

void CanvasCardCovers::recomputeBadgeCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision)
{
    const std::pair key{regionsRevision, badges.markRevision};
    if (m_stackCoverKey == key)
        return;
    m_stackCoverKey = key;
    auto covered = CanvasCardRegion::coveredIDs(badges.markFrames, regions);
    if (covered != badges.coveredIDs) {
        badges.coveredIDs = std::move(covered);
        ++badges.redrawCount;
        changed();
    }
}

void CanvasCardCovers::recomputeLabelCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision)
{
    const std::pair key{regionsRevision, labels.markRevision};
    if (m_sortCoverKey == key)
        return;
    m_sortCoverKey = key;
    std::unordered_map<QUuid, QRectF> stamps;
    for (const auto &[id, rect] : labels.markFrames)
        if (dateStampLabelIDs.count(id))
            stamps.emplace(id, rect);
    auto covered = CanvasCardRegion::coveredIDs(stamps, regions);
    if (covered != labels.coveredIDs) {
        labels.coveredIDs = std::move(covered);
        ++labels.redrawCount;
        changed();
    }
}

void CanvasCardCovers::stacksUpdated(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision)
{
    if (!hasStacks) {
        hasStacks = true;
        sheets.litIDs = m_tagLitIDs;
        badges.litIDs = m_tagLitIDs;
    }
    recomputeBadgeCovers(regions, regionsRevision);
    if (m_hold && m_hold->landing)
        clearCardStackHold();
    if (pushStackBadgeFrames)
        pushStackBadgeFrames(m_hidesShells ? std::unordered_map<QUuid, QRectF>{} : badges.markFrames);
}

void CanvasCardCovers::sortLabelsUpdated(bool hasPresentation, const std::vector<CanvasCardRegion> &regions,
                                         std::int64_t regionsRevision)
{
    if (m_movingCover && m_movingCover->landing)
        clearMovingCover();
    if (!hasPresentation && !hasLabels)
        return;
    hasLabels = true;
    recomputeLabelCovers(regions, regionsRevision);
    if (labels.hidden == hasPresentation) {
        labels.hidden = !hasPresentation;
        changed();
    }
}

void CanvasCardCovers::refreshCovers(const std::vector<CanvasCardRegion> &regions, std::int64_t regionsRevision)
{
    if (m_movingCover && m_movingCover->landing)
        clearMovingCover();
    if (hasLabels)
        recomputeLabelCovers(regions, regionsRevision);
    if (hasStacks)
        recomputeBadgeCovers(regions, regionsRevision);
    if (m_hold && m_hold->landing)
        clearCardStackHold();
    if (onCoversRefreshed)
        onCoversRefreshed();
}

void CanvasCardCovers::beginMovingCover(const CanvasCardRegion &region)
{
    m_coverCleanup.cancel();
    m_movingCover = Cover{false, QUuid::createUuid()};
    if (hasStacks) {
        badges.movingCover = std::pair{region.id, region.frame};
        badges.refreshMovingCovered();
    }
    if (hasLabels) {
        labels.movingCover = std::pair{region.id, region.frame};
        labels.refreshMovingCovered();
    }
    changed();
}

void CanvasCardCovers::finishMovingCover()
{
    if (!m_movingCover)
        return;
    m_movingCover->landing = true;
    const QUuid token = m_movingCover->token;
    m_coverCleanup = m_clock->schedule(landingDelay, [this, token] {
        if (m_movingCover && m_movingCover->token == token)
            clearMovingCover();
    });
}

void CanvasCardCovers::clearMovingCover()
{
    m_movingCover.reset();
    badges.movingCover.reset();
    badges.refreshMovingCovered();
    labels.movingCover.reset();
    labels.refreshMovingCovered();
    changed();
}

void CanvasCardCovers::beginCardStackHold(const QUuid &id)
{
    m_hold = Hold{id, false, QUuid::createUuid()};
    sheets.heldID = id;
    badges.heldID = id;
    changed();
}

void CanvasCardCovers::finishCardStackHold()
{
    if (!m_hold)
        return;
    m_hold->landing = true;
    const QUuid token = m_hold->token;
    m_holdCleanup = m_clock->schedule(landingDelay, [this, token] {
        if (m_hold && m_hold->token == token)
            clearCardStackHold();
    });
}

void CanvasCardCovers::clearCardStackHold()
{
    m_hold.reset();
    sheets.heldID.reset();
    badges.heldID.reset();
    changed();
}

void CanvasCardCovers::setHidesDeferredShellsForCardDrag(bool hides)
{
    if (hides == m_hidesShells)
        return;
    m_hidesShells = hides;
    deferredShellsAlpha = hides ? 0 : 1;
    if (pushStackBadgeFrames)
        pushStackBadgeFrames(hides ? std::unordered_map<QUuid, QRectF>{} : badges.markFrames);
    if (!hides && onShowDeferredShells)
        onShowDeferredShells();
    changed();
}

} // namespace vossel
