#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/Published.h"
#include "vossel/Canvas/CanvasScrollViewInputs.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/CardFaces/CanvasCardFace.h"
// Card interactions (NoteCanvasView+InlineEditing, +Keys, +Removal).
#include "vossel/CanvasInteractions/CanvasArrowSteps.h"
#include "vossel/CanvasInteractions/CanvasCardInteractionState.h"
#include "vossel/CanvasInteractions/CanvasInlineEditorSizing.h"

#include <QObject>
#include <QRectF>
#include <unordered_map>
#include <variant>

namespace vossel {

class AppModel;
class CanvasSelectionState;
class CanvasViewportSessions;

// The memo canvas controller: derives what the canvas shows from the model on each frame
// pass and turns gestures on cards into model calls. No widget: the native scroll view
// draws what `inputs()` answers and calls back through it.
class NoteCanvasView : public QObject
{
    Q_OBJECT
public:
    // A deletion waiting for the user's answer.
    struct PendingDeletion
    {
        struct NoteCase
        {
            Note note;
            QRectF rect;
            bool isBook = false;
        };
        struct AllCase
        {
            QUuid canvasID;
            QString canvasName;
            std::vector<QUuid> noteIDs;
            int bookCount = 0;
        };
        std::variant<NoteCase, AllCase> value;
        QString title() const;
        QString message() const;
    };

    // Cards this far outside the visible rectangle keep their faces.
    static constexpr double mountMargin = 600;

    // Where everything stood before a free canvas was first arranged.
    struct FreeLayoutSnapshot
    {
        NoteCanvasSortOrder order = NoteCanvasSortOrder::creation;
        std::map<QUuid, NoteCanvasPosition> notes;
        std::optional<CanvasViewport> viewport;
    };

    explicit NoteCanvasView(AppModel &model, QObject *parent = nullptr);
    ~NoteCanvasView() override;

    // Set for a canvas other than the model's selected one.
    std::optional<QUuid> canvasID;
    QUuid effectiveCanvasID() const;

    // --- state holders ---
    CanvasCardMotionStore cardMotions;
    CanvasCardFaceCache faceCache;
    std::optional<PendingDeletion> deletionCandidate;
    std::optional<QUuid> inlineEditingID;
    std::optional<CanvasFocusRequest> focusRequest;
    std::optional<QRectF> arrowSlot;
    double zoom = 1.0;
    QRectF visibleRect;
    // Inline editing is the editor's; until it exists a request is only recorded here.
    std::optional<QUuid> inlineEditRequestID;
    std::function<void(const QUuid &)> openNoteWindow;
    // Saved zoom and origin per canvas; none keeps no memory across switches.
    CanvasViewportSessions *viewportSessions = nullptr;
    // Where a canvas opens: its saved viewport, else the top left at zoom 1.
    CanvasViewport viewportFor(const QUuid &canvasID) const;
    std::function<void(const PendingDeletion &)> confirmDeletion;

    // The frame pass: the inputs of the native view, rebuilt at most once per event-loop turn.
    const CanvasScrollViewInputs &inputs();
    std::int64_t framePassCount() const { return m_framePasses; }
    // One frame pass, whatever changed (benchmarks time it).
    CanvasScrollViewInputs framePass();
    QSizeF boardSize() const;

    // --- the memos shown ---
    std::vector<Note> notesShown() const;
    bool isLiveOnThisCanvas(const Note &note) const;
    QRectF cardFrame(const Note &note) const;

    // --- selection ---
    void selectCard(const QUuid &id, bool selectingGoal, bool shift, int eventNumber);
    void selectNote(const QUuid &id, bool selectingGoal);
    void toggleGroupMembership(const QUuid &id, int eventNumber, bool selectingGoal);
    void clearSelection();
    std::optional<QUuid> selectedID() const;

    // --- creating ---
    void createNoteAt(QPointF point);
    std::optional<QRectF> nextSlotRect() const;
    // Beside the selected card, or the first free slot.
    QPointF nextMemoSlot() const;
    bool createMemoInNextSlot();
    std::optional<QUuid> createMemo(QPointF origin);

    // --- card commands ---
    void requestDeletion(const QUuid &id);
    void requestDeleteAll();
    void performDeletion(const PendingDeletion &deletion);
    void deleteSelectedNote();
    void applyDropInPlace(const QUuid &id, QPointF origin);

