#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"
#include "vossel/CanvasInteractions/CanvasDragRules.h"

#include "theme/Skin/NoteColorTheme.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vossel {

namespace {

// A snap within 10 screen points, guides reaching 14 screen points along the edge.
constexpr double snapTolerance = 10;
constexpr double guideLength = 14;

} // namespace

// --- pressing and selection ---

void NoteCanvasView::selectPressedCard(const QUuid &id)
{
    flushPendingSelection();
    const auto note = m_model.note(id);
    const bool shift = interactions.shiftHeld ? interactions.shiftHeld()
                                              : QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    const bool groups = !cardState.embeddedContext || cardState.embeddedContext->isInbox
        || cardState.embeddedContext->isSchedule;
    if (note && note->aiOrigin) {
        selectNote(id, true);
        return;
    }
    if (shift && groups) {
        // The press itself has already run the Shift-click on this card; never toggle twice.
        if (!cardMotions.lastGroupToggle || cardMotions.lastGroupToggle->id != id)
            selectCard(id, true, true, -1);
        return;
    }
    if (selectedID() == id) {
        selectNote(id, true);
        return;
    }
    // Selecting waits a turn, so a press that starts a drag does not first re-render.
    QPointer<NoteCanvasView> self(this);
    cardState.dragSession.pendingSelection = [self, id] {
        if (self)
            self->selectNote(id, true);
    };
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->flushPendingSelection();
    });
}

void NoteCanvasView::flushPendingSelection()
{
    if (auto pending = std::exchange(cardState.dragSession.pendingSelection, nullptr))
        pending();
}

// --- the drag ---

void NoteCanvasView::handleCardDrag(const QUuid &id, CanvasNoteDragPhase phase, QPointF origin, QSizeF canvasSize)
{
    // A locked card is never dragged: pressing it only selects it.
    if (m_model.lockedCardIDs().contains(id)) {
        if (phase == CanvasNoteDragPhase::began)
            selectNote(id, true);
        return;
    }
    switch (phase) {
    case CanvasNoteDragPhase::began:
        beginCardDrag(id, origin, canvasSize);
        break;
    case CanvasNoteDragPhase::changed:
        moveCardDrag(id, origin, canvasSize);
        break;
    case CanvasNoteDragPhase::ended:
        flushPendingSelection();
        endCardDrag(id, origin, canvasSize);
        break;
    case CanvasNoteDragPhase::cancelled:
        cancelCardDrag(id);
        break;
    }
}

void NoteCanvasView::beginCardDrag(const QUuid &id, QPointF origin, QSizeF canvasSize)
{
    const auto note = m_model.note(id);
    if (!note || !isLiveOnThisCanvas(*note)) {
        cardState.dragSession.current.reset();
        return;
    }
    const QSizeF size = cardFrame(*note).size();
    const QPointF start = clampedCardOrigin(origin, size, canvasSize);
    if (std::exchange(cardState.archiveDropTargeted, false) && interactions.hideArchivePreview)
        interactions.hideArchivePreview();
    selectPressedCard(id);

    CanvasCardDrag drag;
    drag.id = id;
    drag.position = NoteCanvasPosition{start.x(), start.y()};
    drag.size = size;
    if (const auto group = selectionGroup(id)) {
        for (const QUuid &member : *group) {
            if (member == id || m_model.lockedCardIDs().contains(member))
                continue;
            const auto other = m_model.note(member);
            if (!other || !isLiveOnThisCanvas(*other) || !other->canvasPosition)
                continue;
            drag.carried[member] =
                QRectF(QPointF(other->canvasPosition->x, other->canvasPosition->y), cardFrame(*other).size());
        }
    }
    // The neighbours are gathered once, so a move never walks the canvas.
    if (interactions.cardRegions) {
        for (const auto &[regionID, frame] : interactions.cardRegions())
            if (regionID != id && !drag.carried.contains(regionID))
                drag.magnetCards.push_back(frame);
    } else {
        for (const Note &shown : notesShown())
            if (shown.id != id && !drag.carried.contains(shown.id))
                drag.magnetCards.push_back(cardFrame(shown));
    }
    cardState.dragSession.current = drag;
    cardMotions.lift(id, start);
    for (const auto &[member, frame] : drag.carried)
        cardMotions.lift(member, frame.topLeft());
}

