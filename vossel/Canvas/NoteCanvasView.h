#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h" // AppModelCreation.h needs it first
#include "vossel/App/AppModelCreation.h"
#include "vossel/App/Published.h"
#include "vossel/Canvas/CanvasCardGrid.h"
#include "vossel/Canvas/CanvasCardMenuValues.h"
#include "vossel/Canvas/CanvasLinkedMemos.h"
#include "vossel/Canvas/CanvasScrollViewInputs.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/CardFaces/CanvasCardFace.h"
// Card interactions (NoteCanvasView+InlineEditing, +Keys, +Removal).
#include "vossel/CanvasInteractions/CanvasArrowSteps.h"
#include "vossel/CanvasInteractions/CanvasCardInteractionState.h"
#include "vossel/CanvasInteractions/CanvasInlineEditorSizing.h"

#include <QObject>
#include <QRectF>
#include <map>
#include <set>
#include <unordered_map>
#include <variant>

namespace vossel {

class AppModel;
class CanvasSelectionState;
class ClimberBookFlyerCatalogSession;
struct BookFlyer;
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

    // Cards this many screen points outside the visible rectangle keep their faces.
    static constexpr double mountMargin = 256;
    // The margin in canvas points at a zoom (0.3 to 1; not finite counts as 1).
    static double mountMarginAt(double zoom);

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
    // The size of the view showing the canvas, before it reports its visible rectangle.
    QSizeF readerSize{1600, 1000};
    // Inline editing is the editor's; until it exists a request is only recorded here.
    std::optional<QUuid> inlineEditRequestID;
    std::function<void(const QUuid &)> openNoteWindow;
    // Saved zoom and origin per canvas; none keeps no memory across switches.
    CanvasViewportSessions *viewportSessions = nullptr;
    // Where a canvas opens: its saved viewport, else the top left at zoom 1.
    CanvasViewport viewportFor(const QUuid &canvasID) const;
    std::function<void(const PendingDeletion &)> confirmDeletion;

    // --- inputs a host sets ---
    // The ids of the memos shown with a diet meal summary, and the shown day of a diet canvas.
    // (the diet note ids and the diet day are the card interactions' `cardState.dietNoteIDs`
    // and `cardState.dietDayInterval`: start included, end excluded)
    // The sizes secure cards last reported on the canvas.
    std::map<QUuid, QSizeF> secureCardSizes;
    bool showsThoughtThreads = false;

    // --- what the card interactions, editor and windows provide (empty: not offered) ---
    struct Hooks
    {
        // Commits the card being edited in place and closes its editor.
        std::function<void()> finishInlineEditing;
        // Starts the deletion of a card (group, connected memos or a plain confirmation).
        std::function<void(const QUuid &, const std::map<QUuid, NoteCanvasPosition> &positions, QSizeF board)>
            confirmDeletionOf;
        // Archives a card with its animation, into a folder or the canvas's own archive.
        std::function<void(const QUuid &, const std::optional<QUuid> &folderID,
                           const std::map<QUuid, NoteCanvasPosition> &positions, QSizeF board)>
            archiveCard;
        // Moves the selection to the neighbouring card; whether it moved.
        std::function<bool(CanvasArrow, const std::map<QUuid, NoteCanvasPosition> &positions)> moveSelection;
        // The card's footer buttons other than AI replies and diet meals.
        std::function<void(CanvasCardFooterAction, const QUuid &)> performFooterAction;
        // Opens the meal of a diet card.
        std::function<void(const QUuid &)> editDietMeal;
        // A secure card's settings window, and locking it again.
        std::function<void(const QUuid &)> openSecureCardSettings;
        std::function<void(const QUuid &)> lockSecureCard;
        // The calendar badge: the schedule of a memo already on the calendar, else a new
        // one-hour schedule near now.
        std::function<void(const QUuid &, Date)> showConnectedSchedule;
        std::function<void(const QUuid &, Date)> addDefaultSchedule;
        // Opens a memo for editing on the canvas.
        std::function<void(const QUuid &)> beginEditingInPlace;
        // The host's editor for a memo.
        std::function<void(const QUuid &)> onEdit;
        // Sounds the system beep.
        std::function<void()> beep;
        // The canvas's archive folder, found or made; none after a failure shown by the model.
        std::function<std::optional<QUuid>(const QUuid &canvasID)> archiveFolder;
        // Asks the model for an AI reply to a memo.
        std::function<void(const QUuid &)> requestAIReply;
    };
    Hooks hooks;
    // Fills the hooks that nobody set with the card interactions' own handlers.
    void installDefaultHooks();

