#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "vossel/Canvas/CanvasLinkedMemos.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"
#include "vossel/CanvasInteractions/CanvasInteractionServices.h"
#include "vossel/CanvasInteractions/CanvasLinkedMemoTexts.h"
#include "vossel/CanvasView/CanvasNoteDragPhase.h"

#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

// What the moves of one drag found; every copy of the drag shares it.
struct CanvasCardDragProgress
{
    bool hasMoved = false;
    // Where the card follows the pointer now.
    std::optional<QPointF> currentOrigin;
    std::optional<QUuid> mergeCandidateID;
    std::optional<QUuid> mergeTargetID;
    std::optional<QUuid> tabCandidateID;
    std::optional<QUuid> tabTargetID;
    // The canvas of the other board under the pointer.
    std::optional<QUuid> foreignBoardCanvasID;
};

// One card drag: the card, where it started, the cards carried along (with their start
// frames) and the neighbours it snaps to, gathered once when it began.
struct CanvasCardDrag
{
    QUuid id;
    NoteCanvasPosition position;
    QSizeF size;
    std::map<QUuid, QRectF> carried;
    std::vector<QRectF> magnetCards;
    std::shared_ptr<CanvasCardDragProgress> progress = std::make_shared<CanvasCardDragProgress>();
};

struct CanvasCardDragSession
{
    std::optional<CanvasCardDrag> current;
    // The pressed card's selection, run on the next turn unless the drop runs it first.
    std::function<void()> pendingSelection;
};

// A memo about to leave its canvas together with its linked memos, waiting for the answer.
struct CanvasGroupSend
{
    CanvasLinkedMemoTexts::SendKind kind = CanvasLinkedMemoTexts::SendKind::archive;
    QUuid noteID;
    std::optional<QUuid> folderID; // archive: none is the default place
    QUuid canvasID;                // move: the destination
    QString canvasName;
    QRectF frame;
    CanvasLinkedMemos linked;
};

// The canvas screen's state for the card interactions (in-place editing, keys, drag,
// removal). Kept together so the canvas screen's own members stay its own.
struct CanvasCardInteractionState
{
    std::optional<CanvasEmbeddedContext> embeddedContext;
    std::set<QUuid> dietNoteIDs;
    // The diet day shown, and the day the meal actions were made for (start, end).
    std::optional<std::pair<Date, Date>> dietDayInterval;
    std::optional<std::pair<Date, Date>> dietMealDayInterval;
    CanvasCardDragSession dragSession;
    std::optional<CanvasGeometryResize> resize;
    bool archiveDropTargeted = false;
    int dropRenderTick = 0;
    bool finishingInlineEditing = false;
    std::optional<QUuid> inlineEscapeRequestID;
    std::optional<Date> inlineEscapeRevision;
    std::optional<QUuid> typedNoteID;
    std::optional<CanvasInlineEditorGeometry> inlineEditorGeometry;
    std::optional<QUuid> selectionRevealSuppressedID;
    // Cards selected before, oldest first, each once.
    std::vector<QUuid> selectionHistory;
    static constexpr std::size_t selectionHistoryLimit = 32;
};

} // namespace vossel