void NoteCanvasView::moveCardDrag(const QUuid &id, QPointF origin, QSizeF canvasSize)
{
    if (!m_model.store || !cardState.dragSession.current || cardState.dragSession.current->id != id)
        return;
    const CanvasCardDrag drag = *cardState.dragSession.current;
    drag.progress->hasMoved = true;
    const bool tab = updateTabTarget(drag);
    const bool archive = updateArchiveTarget(id);
    bool held = archive;
    if (drag.carried.empty())
        held = updateMergeTarget(drag, tab || archive) || archive;
    // A held card stops following the pointer and shows where it would go.
    cardMotions.motion(id)->isArchivePreview.setIfChanged(held);
    for (const auto &entry : drag.carried)
        cardMotions.motion(entry.first)->isArchivePreview.setIfChanged(held);
    if (held)
        return;
    const QPointF next = snappedDragOrigin(origin, drag.size, canvasSize, false);
    drag.progress->currentOrigin = next;
    cardMotions.motion(id)->position = std::optional(next);
    if (interactions.moveLiftedCard)
        interactions.moveLiftedCard(id, next);
    if (!drag.carried.empty()) {
        const QPointF offset = next - QPointF(drag.position.x, drag.position.y);
        std::map<QUuid, QPointF> origins;
        for (const auto &[member, frame] : drag.carried) {
            const QPointF moved = carriedOrigin(frame, offset, canvasSize);
            cardMotions.motion(member)->position = std::optional(moved);
            origins[member] = moved;
        }
        if (interactions.moveCarriedCards)
            interactions.moveCarriedCards(origins);
    }
}

QPointF NoteCanvasView::snappedDragOrigin(QPointF origin, QSizeF size, QSizeF canvasSize, bool final)
{
    const QPointF clamped = clampedCardOrigin(origin, size, canvasSize);
    const double z = std::max(std::isfinite(zoom) ? zoom : 1.0, 0.01);
    const auto &drag = cardState.dragSession.current;
    const bool schedule = cardState.embeddedContext && cardState.embeddedContext->isSchedule;
    if (!drag || !drag->progress->hasMoved || schedule) {
        if (interactions.showMagnetGuides)
            interactions.showMagnetGuides({}, false, z);
        return clamped;
    }
    const auto snap =
        CanvasCardMagnet::snap(QRectF(clamped, size), drag->magnetCards, snapTolerance / z, guideLength / z);
    const QPointF snapped(snap.x ? snap.x->value : clamped.x(), snap.y ? snap.y->value : clamped.y());
    if (interactions.showMagnetGuides) {
        std::vector<CanvasCardMagnet::Guide> guides;
        if (snap.x)
            guides.push_back(snap.x->guide);
        if (snap.y)
            guides.push_back(snap.y->guide);
        interactions.showMagnetGuides(guides, final, z);
    }
    return snapped == clamped ? clamped : clampedCardOrigin(snapped, size, canvasSize);
}

QPointF NoteCanvasView::carriedOrigin(const QRectF &start, QPointF offset, QSizeF canvasSize) const
{
    return clampedCardOrigin(start.topLeft() + offset, start.size(), canvasSize);
}

// --- targets ---

bool NoteCanvasView::isPointerOverArchiveArea() const
{
    // Only the library's own canvas has the archive square.
    if (!m_model.store || cardState.dietDayInterval || cardState.embeddedContext || !interactions.viewBounds
        || !interactions.dragPointerInView)
        return false;
    const auto pointer = interactions.dragPointerInView();
    return pointer && CanvasDragRules::archiveArea(interactions.viewBounds()).contains(*pointer);
}

bool NoteCanvasView::updateArchiveTarget(const QUuid &id)
{
    const bool over = isPointerOverArchiveArea();
    if (over != cardState.archiveDropTargeted) {
        cardState.archiveDropTargeted = over;
        const auto note = over ? m_model.note(id) : std::nullopt;
        if (note && interactions.showArchivePreview)
            interactions.showArchivePreview(note->displayTitle(), fill(note->color));
        else if (!note && interactions.hideArchivePreview)
            interactions.hideArchivePreview();
    }
    if (cardState.archiveDropTargeted && interactions.moveArchivePreview && interactions.dragPointerInView)
        if (const auto pointer = interactions.dragPointerInView())
            interactions.moveArchivePreview(*pointer);
    return over;
}

std::optional<QUuid> NoteCanvasView::tabTarget(const QUuid &canvasID) const
{
    return CanvasDragRules::tabTarget(canvasID, effectiveCanvasID(), m_model.canvases());
}