    // --- size estimates and placement ---
    // Whether a memo falls into the shown diet day (always without one).
    bool isInDietDay(const Note &note) const;
    // The canvas's own estimate of a memo card before it was measured.
    QSizeF estimatedCardSize(const Note &note) const;
    // The card's frame on the board for proposed origins (the dragged card follows the drag).
    QRectF layoutFrame(const Note &note, const std::map<QUuid, NoteCanvasPosition> &positions, QSizeF board) const;
    // Gives memos without a position an origin; the column count is kept until the next switch.
    void placeUnplacedNotes(double width, QSizeF board);
    // The number shown by the card count label.
    int visibleMemoCount() const;
    std::optional<int> initialColumns;

    // What the saved free layout depends on.
    struct CanvasShelfFootprint
    {
        QUuid id;
        QSizeF size;
        friend bool operator==(const CanvasShelfFootprint &, const CanvasShelfFootprint &) = default;
    };
    struct SavedLayoutInput
    {
        quint64 notes = 0;
        std::set<QUuid> estimates;
        std::vector<CanvasShelfFootprint> shelves;
        friend bool operator==(const SavedLayoutInput &, const SavedLayoutInput &) = default;
    };
    SavedLayoutInput savedLayoutInput() const;

    // --- switching canvases ---
    void resetForCanvasSwitch(const QUuid &canvasID, double width, QSizeF board);
    // A body made only of checkboxes and white space, with at least one box.
    static bool bodyHoldsOnlyEmptyChecklist(const QString &body);
    std::optional<QUuid> selectionRevealSlidesID;
    std::set<QUuid> presentedCardIDs;

    // --- card commands ---
    void blankCanvasClick();
    void endInlineEditing();
    void noteTitleDoubleClick(const QUuid &id);
    void openSelectedNoteWindow();
    void archiveSelectedNote();
    bool moveSelectionToward(CanvasArrow arrow);
    std::optional<QString> selectedNoteTextForCopy() const;
    bool toggleChecklist(const QUuid &id, int offset);
    bool linkNotes(const QUuid &source, const QUuid &target);
    std::optional<QString> cardTitle(const QUuid &id) const;
    void footerAction(const QUuid &id, CanvasCardFooterAction action);
    // A secure card's key control (`settings` false) or its settings control.
    void secureCardKey(const QUuid &id, bool settings);
    void faceCalendarAction(const QUuid &id);
    // The footer button whose work is under way (an AI reply being asked for).
    struct FooterRequest
    {
        QUuid id;
        QUuid noteID;
        CanvasCardFooterAction action = CanvasCardFooterAction::ai;
        bool closes = false;
        friend bool operator==(const FooterRequest &, const FooterRequest &) = default;
    };
    std::optional<FooterRequest> footerActionRequest;
    // Whether any card shows on the canvas, without copying the memos.
    bool hasCardsShown() const;
    // The positions the card commands read: the board's when it has them.
    std::map<QUuid, NoteCanvasPosition> cardPositions() const;

    // --- group send ---
    struct PendingGroupSend
    {
        struct Archive
        {
            QUuid id;
            std::optional<QUuid> folderID;
            QRectF rect;
            CanvasLinkedMemos links;
        };
        struct Move
        {
            QUuid id;
            QUuid destinationID;
            QString destinationName;
            QRectF rect;
            CanvasLinkedMemos links;
        };
        std::variant<Archive, Move> value;
        const CanvasLinkedMemos &links() const;
        QString verb() const;
        QString question() const;
        QString explanation() const;
        QString wholeGroupButtonTitle() const;
        QString directOnlyButtonTitle() const;
        // The sheet's buttons in order, each with the level it sends (2 group, 1 direct, 0 alone).
        std::vector<std::pair<QString, int>> choices() const;
    };

    // --- arrangement and next slots ---
    // The slot an arrow key shows beside a card when no card lies that way; none when it does not fit.
    std::optional<QRectF> slotBeside(const QRectF &card, CanvasArrow arrow,
                                     const std::unordered_map<QUuid, QRectF> &frames, QSizeF board) const;
    // A 40-point bar beside a card, below, above or right, overlapping the obstacles least.
    static QRectF barFrame(const QRectF &card, const std::vector<QRectF> &obstacles);
    // The first free slot of the visible area (or 1200 by 800 at the origin without one).
    static QPointF firstVisibleSlot(const std::vector<QRectF> &obstacles, const std::optional<QRectF> &visible,
                                    QSizeF size);
    std::int64_t climberRearrangementRevision = 0;

