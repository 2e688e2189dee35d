#pragma once

#include "vossel/Canvas/CanvasCardMenuValues.h"
#include "vossel/Canvas/CanvasFocusRequest.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasViewport.h"
#include "vossel/CardFaces/CanvasCardFace.h"
#include "vossel/NoteEditor/NoteEditorFocus.h" // CanvasArrow

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class CanvasCardMotionStore;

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
    // The card commands of the keyboard and of a card's own controls.
    std::function<void()> onEndInlineEditing;
    std::function<void()> onArchiveSelectedNote;
    std::function<bool(CanvasArrow)> onMoveSelection;
    std::function<std::optional<QString>()> selectedNoteTextForCopy;
    std::function<bool(const QUuid &, int offset)> onToggleChecklist;
    std::function<bool(const QUuid &source, const QUuid &target)> onLinkNotes;
    std::function<std::optional<QString>(const QUuid &)> cardTitle;
    std::function<void(const QUuid &)> onFaceCalendarAction;
    std::function<void(const QUuid &, CanvasCardFooterAction)> onFooterAction;
    std::function<void(const QUuid &, bool settings)> onSecureCardKey;
    // The slot of the next new memo, marked on the board; none hides the marker.
    std::optional<QRectF> nextSlotMarker;
    bool slidesToNextSlot = false;
    // The card context menu, built when a menu opens rather than on every pass.
    std::function<CanvasCardContextMenuActions()> cardContextMenu;
};

} // namespace vossel
