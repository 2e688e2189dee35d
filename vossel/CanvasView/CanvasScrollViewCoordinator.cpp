#include "vossel/CanvasView/CanvasScrollViewCoordinator.h"

#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CanvasGeometry/CanvasViewportController.h"
#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"
#include "vossel/CanvasInk/CanvasInkSession.h"
#include "vossel/CanvasView/CanvasInkInput.h"
#include "vossel/CanvasView/CanvasViewGeometry.h"

#include <QPointer>
#include <algorithm>

namespace vossel {

namespace {

// Until the screen hands a region table in, each face's frame is its card's region.
std::vector<CanvasCardRegion> regionsOf(const CanvasScrollView &in)
{
    if (!in.cardRegions.empty() || in.cardFaces.empty())
        return in.cardRegions;
    std::vector<CanvasCardRegion> regions;
    regions.reserve(in.cardFaces.size());
    for (auto it = in.cardFaces.rbegin(); it != in.cardFaces.rend(); ++it) {
        CanvasCardRegion region;
        region.id = it->id;
        region.frame = it->frame;
        region.isResizable = true;
        regions.push_back(region);
    }
    return regions;
}

bool sameStrokes(const std::vector<CanvasInkStroke> &a, const std::vector<CanvasInkStroke> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].points.size() != b[i].points.size())
            return false;
    return true;
}

// The card commands the screen may hand in; each flows only when the screen offers it.
template <typename Inputs>
void pushCardCommands(CanvasNativeScrollView &view, const Inputs &in)
{
    if constexpr (requires { in.onEndInlineEditing; })
        view.onEndInlineEditing = in.onEndInlineEditing;
    if constexpr (requires { in.onArchiveSelectedNote; })
        view.onArchiveSelectedNote = in.onArchiveSelectedNote;
    if constexpr (requires { in.onMoveSelection; })
        view.onMoveSelection = in.onMoveSelection;
    if constexpr (requires { in.selectedNoteTextForCopy; })
        view.selectedNoteTextForCopy = in.selectedNoteTextForCopy;
    if constexpr (requires { in.cardTitle; })
        view.cardTitle = in.cardTitle;
}

} // namespace