    // --- mascot queries ---
    std::vector<QUuid> climberLinks(const QUuid &id);
    bool climberReleaseTentSelection(const QUuid &id);
    bool climberIsDirectQuestion(const QUuid &id) const;
    std::optional<QString> climberEncouragement() const;
    QString climberSpeechLanguage() const;
    // The flyer of now, unless the application quits or a card is being written in place.
    std::optional<BookFlyer> climberBookFlyer();
    ClimberBookFlyerCatalogSession *bookFlyers = nullptr;
    std::function<bool(const QUuid &)> releaseClimberTentSelection;
    std::function<bool(const QString &title, const QString &body)> isDirectQuestion;
    std::function<std::optional<QString>(Date)> encouragementAt;

    // --- thought threads ---
    struct ThoughtThread
    {
        QUuid sourceID;
        QUuid targetID;
        QRectF sourceRect;
        QRectF targetRect;
        bool childIsTarget = true;
        friend bool operator==(const ThoughtThread &, const ThoughtThread &) = default;
    };
    std::vector<ThoughtThread> thoughtThreads(const std::unordered_map<QUuid, QRectF> &cardFrames);
    bool threadEndShown(const QUuid &id, const std::unordered_map<QUuid, QRectF> &cardFrames) const;
    std::optional<QUuid> connectionTarget(const QUuid &a, const QUuid &b) const;
    std::vector<QUuid> relatedIDs(const QUuid &id, int limit = 100);

    // --- tag highlight ---
    std::optional<QString> tagHighlightKey;
    std::set<QUuid> tagLitIDs;
    void toggleTagHighlight(const QString &tag);
    void clearTagHighlight();
    void refreshTagHighlight();
    void applyLitCards(const std::optional<std::set<QUuid>> &ids);

    // --- card context menu and shelves ---
    CanvasCardContextMenuActions cardMenuActions(const std::map<QUuid, NoteCanvasPosition> &placements, QSizeF board);
    // The card's origin for locking, from the board's positions when it has them.
    QPointF cardOrigin(const QUuid &id, const std::map<QUuid, NoteCanvasPosition> &positions, QSizeF board) const;
    // The shelves of the shown canvas; empty until the furniture provides them.
    std::function<std::vector<CanvasShelfPresentation>(const QUuid &canvasID)> shelfPresentations;
    std::vector<CanvasShelfPresentation> shownShelfPresentations() const;
    CanvasShelfActions shelfActions(const std::vector<CanvasShelfPresentation> &presentations);
    static std::optional<QRectF> shelfFrame(const QUuid &bookID, const std::vector<CanvasShelfPresentation> &shelves);
    QString bookDetail(const QUuid &bookID) const;
    // Shelf operations of the model the shelf actions route to.
    struct ShelfHooks
    {
        std::function<void(const QUuid &book, double x, double y, bool keepsPosition)> unshelveBook;
        std::function<void(const QUuid &book, const std::optional<QUuid> &shelf, double x, double y,
                           bool atCardPosition)>
            shelveBook;
        std::function<void(const QUuid &shelf)> addBookToShelf;
        std::function<void(const QUuid &book, const QRectF &rect)> openBook;
        std::function<void(const QUuid &id, bool locked, QPointF origin)> setCardLocked;
        std::function<void(const QUuid &id)> convertToSecureCard;
        std::function<void(const QUuid &id, const QUuid &canvasID)> moveCard;
    };
    ShelfHooks shelfHooks;

    // --- per-pass derivations ---
    // The memos laid out: those shown, and the memo being written in place while it still belongs here.
    std::vector<Note> displayedNotes() const;
    // The dragged card when it is not the selected one.
    std::optional<QUuid> draggedCardID() const;
    // Cards that need a live view, and the mounted cards lying over one in region order.
    struct RegionFrame
    {
        QUuid id;
        QRectF frame;
    };
    static std::set<QUuid> liveCardIDs(const std::set<QUuid> &live, std::size_t displayedCount,
                                       const std::set<QUuid> &mounted, const std::vector<RegionFrame> &regions);
    // Where the AI follow-up bar of the selected AI-made memo goes.
    struct FollowUpPlacement
    {
        QUuid replyID;
        QRectF rect;
        friend bool operator==(const FollowUpPlacement &, const FollowUpPlacement &) = default;
    };
    std::optional<FollowUpPlacement> followUpPlacement(const std::vector<Note> &notes,
                                                       const std::unordered_map<QUuid, QRectF> &frames) const;
    std::optional<QUuid> heldFollowUpID;
    // The focus request, unless it names a memo hidden in a card stack.
    std::optional<CanvasFocusRequest> effectiveFocusRequest() const;

