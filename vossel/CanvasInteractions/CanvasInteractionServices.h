#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasCardMagnet.h"
#include "vossel/CanvasInteractions/CanvasFileDrop.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// One answer of a canvas question; the sheet adds its own "취소" last.
struct CanvasChoice
{
    QString title;
    bool isDestructive = false;
    std::function<void()> action;
};

// The sound a card makes when it leaves the canvas.
enum class NoteDisappearKind { trash, poof };

// Where a canvas is hosted when it is not the library's own canvas.
struct CanvasEmbeddedContext
{
    bool isInbox = false;
    bool isSchedule = false;
    std::optional<QSizeF> boardSize;
};

// What the canvas's card interactions reach beyond the model: the windows, sheets, sounds
// and panels of the running application. Every hook is optional: an unset one does nothing
// (or answers "no"), so the interactions run headless and tests hand in recording doubles.
struct CanvasInteractionServices
{
    // --- questions and popovers ---
    // A window-modal sheet of the canvas window; the chosen action runs after it closed.
    std::function<void(const QString &title, const QString &message, std::vector<CanvasChoice> choices)>
        presentChoiceSheet;
    // The small delete confirmation at `anchor` (document points); `onDelete` deletes.
    std::function<void(const QUuid &noteID, const QRectF &anchor, std::function<void()> onDelete)> showDeletePopover;
    std::function<void()> closeDeletePopover;

    // --- leaving the canvas ---
    std::function<void(NoteDisappearKind)> playSound;
    // The visible part of a card frame (document points) on screen; none when the canvas
    // has no window or the card is out of view.
    std::function<std::optional<QRectF>(const QRectF &cardFrame)> screenFrame;
    // A puff of smoke over the screen rectangle in the card's colour (reduce motion is the
    // animation's own business).
    std::function<void(const QRectF &screenRect, const QColor &fill)> playPuff;

    // --- memo windows and the editor ---
    std::function<bool(const QUuid &noteID)> hasNoteWindow;
    // Closes the memo's own window; answers whether a window is still open afterwards.
    std::function<bool(const QUuid &noteID)> closeNoteWindow;
    // Commits an open input-method composition in the memo's window before it is saved.
    std::function<void(const QUuid &noteID)> discardMarkedTextInWindow;
    std::function<bool(const QUuid &noteID)> openSecureCard;
    // The host's editor; `onCanvasTap` wins when set.
    std::function<void(const QUuid &noteID)> onEdit;
    std::function<void(const QUuid &noteID)> onCanvasTap;

    // --- the inline editor over the card ---
    // Commits the inline title and body fields into the memo (composition first).
    std::function<void(const QUuid &noteID)> endInlineTextInput;
    std::function<void(const QUuid &noteID)> removeTrailingBlankLines;
    // True when neither inline field holds marked text and one of them has the focus.
    std::function<bool(const QUuid &noteID)> inlineFieldsHoldFocus;
    // Gives the keyboard focus back to the canvas on the next turn.
    std::function<void()> refocusCanvas;
    // Height of the visible part of the canvas window's screen; none without a screen.
    std::function<std::optional<double>()> screenVisibleHeight;
    // Typesets the memo's text preview at `width`, then calls `done` (later, on the main
    // thread). Unset: `done` runs on the next turn.
    std::function<void(const Note &note, double width, std::function<void()> done)> prepareLayouts;

    // --- the inbox panel ---
    std::function<void(const std::optional<QRectF> &frame, const std::optional<QUuid> &noteID)> followWritingCard;
    std::function<void()> arrangeInboxCardsIfNeeded;
    std::function<void(double placeBottom)> setInboxPlaceBottom;

    // --- the viewport ---
    std::function<void(const QRectF &rect)> navigateTo;
    std::function<void(const QRectF &rect)> revealInInbox;

    // A small name popover at `anchor` (document points); `onCreate` gets the typed name.
    std::function<void(const QString &title, const QString &placeholder, const QRectF &anchor,
                       std::function<void(const QString &)> onCreate)>
        askName;