bool NoteCanvasView::updateTabTarget(const CanvasCardDrag &drag)
{
    const auto &context = cardState.embeddedContext;
    if ((context && !context->isInbox && !context->isSchedule) || !interactions.tabUnderPointer)
        return false;
    const std::optional<QUuid> candidate = interactions.tabUnderPointer();
    CanvasCardDragProgress &progress = *drag.progress;
    if (candidate != progress.tabCandidateID) {
        progress.tabCandidateID = candidate;
        progress.tabTargetID = candidate ? tabTarget(*candidate) : std::nullopt;
        if (interactions.highlightTab)
            interactions.highlightTab(progress.tabTargetID);
    }
    return progress.tabTargetID.has_value();
}

bool NoteCanvasView::canMerge(const QUuid &dragged, const QUuid &target) const
{
    const auto targetNote = m_model.note(target);
    const bool shown = targetNote && isLiveOnThisCanvas(*targetNote);
    return CanvasDragRules::canMerge(m_model.note(dragged), shown ? targetNote : std::nullopt,
                                     m_model.knownVideo(dragged).has_value(), m_model.knownVideo(target).has_value());
}

bool NoteCanvasView::updateMergeTarget(const CanvasCardDrag &drag, bool suppressingCandidate)
{
    // Diet canvases take no merges.
    if (!m_model.store || cardState.dietDayInterval)
        return false;
    const auto pointer = interactions.dragPointerInDocument ? interactions.dragPointerInDocument() : std::nullopt;
    std::optional<QUuid> candidate;
    if (!suppressingCandidate && pointer) {
        if (interactions.cardAt) {
            candidate = interactions.cardAt(*pointer, drag.id);
        } else {
            for (const Note &shown : notesShown())
                if (shown.id != drag.id && cardFrame(shown).contains(*pointer)) {
                    candidate = shown.id;
                    break;
                }
        }
    }
    CanvasCardDragProgress &progress = *drag.progress;
    if (candidate != progress.mergeCandidateID) {
        progress.mergeCandidateID = candidate;
        progress.mergeTargetID = candidate && canMerge(drag.id, *candidate) ? candidate : std::nullopt;
        const auto target = progress.mergeTargetID ? m_model.note(*progress.mergeTargetID) : std::nullopt;
        if (target && interactions.showMergeTarget)
            interactions.showMergeTarget(target->id, target->displayTitle(), fill(target->color));
        else if (!target && interactions.hideMergeTarget)
            interactions.hideMergeTarget();
    }
    if (progress.mergeTargetID && pointer && interactions.moveMergePreview)
        interactions.moveMergePreview(*pointer);
    return progress.mergeTargetID.has_value();
}

// --- ending ---

void NoteCanvasView::cancelCardDrag(const QUuid &id)
{
    flushPendingSelection();
    const auto drag = std::exchange(cardState.dragSession.current, std::nullopt);
    std::vector<QUuid> carried;
    if (drag)
        for (const auto &entry : drag->carried)
            carried.push_back(entry.first);
    settleCardDrag(id, drag && drag->id == id, false, carried);
    if (drag && drag->progress->hasMoved) {
        ++cardState.dropRenderTick;
        invalidate();
    }
}

void NoteCanvasView::settleCardDrag(const QUuid &id, bool wasCurrent, bool archived,
                                    const std::vector<QUuid> &carried)
{
    if (interactions.hideMergeTarget)
        interactions.hideMergeTarget();
    if (interactions.fadeOutMagnetGuides)
        interactions.fadeOutMagnetGuides();
    if (interactions.highlightTab)
        interactions.highlightTab(std::nullopt);
    cardState.archiveDropTargeted = false;
    if (!archived && interactions.hideArchivePreview)
        interactions.hideArchivePreview();
    cardMotions.land(id);
    for (const QUuid &member : carried)
        if (cardMotions.hasMotion(member))
            cardMotions.land(member);
    std::map<QUuid, QPointF> stored;
    for (const QUuid &member : carried)
        if (const auto note = m_model.note(member); note && note->canvasPosition)
            stored[member] = QPointF(note->canvasPosition->x, note->canvasPosition->y);
    if (interactions.moveCarriedCards && !stored.empty())
        interactions.moveCarriedCards(stored);
    if (interactions.endLiftedCard) {
        const auto note = m_model.note(id);
        interactions.endLiftedCard(note && note->canvasPosition && !note->archivedAt
                                       ? std::optional(QPointF(note->canvasPosition->x, note->canvasPosition->y))
                                       : std::nullopt);
    }
    Q_UNUSED(wasCurrent);
}