    // --- overlays and next-slot tracking ---
    struct NextNoteSlotKey
    {
        QUuid canvasID;
        quint64 notes = 0;
        std::size_t count = 0;
        std::optional<QUuid> selection;
        std::optional<QUuid> editing;
        bool dragging = false;
        QSizeF board;
        int viewport = 0;
        std::optional<QRectF> arrowSlot;
        bool canWrite = false;
        QString inboxSide;
        friend bool operator==(const NextNoteSlotKey &, const NextNoteSlotKey &) = default;
    };
    NextNoteSlotKey nextNoteSlotKey() const;
    int nextSlotViewportTick = 0;
    // The next-slot marker now shown, and whether showing it asks the view to slide there.
    std::optional<QRectF> shownNextSlot;
    bool updateNextSlotMarker();
    // The marker was first shown outside the visible area: the view slides to it.
    bool slidesToNextSlot = false;
    // The empty state shows when nothing is displayed, unless only bookshelves stand here.
    bool showsEmptyState() const;

    // --- change handlers ---
    // Compares what the handlers watch with what they saw last and runs those that changed.
    void runChangeHandlers();
    void canvasWillHide(const QUuid &canvasID);
    // Inline edit requests already honoured in this process.
    static std::set<QUuid> &honouredInlineEditRequests();
    std::optional<CanvasInlineEditRequest> inlineEditRequest;

    // --- fast drop ---
    // Whether the drop of a card at an origin can skip rebuilding the canvas content.
    bool canDropInPlace(const QUuid &id, QPointF origin) const;
    // Stores the card's new origin and patches the board for that one card; false when the
    // ordinary rebuilding path has to run instead.
    bool dropInPlace(const QUuid &id, QPointF origin);
    std::int64_t boardBuildCount() const { return m_boardBuilds; }
    std::int64_t regionBuildCount() const { return m_boardBuilds; }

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
    // A memo whose creation this canvas asked for and which completed later.
    void revealCreatedMemo(const QUuid &id);
    // Canvases whose sort order is kept up as memos come and go.
    std::set<QUuid> automaticSortCanvasIDs;
    void rearrangeIfAutomatic(const QUuid &id);
    // A new memo holding pasted text, beside the selected card.
    std::optional<QUuid> createMemoFromPastedText(const QString &text);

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
    // Card size estimates measure text, so each is kept until its memo or a size input changes.
    struct SizeEntry
    {
        Date updatedAt;
        qsizetype titleLength = 0;
        qsizetype bodyLength = 0;
        std::optional<double> canvasWidth;
        bool isVideo = false;
        bool hasSaveError = false;
        bool isDiet = false;
        std::optional<double> secureHeight;
        bool hasAttachment = false;
        bool isAIMade = false;
        qsizetype imageCount = 0;
        QSizeF size;
        bool sameInputs(const SizeEntry &o) const
        {
            return updatedAt == o.updatedAt && titleLength == o.titleLength && bodyLength == o.bodyLength
                && canvasWidth == o.canvasWidth && isVideo == o.isVideo && hasSaveError == o.hasSaveError
                && isDiet == o.isDiet && secureHeight == o.secureHeight && hasAttachment == o.hasAttachment
                && isAIMade == o.isAIMade && imageCount == o.imageCount;
        }
    };
    mutable std::unordered_map<QUuid, SizeEntry> m_sizes;
    std::optional<QUuid> m_shownCanvasID;
    int m_viewportGeneration = 0;
    CanvasViewport m_initialViewport;
    std::vector<Cancellable> m_subscriptions;
    struct Watched
    {
        bool seen = false;
        quint64 notesRevision = 0;
        quint64 cardStacksRevision = 0;
        QUuid canvasID;
        std::vector<QUuid> canvases;
        std::optional<QUuid> selection;
        std::optional<CanvasFocusRequest> focusRequest;
        std::optional<CanvasInlineEditRequest> inlineEditRequest;
        std::optional<std::pair<Date, Date>> dietDay;
        SavedLayoutInput layoutInput;
    };
    Watched m_watched;
    std::optional<NextNoteSlotKey> m_lastSlotKey;

    // The cards of the shown canvas, rebuilt when the memos, the canvas or a size input
    // changes; a dropped card is patched in place.
    struct Board
    {
        bool valid = false;
        quint64 notesRevision = 0;
        QUuid canvasID;
        std::set<QUuid> videoIDs;
        std::set<QUuid> saveErrorIDs;
        std::set<QUuid> dietNoteIDs;
        std::map<QUuid, QSizeF> secureSizes;
        // Indexes into the model's memo list, in card order.
        std::vector<std::size_t> noteIndexes;
        std::unordered_map<QUuid, std::size_t> order;
        std::vector<QRectF> rects;
        std::unordered_map<QUuid, QRectF> frames;
        QSizeF documentSize;
    };
    const Board &board();
    Board m_board;
    CanvasCardGrid m_grid;
    std::vector<std::size_t> m_hits;
    std::int64_t m_boardBuilds = 0;
    NoteCanvasMetrics::BoardContext boardContext() const;
};

} // namespace vossel
