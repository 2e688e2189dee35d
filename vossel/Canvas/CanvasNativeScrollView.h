#pragma once

#include "vossel/Canvas/CanvasScrollViewInputs.h"
#include "vossel/CanvasGeometry/CanvasCardMagnet.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CanvasGeometry/CanvasViewportInteractionTracker.h"
#include "vossel/CanvasGeometry/CanvasViewportScrollView.h"
#include "vossel/CanvasFurniture/CanvasNoteDragTick.h"
#include "vossel/CanvasView/CanvasDocumentView.h"
#include "vossel/CanvasView/CanvasFooterHelp.h"
#include "vossel/CanvasView/CanvasNoteDragPhase.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPointer>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <optional>

class QMenu;
class QMimeData;
class QVariantAnimation;

namespace vossel {

class CanvasInkInput;
class CanvasInkSession;
class CanvasScrollViewCoordinator;

// The meal actions of a diet canvas (its menu replaces the blank-canvas menu).
struct CanvasDietMenu
{
    std::function<void()> recordMeal;
    // Shrinks and re-encodes a photo for a meal; throws a VosselError it cannot use.
    std::function<QByteArray(const QByteArray &)> preparePhoto;
    std::function<void(const QByteArray &, std::optional<QDate> captured, QPointF)> importPhoto;
    // Shows why a photo could not be taken (the model's action error).
    std::function<void(const QString &)> onImportError;
};

// The canvas's scroll view: scrolls and zooms (0.3...1.0) its document, paints it, and
// turns every press, drag, wheel, pinch, key and menu action into a call of the screen's
// callbacks. Card geometry arrives as a region table; the document is painted, and only an
// editor or media player over one card is a child widget.
class CanvasNativeScrollView : public QAbstractScrollArea, public CanvasViewportScrollView
{
    Q_OBJECT
public:
    static constexpr double minimumZoom = 0.3;
    static constexpr double maximumZoom = 1.0;
    static constexpr double dragThreshold = 3;
    static constexpr double quickClickDuration = 0.4;
    static constexpr double archiveZoneSide = 132;
    static constexpr double archiveZoneInset = 12;
    static constexpr double nudgeStep = 24;
    static constexpr double nudgeEndDelay = 0.35;
    static constexpr double scrollAnimationDuration = 0.28;
    static constexpr double typeToCreateInterval = 0.03;
    static constexpr int typeToCreateAttempts = 41;