void NoteCanvasView::clearFreeLayoutSnapshot()
{
    // A card placed by hand ends what the arrangement could restore; sorted canvases keep it.
    const QUuid canvas = effectiveCanvasID();
    if (!sortEntries.contains(canvas))
        freeLayoutSnapshots.erase(canvas);
}

void NoteCanvasView::endCardDrag(const QUuid &id, QPointF origin, QSizeF canvasSize)
{
    const std::optional<CanvasCardDrag> drag = cardState.dragSession.current;
    const bool isCurrent = drag && drag->id == id;
    const bool moved = drag && drag->progress->hasMoved;
    const bool shift = interactions.shiftHeld ? interactions.shiftHeld()
                                              : QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    std::vector<QUuid> carriedIDs;
    if (drag)
        for (const auto &entry : drag->carried)
            carriedIDs.push_back(entry.first);
    bool keepArchivePreview = false;
    auto finish = [&] {
        cardState.dragSession.current.reset();
        settleCardDrag(id, isCurrent, keepArchivePreview, carriedIDs);
        if (moved)
            ++cardState.dropRenderTick;
        invalidate();
    };
    const auto note = m_model.note(id);
    if (!note || !isLiveOnThisCanvas(*note) || !m_model.store) {
        finish();
        return;
    }
    const QSizeF size = cardFrame(*note).size();
    const QPointF final = snappedDragOrigin(origin, size, canvasSize, true);

    if (drag && !drag->carried.empty()) {
        std::vector<QUuid> order;
        for (const Note &shown : notesShown())
            if (drag->carried.contains(shown.id))
                order.push_back(shown.id);
        if (moved) {
            if (drag->progress->tabTargetID) {
                sendGroupThroughTab(*note, order, *drag->progress->tabTargetID, size);
            } else if (isPointerOverArchiveArea()) {
                std::vector<QUuid> ids{id};
                ids.insert(ids.end(), order.begin(), order.end());
                if (archiveDroppedGroup(ids)) {
                    if (interactions.finishArchivePreview)
                        interactions.finishArchivePreview();
                    keepArchivePreview = true;
                }
            } else {
                const QPointF offset = final - QPointF(drag->position.x, drag->position.y);
                std::map<QUuid, NoteCanvasPosition> positions{{id, {final.x(), final.y()}}};
                for (const auto &[member, frame] : drag->carried) {
                    const QPointF p = carriedOrigin(frame, offset, canvasSize);
                    positions[member] = {p.x(), p.y()};
                }
                clearFreeLayoutSnapshot();
                m_model.moveNotes(positions);
            }
        } else if (!shift) {
            cardMotions.setGroup({});
        }
        finish();
        return;
    }

    if (moved && drag->progress->tabTargetID) {
        sendCardThroughTab(*note, *drag->progress->tabTargetID, size);
    } else if (moved && isPointerOverArchiveArea()) {
        keepArchivePreview = archiveDroppedCard(*note, final, size);
    } else if (moved && drag->progress->mergeTargetID) {
        const QUuid target = *drag->progress->mergeTargetID;
        // A card dropped on a card merges into it, as one step the user can undo.
        if (interactions.mergeNotes && interactions.mergeNotes(id, target)) {
            if (interactions.finishMerge)
                interactions.finishMerge();
            selectNote(target, true);
        }
    } else {
        if (!moved && !shift && !cardMotions.group().empty())
            cardMotions.setGroup({});
        if (moved)
            clearFreeLayoutSnapshot();
        m_model.moveNote(id, {final.x(), final.y()});
    }
    finish();
}

// --- sending a dropped card away ---

void NoteCanvasView::moveThroughTab(const Note &note, const std::vector<QUuid> &along, const QUuid &toCanvasID,
                                    const QRectF &tabFrame)
{
    const auto current = m_model.note(note.id);
    if (!current || current->archivedAt || current->canvasID == toCanvasID)
        return;
    if (hasWindow(note.id) && !closeWindowOf(note.id))
        return;
    const bool moved = along.empty()
        ? m_model.moveNotesToCanvas(note.id, toCanvasID, false, std::nullopt, true, std::nullopt)
        : interactions.moveNoteGroup && !interactions.moveNoteGroup(note.id, along, toCanvasID).empty();
    if (!moved)
        return;
    if (interactions.playSound)
        interactions.playSound(NoteDisappearKind::poof);
    puff(tabFrame, *current);
}