void CanvasScrollViewCoordinator::update(CanvasNativeScrollView &view, const CanvasScrollView &in)
{
    ++view.boardUpdateCount;
    if (view.boardCanvasID != in.canvasID)
        view.boardCanvasID = in.canvasID;
    if (!CanvasBoardRegistry::shared().contains(&view))
        CanvasBoardRegistry::shared().add(&view, [board = QPointer<CanvasNativeScrollView>(&view)] {
            return board ? board->boardCanvasID : std::nullopt;
        });
    if (view.inputPassRects != in.inputPassRects)
        view.setInputPassRects(in.inputPassRects);
    view.setArchiveDrop(in.archiveDropVisible, in.archiveDropTargeted, in.archiveDropCanvasName);
    view.viewportActivity = in.onViewportActivity;
    view.viewportInteractionChanged = [changed = in.onViewportInteractionChanged, controller = in.controller](bool on) {
        if (changed)
            changed(on);
        if (!on && controller)
            controller->scheduleViewportPublication();
    };

    const bool canvasChanged = hasUpdated && canvasID != in.canvasID;
    const bool refresh = !in.freezesContent || !hasUpdated || canvasChanged;
    const bool firstOrCanvasChanged = !hasUpdated || canvasID != in.canvasID;
    const bool wasEditing = view.inlineEditingNoteID.has_value();
    view.followsBoardUpdates = refresh;
    if (refresh) {
        view.inlineEditingNoteID = in.contentPresentation ? in.contentPresentation->inlineEditingID : std::nullopt;
        view.followUpBarRect = in.contentPresentation && in.contentPresentation->followUpBar
                                   ? std::optional(in.contentPresentation->followUpBar->rect)
                                   : std::nullopt;
    }
    const bool presentationUnchanged = contentPresentation == in.contentPresentation;
    if (refresh && (canvasChanged || !hasUpdated || !in.contentPresentation || !presentationUnchanged)) {
        contentPresentation = in.contentPresentation;
        ++view.hostedContentUpdateCount;
    }
    view.setDocumentSize(in.documentSize);
    if (canvasChanged) {
        view.endLiveMove(QPointF(0, 0), true);
        if (view.ink)
            view.ink->setDrawingMode(false);
    }

    bool regionsPushed = false;
    if (refresh) {
        const void *owner = in.contentPresentation ? in.contentPresentation->owner : nullptr;
        const std::optional<std::int64_t> revision = in.hasRegionRevision ? std::optional(in.regionRevision)
                                                                          : std::nullopt;
        const bool due = !revision || !hasUpdated || canvasChanged || !regionRevision || regionRevision != revision
                         || owner != regionOwner;
        if (due) {
            view.cardRects = in.cardRects;
            view.setCardRegions(regionsOf(in));
            ++view.nativeRegionUpdateCount;
            regionRevision = revision;
            regionOwner = owner;
            regionsPushed = true;
        }
        view.selectedNoteID = in.selectedCardID;
        view.documentView().thoughtThreadSourceID = in.selectedCardID;
        view.documentView().updateCardFaces(in.cardFaces, in.cardMotions, {}, {}, in.onFaceSelect);
        if (regionsPushed || !presentationUnchanged)
            ++view.nativeControlUpdateCount;
        view.applyLiveMove();
        view.tipRegions = view.cardRegions();
        if (canvasChanged)
            view.documentView().invalidateVisibleContent();
    }

    // Ink, every update; strokes are shown again only when they changed.
    CanvasInkSession &ink = view.inkSession();
    static const std::vector<CanvasInkStroke> noStrokes;
    const auto &strokes = in.inkStrokes ? *in.inkStrokes : noStrokes;
    if (in.canvasID && (ink.canvasID != in.canvasID || !sameStrokes(ink.strokes, strokes)))
        ink.load(strokes, *in.canvasID);
    ink.onAdd = in.onAddInk;
    ink.onUndo = in.onUndoInk;
    ink.onReplace = in.onReplaceInk;

    // Callbacks, every update.
    view.onNoteDrag = in.onNoteDrag;
    view.scrollsUnderHeldCard = in.scrollsUnderHeldCard;
    view.onNoteResize = in.onNoteResize;
    view.onNoteHeightResize = in.onNoteHeightResize;
    view.onNoteTitleDoubleClick = in.onNoteTitleDoubleClick;
    view.cardPressed = in.cardPressed;
    view.onBlankCanvasClick = in.onBlankCanvasClick;
    view.onCreateNote = in.onCreateNote;
    view.onCreateSecureCard = in.onCreateSecureCard;
    view.onCreateShelf = in.onCreateShelf;
    view.onInsertYouTube = in.onInsertYouTube;
    view.onInsertImage = in.onInsertImage;
    view.onAttachPDF = in.onAttachPDF;
    view.onSortNotes = in.onSortNotes;
    view.onClearSort = in.onClearSort;
    view.sortOrder = in.sortOrder;
    view.automaticallySorts = in.automaticallySorts;
    view.onToggleAutomaticSort = in.onToggleAutomaticSort;
    view.bulkNoteCount = in.bulkNoteCount;
    view.archiveFolders = in.archiveFolders;
    view.onOpenArchive = in.onOpenArchive;
    view.onArchiveAll = in.onArchiveAll;
    view.onDeleteAll = in.onDeleteAll;
    view.onActivateSelectedNote = in.onActivateSelectedNote;
    view.onOpenSelectedNoteWindow = in.onOpenSelectedNoteWindow;
    view.onDeleteSelectedNote = in.onDeleteSelectedNote;
    view.onStepCanvas = in.onStepCanvas;
    view.onTypeToCreate = in.onTypeToCreate;
    view.cardContextMenu = in.buildCardMenu;
    pushCardCommands(view, in);
    // A screen that still takes only the final drop gets the drag reported as a live move.
    if (!view.onNoteDrag && in.applyDropInPlace) {
        view.onNoteDrag = [&view, drop = in.applyDropInPlace, motions = in.cardMotions](
                              const QUuid &id, QPointF origin, CanvasNoteDragPhase phase) {
            switch (phase) {
            case CanvasNoteDragPhase::began:
                break;
            case CanvasNoteDragPhase::changed:
                view.beginOrUpdateLiveMove(id, origin);
                if (motions)
                    motions->lift(id, origin);
                break;
            case CanvasNoteDragPhase::ended:
                view.endLiveMove(origin, false);
                if (motions)
                    motions->land(id);
                drop(id, origin);
                break;
            case CanvasNoteDragPhase::cancelled:
                view.endLiveMove(origin, true);
                if (motions)
                    motions->land(id);
                break;
            }
        };
    }

    std::vector<QUuid> ids;
    if (regionsPushed) {
        ids.reserve(view.cardRegions().size());
        for (const auto &region : view.cardRegions())
            ids.push_back(region.id);
    } else {
        ids = cardIDs;
    }
    const std::optional<QUuid> requestID = in.focusRequest ? std::optional(in.focusRequest->id) : std::nullopt;
    const bool focusUnchanged = focusRequestID == requestID;
    const bool selectionUnchanged = selectedCardID == in.selectedCardID;
    const bool idsChanged = regionsPushed && ids != cardIDs;
    const auto containsID = [](const std::vector<QUuid> &list, const QUuid &id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    const bool selectionAppeared = idsChanged && in.selectedCardID && !containsID(cardIDs, *in.selectedCardID)
                                   && containsID(ids, *in.selectedCardID);
    canvasID = in.canvasID;
    focusRequestID = requestID;
    selectedCardID = in.selectedCardID;
    cardIDs = std::move(ids);
    hasUpdated = true;
    onDismantleViewport = in.onDismantleViewport;

    if (controller != in.controller) {
        if (controller)
            controller->detach(&view);
        controller = in.controller;
        if (controller)
            controller->attach(&view);
    }
    decideViewport(view, in, focusUnchanged, selectionUnchanged, selectionAppeared, idsChanged, firstOrCanvasChanged);
    // An edit that began or ended changes what the pointer rests on.
    if (wasEditing != view.inlineEditingNoteID.has_value() || (regionsPushed && !view.isWritingActive()))
        view.scheduleCursorRefresh();
    if (controller)
        controller->scheduleViewportPublication();
}

void CanvasScrollViewCoordinator::decideViewport(CanvasNativeScrollView &view, const CanvasScrollView &in,
                                                 bool focusUnchanged, bool selectionUnchanged, bool selectionAppeared,
                                                 bool idsChanged, bool firstOrCanvasChanged)
{
    using Mode = CanvasViewportController::NavigationMode;
    if (!focusUnchanged) {
        if (!controller)
            return;
        const std::optional<QRectF> target = in.focusRequest ? focusTarget(*in.focusRequest, in) : std::nullopt;
        controller->navigate(target, in.focusRequest ? in.focusRequest->position : CanvasFocusPosition::topLeading);
        return;
    }
    if (!selectionUnchanged || selectionAppeared) {
        const bool suppressed = in.selectedCardID && in.selectedCardID == in.selectionRevealSuppressedID;
        std::optional<QRectF> rect;
        if (!suppressed && in.allowsSelectionReveal && !(firstOrCanvasChanged && in.preservesInitialViewport)
            && in.selectedCardID) {
            for (const auto &region : view.cardRegions())
                if (region.id == *in.selectedCardID) {
                    rect = region.frame;
                    break;
                }
        }
        if (controller && in.selectionRevealsInInbox) {
            controller->navigate(rect, Mode{Mode::Kind::inboxReveal, std::nullopt, in.inboxRevealOnlyIfCut});
        } else if (controller) {
            if (in.selectedCardID && in.selectedCardID == in.selectionRevealSlidesID)
                controller->navigate(rect, CanvasFocusPosition::slideIntoView);
            else
                controller->navigate(rect, Mode{Mode::Kind::reveal, std::nullopt, false});
        }
        if (suppressed && in.onConsumeSelectionRevealSuppression) {
            m_consumeSuppression = view.clock().schedule(
                0, [consume = in.onConsumeSelectionRevealSuppression, id = *in.selectedCardID] { consume(id); });
        }
        return;
    }
    if (idsChanged && (!in.selectedCardID || std::find(cardIDs.begin(), cardIDs.end(), *in.selectedCardID) == cardIDs.end())) {
        if (controller)
            controller->navigate(std::nullopt, Mode{Mode::Kind::reveal, std::nullopt, false});
    }
}

std::optional<QRectF> CanvasScrollViewCoordinator::focusTarget(const CanvasFocusRequest &request,
                                                              const CanvasScrollView &in)
{
    if (!request.noteID || request.noteID->isNull())
        return CanvasViewGeometry::firstCardFrame(in.cardRects);
    for (const auto &region : regionsOf(in))
        if (region.id == *request.noteID)
            return region.frame;
    return std::nullopt;
}

void CanvasScrollViewCoordinator::dismantle(CanvasNativeScrollView &view)
{
    if (onDismantleViewport)
        onDismantleViewport(CanvasViewport{view.documentVisibleRect().topLeft(), view.magnification()});
    onDismantleViewport = nullptr;
    if (controller)
        controller->detach(&view);
    controller = nullptr;
    view.clearNativeNoteDrag();
    if (view.ink)
        view.ink->setDrawingMode(false);
    view.viewportChanged = nullptr;
    view.viewportActivity = nullptr;
    view.viewportInteractionChanged = nullptr;
    view.onNoteDrag = nullptr;
    view.onNoteResize = nullptr;
    view.onNoteHeightResize = nullptr;
    view.onNoteTitleDoubleClick = nullptr;
    view.onEndInlineEditing = nullptr;
    view.onBlankCanvasClick = nullptr;
    view.onCreateNote = nullptr;
    view.onCreateSecureCard = nullptr;
    view.onAttachPDF = nullptr;
    view.onSortNotes = nullptr;
    view.onClearSort = nullptr;
    view.sortOrder.reset();
    view.onToggleAutomaticSort = nullptr;
    view.onOpenArchive = nullptr;
    view.onArchiveAll = nullptr;
    view.onDeleteAll = nullptr;
    view.onActivateSelectedNote = nullptr;
    view.onOpenSelectedNoteWindow = nullptr;
    view.onDeleteSelectedNote = nullptr;
    view.onArchiveSelectedNote = nullptr;
    view.onMoveSelection = nullptr;
    view.onStepCanvas = nullptr;
    view.selectedNoteTextForCopy = nullptr;
    view.onTypeToCreate = nullptr;
}

} // namespace vossel