    // --- sort orders and the free layout ---
    // The order each arranged canvas is in; a canvas without one is in free layout.
    std::map<QUuid, NoteCanvasSortOrder> sortEntries;
    std::map<QUuid, FreeLayoutSnapshot> freeLayoutSnapshots;
    void applySortOrder(NoteCanvasSortOrder order);
    void arrangeCanvas(NoteCanvasSortOrder order, bool asUserChoice);
    void restoreFreeLayout();

    // ===== card interactions: in-place editing, keys, drag, removal and sending =====
    // (NoteCanvasView+InlineEditing.cpp, +Keys.cpp, +CardDrag.cpp, +Removal.cpp)
    using CardPositions = std::map<QUuid, QPointF>;
    CanvasInteractionServices interactions;
    CanvasCardInteractionState cardState;

    // Subscribes the selection history; once, by the canvas's interaction bridge.
    void connectCardInteractions();
    // Hands the card interactions' handlers to the canvas view's inputs (each frame pass).
    void installCardInteractions(CanvasScrollViewInputs &inputs);

    // In-place editing.
    void openCard(const QUuid &noteID);
    void presentInEditor(const QUuid &noteID, bool suppressReveal);
    void finishInlineEditing(const std::optional<QUuid> &expecting, bool refocusCanvas, bool deleteIfEmpty);
    void endInlineTextInput(const QUuid &noteID);
    void refocusCanvas();
    void escapeInlineEditing(const QUuid &noteID);
    void updateInlineEditorGeometry(const QUuid &noteID, std::optional<double> measuredTextHeight);
    QSizeF inlineEditorSize(const Note &note, double measuredTextHeight) const;
    void refreshInlineEditorCap(const QUuid &noteID);
    double inlineEditorHeightCap(const QUuid &noteID) const;
    double screenHeightCap() const;
    void reportInlineEditorToInbox(const std::optional<CanvasInlineEditorGeometry> &geometry);
    std::optional<QRectF> inlineEditorFrame(const CanvasInlineEditorGeometry &geometry) const;
    // The inline body field's text: a video memo shows only what follows its link line.
    QString inlineEditorText(const Note &note) const;
    QString inlineBodyText(const Note &captured, bool hidesVideoLink) const;
    void setInlineBodyText(const Note &captured, bool hidesVideoLink, const QString &text);
    std::pair<QString, std::vector<NoteChecklistItem>> composeInlineBody(const QString &text,
                                                                          const std::vector<NoteChecklistItem> &items,
                                                                          const QUuid &noteID,
                                                                          bool hidesVideoLink) const;
    bool dietDayGuardHolds() const;

    // Keys and selection.
    bool moveSelection(CanvasArrow arrow, const CanvasCardFrames &frames);
    void activateSelection();
    void recordSelectionChange(const std::optional<QUuid> &previous, const std::optional<QUuid> &next);
    bool isGoneNote(const QUuid &noteID) const;
    bool isLiveOnCanvas(const QUuid &noteID) const;
    std::optional<QSizeF> interactionBoardSize() const;
    std::optional<QRectF> newMemoPlace(QSizeF boardSize) const;

    // Card drag and drop.
    void handleCardDrag(const QUuid &noteID, CanvasNoteDragPhase phase, QPointF origin, QSizeF canvasSize);
    void beginCardDrag(const QUuid &noteID, QPointF origin, QSizeF canvasSize);
    void moveCardDrag(const QUuid &noteID, QPointF origin, QSizeF canvasSize);
    void endCardDrag(const QUuid &noteID, QPointF origin, QSizeF canvasSize);
    void cancelCardDrag(const QUuid &noteID);
    void settleCardDrag(const QUuid &noteID, bool wasCurrent, bool archived, const std::vector<QUuid> &carried);
    QPointF snappedDragOrigin(QPointF origin, QSizeF size, QSizeF canvasSize, bool final);
    QPointF carriedOrigin(const QRectF &start, QPointF offset, QSizeF canvasSize) const;
    bool updateArchiveTarget(const QUuid &noteID);
    bool isPointerOverArchiveArea() const;
    bool updateTabTarget(const CanvasCardDrag &drag);
    bool updateMergeTarget(const CanvasCardDrag &drag, bool suppressingCandidate);
    bool canMerge(const QUuid &dragged, const QUuid &target) const;
    std::optional<QUuid> tabTarget(const QUuid &canvasID) const;
    void selectPressedCard(const QUuid &noteID);
    void flushPendingSelection();
    void sendGroupThroughTab(const Note &note, const std::vector<QUuid> &along, const QUuid &toCanvasID,
                             QSizeF cardSize);
    void sendCardThroughTab(const Note &note, const QUuid &toCanvasID, QSizeF cardSize);
    bool archiveDroppedGroup(const std::vector<QUuid> &ids);
    bool archiveDroppedCard(const Note &note, QPointF origin, QSizeF cardSize);

