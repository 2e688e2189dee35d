#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/Published.h"
#include "vossel/Canvas/CanvasScrollViewInputs.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/CardFaces/CanvasCardFace.h"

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
