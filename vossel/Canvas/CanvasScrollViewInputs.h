#pragma once

#include "vossel/Canvas/CanvasCardMenuValues.h"
#include "vossel/Canvas/CanvasFocusRequest.h"
#include "vossel/CanvasGeometry/CanvasViewport.h"
#include "vossel/CardFaces/CanvasCardFace.h"
#include "VosselCore/Ink/CanvasInk.h"
#include "vossel/CanvasGeometry/CanvasCardPresentation.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/CanvasView/CanvasNoteDragPhase.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QMenu;
class QWidget;

namespace vossel {

class CanvasCardMotionStore;
class CanvasViewportController;

// What the memo canvas hands to its native scroll view on each frame pass: plain values and
// callbacks; an empty callback means the action is not offered.
struct CanvasScrollViewInputs
{
    QSizeF documentSize;
    std::vector<QRectF> cardRects;
    std::vector<CanvasCardFace> cardFaces;
    std::int64_t regionRevision = 0;
    CanvasCardMotionStore *cardMotions = nullptr;
    std::function<void(const QUuid &)> onFaceSelect;
    std::optional<QUuid> selectedCardID;
    bool archiveDropVisible = false;
    bool scrollsUnderHeldCard = false;
    std::optional<QUuid> canvasID;
    std::optional<CanvasFocusRequest> focusRequest;
    // Where the view goes when it starts showing this canvas; applied once per generation.
    CanvasViewport initialViewport;
    int viewportGeneration = 0;
    std::function<void(const QRectF &visibleRect, double zoom)> onViewportActivity;
    std::function<void(const QUuid &)> onNoteTitleDoubleClick;
    std::function<void()> onBlankCanvasClick;
    std::function<void(QPointF)> onCreateNote;
    std::function<void(QPointF)> onCreateSecureCard;
    std::function<void()> onOpenSelectedNoteWindow;
    std::function<void()> onDeleteSelectedNote;
    std::function<bool()> onTypeToCreate;
    std::function<void(const QUuid &)> onDeleteNote;
    // Card drag: press (with Shift and the event number), then the drop at a new origin.
    std::function<void(const QUuid &, bool shift, int eventNumber)> cardPressed;
    std::function<void(const QUuid &, QPointF origin)> applyDropInPlace;

    // The canvas view's own inputs (bridge, pointer, keys, menus); see CanvasScrollViewCoordinator.
    CanvasViewportController *controller = nullptr;
    std::vector<CanvasCardRegion> cardRegions;
    bool hasRegionRevision = false; // false: regions are pushed on every refreshing update
    std::vector<QRectF> inputPassRects;
    bool freezesContent = false;
    std::optional<CanvasCardPresentation> contentPresentation;
    std::optional<QUuid> selectionRevealSuppressedID;
    std::optional<QUuid> selectionRevealSlidesID;
    bool allowsSelectionReveal = true;
    // The inbox reveals a selected card its own way, moving only when the card is cut off.
    bool selectionRevealsInInbox = false;
    bool inboxRevealOnlyIfCut = false;
    bool preservesInitialViewport = false;
    bool archiveDropTargeted = false;
    QString archiveDropCanvasName;
    std::function<void(bool)> onViewportInteractionChanged;
    std::function<void(const CanvasViewport &)> onDismantleViewport;
    std::function<void(const QUuid &)> onConsumeSelectionRevealSuppression;
    std::function<void(const QUuid &, QPointF, CanvasNoteDragPhase)> onNoteDrag;
    std::function<void(const QUuid &, double, CanvasNoteDragPhase)> onNoteResize;
    std::function<void(const QUuid &, double, CanvasNoteDragPhase)> onNoteHeightResize;
    std::function<void(QPointF)> onCreateShelf;
    // Starts the video-link entry at a point: the form to show in a popover, which it closes
    // with the function it is given (none: nothing to show).
    std::function<QWidget *(QPointF, std::function<void()> close)> onInsertYouTube;
    std::function<void(QPointF)> onInsertImage;
    std::function<void(QPointF)> onAttachPDF;
    std::function<void(NoteCanvasSortOrder)> onSortNotes;
    std::function<void()> onClearSort;
    std::optional<NoteCanvasSortOrder> sortOrder;
    bool automaticallySorts = false;
    std::function<void()> onToggleAutomaticSort;
    int bulkNoteCount = 0;
    std::vector<std::pair<QUuid, QString>> archiveFolders;
    std::function<void()> onOpenArchive;
    std::function<void(const QUuid &)> onArchiveAll;
    std::function<void()> onDeleteAll;
    std::function<void()> onActivateSelectedNote;
    std::function<void()> onEndInlineEditing;
    std::function<void()> onArchiveSelectedNote;
    std::function<bool(CanvasArrow)> onMoveSelection;
    std::function<void(bool next)> onStepCanvas;
    std::function<std::optional<QString>()> selectedNoteTextForCopy;
    std::function<std::optional<QString>(const QUuid &)> cardTitle;
    std::function<bool(const QUuid &, int offset)> onToggleChecklist;
    std::function<bool(const QUuid &source, const QUuid &target)> onLinkNotes;
    std::function<void(const QUuid &)> onFaceCalendarAction;
    std::function<void(const QUuid &, CanvasCardFooterAction)> onFooterAction;
    std::function<void(const QUuid &, bool settings)> onSecureCardKey;
    // The slot of the next new memo, marked on the board; none hides the marker.
    std::optional<QRectF> nextSlotMarker;
    bool slidesToNextSlot = false;
    // The card menu's actions, worked out when a menu opens rather than on every pass.
    std::function<CanvasCardContextMenuActions()> cardMenuActions;
    // The canvas's ink strokes and what keeps a change of them (false: not kept).
    // Read in the same pass, so the strokes are not copied on every frame; none: no ink.
    const std::vector<CanvasInkStroke> *inkStrokes = nullptr;
    std::function<bool(const CanvasInkStroke &)> onAddInk;
    std::function<bool()> onUndoInk;
    std::function<bool(const std::vector<CanvasInkStroke> &)> onReplaceInk;
    // Builds a card's context menu (none when it has none); the canvas shows it.
    std::function<QMenu *(const QUuid &, QWidget *parent)> buildCardMenu;
};

} // namespace vossel