    explicit CanvasNativeScrollView(QWidget *parent = nullptr,
                                    std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    ~CanvasNativeScrollView() override;

    // The bridge: pushes the screen's inputs in, only what changed (see the coordinator).
    void setInputs(CanvasScrollViewInputs inputs);
    const CanvasScrollViewInputs &inputs() const { return m_inputs; }
    CanvasScrollViewCoordinator &coordinator() { return *m_coordinator; }
    CanvasDocumentView &documentView() { return m_document; }
    const CanvasDocumentView &documentView() const { return m_document; }
    CanvasClock &clock() const { return *m_clock; }

    // Viewport (document coordinates).
    QRectF documentVisibleRect() const override;
    double magnification() const override { return m_zoom; }
    // Keeps the document point `center` where it is on screen.
    void setMagnification(double zoom, QPointF center) override;
    QRectF bounds() const override;
    std::optional<QRectF> documentFrame() const override;
    void scrollToOrigin(QPointF origin) override;
    void animateScroll(QPointF origin) override;
    bool isScrollAnimating() const;
    bool locksMagnification() const override { return locksMagnificationFlag; }
    bool reduceMotion() const override { return reducesMotion; }
    void canvasTransitioned() override;
    CanvasViewportInteractionTracker &viewportInteraction() override { return m_interaction; }
    void setDocumentSize(QSizeF size);
    // Document point of a viewport point, and a point given from the visible top-left corner.
    QPointF documentPoint(QPointF viewportPoint) const;
    QPointF documentPointFromTopLeftOffset(QPointF offset) const { return documentPoint(offset); }
    QPointF viewportPoint(QPointF documentPoint) const;
    // The archive zone square, 12 pt in from the top-right corner, in viewport points.
    QRectF archiveZoneRect() const;

    // Live region updates between full updates.
    const std::vector<CanvasCardRegion> &cardRegions() const { return m_document.cardRegions(); }
    void setCardRegions(std::vector<CanvasCardRegion> regions);
    const std::unordered_map<QUuid, QRectF> &cardFramesByID();
    void syncCardFrame(const QUuid &id, std::vector<QRectF> rects, const QRectF &frame);
    void beginOrUpdateLiveMove(const QUuid &id, QPointF origin);
    void moveCards(const std::map<QUuid, QPointF> &origins);
    void applyLiveMove();
    void endLiveMove(QPointF origin, bool restore);
    void setInputPassRects(std::vector<QRectF> rects);
    std::optional<QUuid> noteID(QPointF documentPoint) const;
    // Re-reads the hover cursor of every canvas in the window on the next turn, once.
    void scheduleCursorRefresh();

    // Card drags (mouse), resizes and the keyboard nudge.
    bool beginNativeNoteDrag(const QUuid &noteID, const std::optional<QUuid> &owner, QPointF viewportPoint);
    void updateNativeNoteDrag(QPointF viewportPoint, const std::optional<QUuid> &owner);
    void endNativeNoteDrag(QPointF viewportPoint, const std::optional<QUuid> &owner);
    void cancelNativeNoteDrag(const std::optional<QUuid> &owner);
    void clearNativeNoteDrag();
    bool nudgeSelectedCard(CanvasArrow arrow);
    void endKeyboardNudge();
    bool isDraggingCard() const { return m_noteDrag.has_value(); }
    bool isPanning() const { return m_panStart.has_value(); }

    // Keys and menus.
    bool startsTypeToCreate(const QKeyEvent &event) const;
    bool isBufferingTypeToCreate() const { return !m_keysForNewNote.empty(); }
    bool presentSelectedCardMenu();
    void copySelectedNoteText();
    QMenu *blankCanvasMenu(QPointF documentPoint);
    QMenu *dietCanvasMenu(QPointF documentPoint);
    QMenu *dietCanvasMenuInVisibleArea();
    void cancelOperation();
    // Takes an image handed to the canvas (a diet canvas's meal point or a shelf waiting for
    // a photo); true when an import started.
    bool readServicesSelection(const QMimeData &data);

    // Writing in a card of this canvas (an inline edit or a text widget inside it).
    bool isWritingInCanvas() const;
    bool isWritingActive() const;
    // Takes the keyboard unless a text field or a widget inside the canvas holds it.
    void claimFocus(bool force);
    // On the next turn, the largest visible canvas of the window (none: the active one)
    // takes the keyboard.
    static void focusLargestCanvasSoon(QWidget *window = nullptr);

    // Counters the bridge raises, for diagnostics and tests.
    std::int64_t hostedContentUpdateCount = 0;
    std::int64_t nativeRegionUpdateCount = 0;
    std::int64_t nativeControlUpdateCount = 0;
    std::int64_t boardUpdateCount = 0;

    // State the bridge pushes in.
    std::vector<QRectF> cardRects;
    std::optional<QRectF> followUpBarRect;
    std::vector<QRectF> inputPassRects;
    std::vector<CanvasCardRegion> tipRegions;
    bool followsBoardUpdates = false;
    std::optional<QUuid> boardCanvasID;
    std::optional<QUuid> inlineEditingNoteID;
    std::optional<QUuid> selectedNoteID;
    bool scrollsUnderHeldCard = false;
    bool locksHorizontalOrigin = false;
    bool locksMagnificationFlag = false;
    // Animated scrolls jump (the user asked for less motion, or offscreen windows).
    bool reducesMotion = false;
    bool archiveDropVisible = false;
    bool archiveDropTargeted = false;
    QString archiveDropCanvasName;
    void setArchiveDrop(bool visible, bool targeted, const QString &canvasName);
    std::optional<QPointF> noteDragWindowPoint;
    // The canvas's ink; points at its own drawing session unless a test puts another in.
    CanvasInkInput *ink = nullptr;
    CanvasInkSession &inkSession() { return *m_inkSession; }
    std::optional<CanvasDietMenu> dietMenu;
    std::optional<QPointF> dietPhotoPoint;
    std::optional<QUuid> photoShelfID;
    std::function<void(const QUuid &shelfID, const QImage &)> scanShelfPhoto;
    // Runs the meal-photo preparation off the main thread; tests run it in place.
    std::function<void(std::function<void()>)> runInBackground;
    CanvasFooterHelp footerHelp;

    std::function<void(const QUuid &, QPointF, CanvasNoteDragPhase)> onNoteDrag;
    std::function<void(const QUuid &, double, CanvasNoteDragPhase)> onNoteResize;
    std::function<void(const QUuid &, double, CanvasNoteDragPhase)> onNoteHeightResize;
    std::function<void(const QUuid &)> onNoteTitleDoubleClick;
    // A press on a card's face selects it (Shift toggles the group); the event number lets
    // the screen handle one press once.
    std::function<void(const QUuid &, bool shift, int eventNumber)> cardPressed;
    std::function<void()> onEndInlineEditing;
    std::function<void()> onBlankCanvasClick;
    std::function<void(QPointF)> onCreateNote;
    std::function<void(QPointF)> onCreateSecureCard;
    std::function<void(QPointF)> onCreateShelf;
    // Starts the video-link entry at a point: the form to show in a popover, which it closes
    // with the function it is given (none: nothing to show).
    std::function<QWidget *(QPointF, std::function<void()> close)> onInsertYouTube;
    std::function<void(QPointF)> onInsertImage;
    std::function<void(QPointF)> onAttachPDF;
    std::function<bool()> clipboardHasImage;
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
    std::function<void(QMenu *, QPointF, QWidget *)> presentBlankCanvasMenu;
    std::function<void(QMenu *, QPointF, QWidget *)> presentCardContextMenu;
    std::function<QMenu *(const QUuid &, QWidget *parent)> cardContextMenu;
    std::function<void()> onActivateSelectedNote;
    std::function<void()> onOpenSelectedNoteWindow;
    std::function<void()> onDeleteSelectedNote;
    std::function<void()> onArchiveSelectedNote;
    std::function<bool(CanvasArrow)> onMoveSelection;
    std::function<bool(const QUuid &, CanvasArrow)> shiftArrowOnSelection;
    std::function<bool()> boardEscape;
    std::function<void(bool)> onStepCanvas;
    std::function<std::optional<QString>()> selectedNoteTextForCopy;
    std::function<bool()> onTypeToCreate;
    std::function<std::optional<QString>(const QUuid &)> cardTitle;
    // The editor's checkbox shortcut, which also starts a memo from the canvas; unset: the
    // user's binding, else Ctrl+I.
    std::function<std::optional<std::pair<std::uint16_t, std::uint64_t>>()> checkboxShortcut;
    // Told the visible rect after every bounds change; and when the user starts or stops
    // moving the viewport.
    std::function<void(QRectF)> boundsFollower;
    std::function<void(bool)> viewportInteractionChanged;
    // One drag-scroll step, every 1/60 s while a card is held (edge scrolling is the
    // drag session's); the timer stops by itself once no card is held.
    std::function<void()> onDragScrollTick;

    // Mouse presses and releases seen by any canvas, so one event is handled once.
    static int eventNumber() { return s_eventNumber; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class CanvasScrollViewCoordinator;
    // The drag-scroll tick (CanvasNativeScrollView+DragScroll.cpp) reads the held card.
    friend class CanvasNativeScrollViewDragScroll;
    void runDragScrollTick();
    struct BlankCanvasPress
    {
        QPointF windowPoint;
        QPointF documentPoint;
        int clickCount = 1;
        double timestamp = 0;
        bool endsWriting = false;
        bool exceededDragThreshold = false;
    };
    struct PanStart
    {
        QPointF windowPoint;
        QPointF origin;
    };
    using NativeNoteDrag = CanvasNativeNoteDrag;
    struct NoteResize
    {
        QUuid id;
        double startWidth = 0;
        QPointF startWindowPoint;
        double width = 0;
        CanvasResizeAxis axis = CanvasResizeAxis::right;
    };
    struct NoteHeightResize
    {
        QUuid id;
        double startHeight = 0;
        double startWindowY = 0;
        double height = 0;
    };
    struct NoteEdgeMagnet
    {
        QRectF frame;
        std::vector<QRectF> others;
    };
    struct KeyboardNudge
    {
        QUuid id;
        QPointF position;
        QUuid token;
    };
    struct MovingCardPosition
    {
        QUuid id;
        std::size_t index = 0;
        QPointF origin;
        QPointF originBeforeMove;
    };
    struct PendingKey
    {
        std::unique_ptr<QKeyEvent> key;
        std::unique_ptr<QInputMethodEvent> inputMethod;
    };

    // Pointer (press dispatch, pan, clicks).
    void handleMouseDown(QMouseEvent *event, int clickCount);
    void handleMouseDragged(QMouseEvent *event);
    void handleMouseUp(QMouseEvent *event);
    std::optional<QPointF> eventDocumentPoint(const QMouseEvent *event) const;
    int clickCountFor(const QMouseEvent *event);
    void blankCanvasRelease(QMouseEvent *event);
    void panStep(QPointF windowPoint);
    void beginWidthResize(const CanvasCardRegion &region, CanvasResizeAxis axis, QPointF windowPoint);
    void beginHeightResize(const CanvasCardRegion &region, QPointF windowPoint);
    void widthResizeStep(QPointF windowPoint);
    void heightResizeStep(QPointF windowPoint);
    void beginCardMove(const CanvasCardRegion &region, QPointF pressPoint, QPointF windowPoint,
                       const std::optional<QUuid> &owner);
    void importMealPhoto(const QByteArray &data, QPointF point);
    void showYouTubeEntry(QPointF point);
    void showResizeGuide(CanvasCardMagnet::Edge edge, const std::optional<CanvasCardMagnet::Match> &match);
    NoteEdgeMagnet edgeMagnetFor(const CanvasCardRegion &region) const;
    void startDragScrollTimer();
    void dragScrollTick();
    void endKeyboardNudge(const QUuid &token);
    void setCursorShape(Qt::CursorShape shape);

    // Keys.
    void handleKeyDown(QKeyEvent *event);
    bool handleEscape(QKeyEvent *event);
    void startTypeToCreate(std::unique_ptr<QKeyEvent> key, std::unique_ptr<QInputMethodEvent> inputMethod);
    void scheduleTypeToCreateReplay(int attempt);
    void replayTypeToCreateKeys(int attempt);
    void endTypeToCreateBuffering();
    bool isIdle() const { return !m_noteDrag && !m_panStart; }

    // Child widgets over cards (editors, media) get only what the region table gives them.
    bool routeChildPointerEvent(QObject *watched, QEvent *event);
    void refreshHoverCursor(QPointF viewportPoint);

    // Viewport.
    void updateScrollBars();
    void boundsChanged();
    void reportViewportWithoutMove();
    void applyInitialViewport();

    std::shared_ptr<CanvasClock> m_clock;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<CanvasScrollViewCoordinator> m_coordinator;
    CanvasScrollViewInputs m_inputs;
    CanvasDocumentView m_document;
    CanvasViewportInteractionTracker m_interaction;
    class InkBoard;
    std::unique_ptr<InkBoard> m_inkBoard;
    std::unique_ptr<CanvasInkSession> m_inkSession;
    CanvasCardMotionStore m_ownMotions;
    bool m_batchingBounds = false;
    bool m_animatingScroll = false;
    double m_zoom = 1.0;
    double m_lastDisplayMagnification = 1.0;
    int m_appliedViewportGeneration = 0;
    std::optional<std::pair<std::int64_t, std::unordered_map<QUuid, QRectF>>> m_cardFrames;
    std::optional<MovingCardPosition> m_movingCardPosition;
    std::optional<std::pair<int, bool>> m_pressFoundWriting;
    std::optional<BlankCanvasPress> m_blankCanvasPress;
    std::optional<PanStart> m_panStart;
    std::optional<NativeNoteDrag> m_noteDrag;
    std::optional<NoteResize> m_noteResize;
    std::optional<NoteHeightResize> m_noteHeightResize;
    NoteEdgeMagnet m_noteEdgeMagnet;
    std::optional<KeyboardNudge> m_keyboardNudge;
    Cancellable m_nudgeEnd;
    Cancellable m_dragScrollTimer;
    QPointer<QVariantAnimation> m_scrollAnimation;
    // Click counting: time and place of the last press.
    std::optional<std::pair<double, QPointF>> m_lastPress;
    int m_lastClickCount = 0;
    std::vector<PendingKey> m_keysForNewNote;
    bool m_keyHoldMonitor = false;
    QPointer<QWidget> m_watchedWindow;
    // A pointer gesture that began on a child widget but belongs to the canvas.
    bool m_childGestureForCanvas = false;
    bool m_cursorRefreshPending = false;
    Cancellable m_typeToCreateReplay;
    static inline int s_eventNumber = 0;
};

} // namespace vossel