    // --- the card drag on the canvas view ---
    // The drag pointer in the canvas view's coordinates and in document points; none
    // without a drag pointer.
    std::function<std::optional<QPointF>()> dragPointerInView;
    std::function<std::optional<QPointF>()> dragPointerInDocument;
    // The canvas view's bounds, in its own coordinates.
    std::function<QRectF()> viewBounds;
    // The card regions of the view, in region order (unset: the canvas's own frames).
    std::function<std::vector<std::pair<QUuid, QRectF>>()> cardRegions;
    // The card under a document point other than `excluding`, from the view's region index.
    std::function<std::optional<QUuid>(const QPointF &point, const QUuid &excluding)> cardAt;
    std::function<void(const QUuid &noteID, const QPointF &origin)> moveLiftedCard;
    std::function<void(const std::map<QUuid, QPointF> &origins)> moveCarriedCards;
    std::function<void(const std::optional<QPointF> &origin)> endLiftedCard;
    std::function<void(const std::vector<CanvasCardMagnet::Guide> &guides, bool final, double zoom)> showMagnetGuides;
    std::function<void()> fadeOutMagnetGuides;
    std::function<void(const QString &title, const QColor &fill)> showArchivePreview;
    std::function<void()> hideArchivePreview;
    std::function<void(const QPointF &viewPoint)> moveArchivePreview;
    std::function<void()> finishArchivePreview;
    std::function<void(const QUuid &target, const QString &title, const QColor &fill)> showMergeTarget;
    std::function<void()> hideMergeTarget;
    std::function<void(const QPointF &documentPoint)> moveMergePreview;
    std::function<void()> finishMerge;
    // The canvas tab under the drag pointer, and the one highlighted.
    std::function<std::optional<QUuid>()> tabUnderPointer;
    std::function<void(const std::optional<QUuid> &canvasID)> highlightTab;
    // A tab's frame on screen, for the puff of a card sent through it.
    std::function<std::optional<QRectF>(const QUuid &canvasID)> tabScreenFrame;
    // Shift at a drop: the last pointer event's, else the keyboard's.
    std::function<bool()> shiftHeld;

    // --- AI reply cards ---
    std::function<void(const QUuid &replyID, const QUuid &token)> focusFollowUp;

    // --- memo operations of other features ---
    // Archives a memo into a folder (none: the default place) with its companions: scope 0
    // alone, 1 with the directly linked memos, 2 with the whole group.
    std::function<bool(const QUuid &noteID, const std::optional<QUuid> &folderID, int scope)> archiveNote;
    std::function<void()> dismissArchiveNotice;
    // Moves the memo with its companions to another canvas; the ids moved.
    std::function<std::vector<QUuid>(const QUuid &noteID, const std::vector<QUuid> &companions,
                                     const QUuid &canvasID)>
        moveNoteGroup;
    // The archive folders the user can send memos to.
    std::function<std::vector<QUuid>()> archiveFolderIDs;
    // Card files: a PDF card from a file, an image memo from dropped images (at the point),
    // each run off the main thread by its owner; failures land in the model's notice.
    std::function<void(const QString &path, const QUuid &canvasID, const QPointF &origin)> attachPDF;
    std::function<void(const std::vector<CanvasDropItem> &images, const QUuid &canvasID, const QPointF &origin)>
        importImages;
    // Asks for one PDF to attach (a window-modal panel, accept label "첨부"); none when cancelled.
    std::function<std::optional<QString>()> choosePDF;
    // Files dropped on a secure card: none when the card has no live session, else whether
    // the card took them (a locked card shows its own message).
    std::function<std::optional<bool>(const QUuid &noteID, const std::vector<CanvasDropItem> &items)>
        addSecureAttachments;
    // Whether the secure card is open (a drop on it then selects it).
    std::function<bool(const QUuid &noteID)> secureCardIsUnlocked;
    // The live media views held at their size while a card is resized.
    std::function<void(const std::optional<QUuid> &noteID)> beginMediaLiveResize;
    std::function<void(bool restoring)> releaseMediaLiveResize;

    // Merges the dragged memo into the target; false when refused.
    std::function<bool(const QUuid &dragged, const QUuid &target)> mergeNotes;
    // The archive folder of a canvas, linked or made on first use; none on failure.
    std::function<std::optional<QUuid>(const QUuid &canvasID)> archiveFolderForCanvas;
    // Whether the memo lies in the archive's trash folder.
    std::function<bool(const QUuid &noteID)> isInDiscardFolder;
};

} // namespace vossel