void NoteCanvasView::sendGroupThroughTab(const Note &note, const std::vector<QUuid> &along, const QUuid &toCanvasID,
                                         QSizeF cardSize)
{
    cardMotions.setGroup({});
    const Note memo = m_model.note(note.id).value_or(note);
    const QPointF origin = memo.canvasPosition ? QPointF(memo.canvasPosition->x, memo.canvasPosition->y) : QPointF();
    if (const auto tab = interactions.tabScreenFrame ? interactions.tabScreenFrame(toCanvasID) : std::nullopt)
        moveThroughTab(memo, along, toCanvasID, *tab);
    else
        sendNote(memo.id, toCanvasID, along, QRectF(origin, cardSize));
}

void NoteCanvasView::sendCardThroughTab(const Note &note, const QUuid &toCanvasID, QSizeF cardSize)
{
    const Note memo = m_model.note(note.id).value_or(note);
    const QPointF origin = memo.canvasPosition ? QPointF(memo.canvasPosition->x, memo.canvasPosition->y) : QPointF();
    const QRectF frame(origin, cardSize);
    CanvasLinkedMemos linked{m_model.linkedNotes(memo.id), m_model.connectedNotes(memo.id)};
    if (!linked.group.empty()) {
        CanvasGroupSend send;
        send.kind = CanvasLinkedMemoTexts::SendKind::move;
        send.noteID = memo.id;
        send.canvasID = toCanvasID;
        for (const MemoCanvas &canvas : m_model.canvases())
            if (canvas.id == toCanvasID) {
                send.canvasName = canvas.name;
                break;
            }
        send.frame = frame;
        send.linked = std::move(linked);
        presentGroupSend(send);
        return;
    }
    if (const auto tab = interactions.tabScreenFrame ? interactions.tabScreenFrame(toCanvasID) : std::nullopt)
        moveThroughTab(memo, {}, toCanvasID, *tab);
    else
        sendNote(memo.id, toCanvasID, {}, frame);
}

bool NoteCanvasView::archiveDroppedGroup(const std::vector<QUuid> &ids)
{
    const auto folder =
        interactions.archiveFolderForCanvas ? interactions.archiveFolderForCanvas(effectiveCanvasID()) : std::nullopt;
    if (!folder)
        return false;
    cardMotions.setGroup({});
    bool any = false;
    for (const QUuid &id : ids) {
        const auto note = m_model.note(id);
        if (!note || note->archivedAt)
            continue;
        if (hasWindow(id)) {
            if (interactions.discardMarkedTextInWindow)
                interactions.discardMarkedTextInWindow(id);
            if (m_model.saveNote(id) && archiveWithScope(id, folder, 2) && closeWindowOf(id))
                any = true;
        } else if (m_model.saveNote(id) && archiveWithScope(id, folder, 0)) {
            any = true;
        }
    }
    if (any && interactions.playSound)
        interactions.playSound(NoteDisappearKind::poof);
    if (ids.size() > 1 && interactions.dismissArchiveNotice)
        interactions.dismissArchiveNotice();
    return any;
}

bool NoteCanvasView::archiveDroppedCard(const Note &note, QPointF origin, QSizeF cardSize)
{
    const auto folder =
        interactions.archiveFolderForCanvas ? interactions.archiveFolderForCanvas(effectiveCanvasID()) : std::nullopt;
    if (!folder)
        return false;
    const Note memo = m_model.note(note.id).value_or(note);
    const QPointF at = memo.canvasPosition ? QPointF(memo.canvasPosition->x, memo.canvasPosition->y) : origin;
    const QRectF frame(at, cardSize);
    CanvasLinkedMemos linked{m_model.linkedNotes(memo.id), m_model.connectedNotes(memo.id)};
    if (!linked.group.empty()) {
        CanvasGroupSend send;
        send.kind = CanvasLinkedMemoTexts::SendKind::archive;
        send.noteID = memo.id;
        send.folderID = folder;
        send.frame = frame;
        send.linked = std::move(linked);
        presentGroupSend(send);
        return false;
    }
    archiveWithPuff(memo.id, folder, 0, frame);
    const auto after = m_model.note(memo.id);
    const bool archived = !after || after->archivedAt;
    if (archived && interactions.finishArchivePreview)
        interactions.finishArchivePreview();
    return archived;
}

} // namespace vossel