    // Resizing, readings.
    void handleCardWidthResize(const QUuid &noteID, CanvasNoteDragPhase phase, double width);
    void handleCardHeightResize(const QUuid &noteID, CanvasNoteDragPhase phase, double height);
    // Top card of each stack: its badge count (members and itself) and colour.
    std::map<QUuid, std::pair<int, NoteColor>> cardStackBadges();
    void saveViewport();

    // Files brought onto the canvas, and the inbox's send.
    void attachPDF(QPointF point, QSizeF canvasSize);
    bool acceptDrop(const std::vector<CanvasDropItem> &items, QPointF documentPoint, QSizeF canvasSize);
    void insertDroppedItems(const std::vector<CanvasDropItem> &items, QPointF origin, const QUuid &canvasID,
                            QSizeF canvasSize);
    std::optional<QString> selectedCanvasNameForSending() const;
    void sendToSelectedCanvas(const QUuid &noteID);

    // Removing and sending.
    QRectF cardFrame(const Note &note, const CardPositions &positions, QSizeF canvasSize) const;
    std::optional<std::vector<QUuid>> selectionGroup(const QUuid &containing) const;
    void requestDeletion(const QUuid &noteID, const CardPositions &positions, QSizeF canvasSize);
    void deleteSelectedGroup(const std::vector<QUuid> &ids, const CardPositions &positions, QSizeF canvasSize);
    void presentDeletePopover(const Note &note, const QRectF &frame);
    // The sheet for a memo with linked memos (`confirmDeletion` is the plain alert's hook).
    void confirmLinkedDeletion(const QUuid &noteID, const CanvasLinkedMemos &linked, const QRectF &frame);
    void deleteNote(const QUuid &noteID, const QRectF &frame);
    void trashNotes(const std::vector<QUuid> &ids);
    void requestDeleteAll(const QUuid &canvasID);
    void deleteAll(const std::vector<QUuid> &ids, const QUuid &canvasID);
    void archiveAll(const QUuid &canvasID, const QUuid &folderID);
    void archiveFromCanvas(const QUuid &noteID, const std::optional<QUuid> &folderID, const CardPositions &positions,
                           QSizeF canvasSize);
    void moveFromCanvas(const QUuid &noteID, const QUuid &toCanvasID, const CardPositions &positions,
                        QSizeF canvasSize);
    void presentGroupSend(const CanvasGroupSend &send);
    void performGroupSend(const CanvasGroupSend &send, int scope);
    void sendNote(const QUuid &noteID, const QUuid &toCanvasID, const std::vector<QUuid> &along, const QRectF &frame);

private:
    bool moveToTrash(const QUuid &noteID);
    // Closes the memo's window; false when it stayed open.
    bool closeWindowOf(const QUuid &noteID);
    bool hasWindow(const QUuid &noteID) const;
    bool archiveWithScope(const QUuid &noteID, const std::optional<QUuid> &folderID, int scope);
    void archiveWithPuff(const QUuid &noteID, const std::optional<QUuid> &folderID, int scope, const QRectF &frame);
    std::optional<QRectF> puffSource(const QRectF &frame) const;
    void puff(const std::optional<QRectF> &source, const Note &note);
    void moveThroughTab(const Note &note, const std::vector<QUuid> &along, const QUuid &toCanvasID,
                        const QRectF &tabFrame);
    void clearFreeLayoutSnapshot();

public:
    // ===== end of card interactions =====

signals:
    // The inputs changed; the native view asks for them again.
    void changed();

private:
    void invalidate();

    AppModel &m_model;
    CanvasScrollViewInputs m_inputs;
    bool m_valid = false;
    bool m_notifyQueued = false;
    std::int64_t m_framePasses = 0;
    void moveViewport(const CanvasViewport &viewport);
    // Card size estimates measure text, so each is kept until its memo changes.
    struct SizeEntry
    {
        double updatedAt = 0;
        qsizetype titleLength = 0;
        qsizetype bodyLength = 0;
        QSizeF size;
    };
    mutable std::unordered_map<QUuid, SizeEntry> m_sizes;
    std::optional<QUuid> m_shownCanvasID;
    int m_viewportGeneration = 0;
    CanvasViewport m_initialViewport;
    std::vector<Cancellable> m_subscriptions;
};

} // namespace vossel
