#pragma once

#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"
#include "vossel/TextEditing/VosselEditableTextView.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace vossel {

class NoteTextViewCoordinator;
class NoteEditorFocus;

// The memo body's text view: routes keys (Escape guard, focus bridge, checklist shortcuts,
// line deletion), commits composition before every command that rewrites the text, pastes
// plain text only (images go to the host), follows web links on Ctrl-click, and draws the
// checkboxes, caret and placeholder. It holds no memo model: checklist work goes to its
// coordinator.
class VosselNativeTextView : public VosselEditableTextView
{
public:
    // Whether a Ctrl-click at this viewport point would open a link.
    bool isLinkAt(const QPoint &viewportPoint) const;
    // The pointing hand while Ctrl is held over a link, the text beam otherwise.
    void updateLinkCursor(const QPoint &viewportPoint, Qt::KeyboardModifiers modifiers);

    Q_OBJECT

public:
    explicit VosselNativeTextView(QWidget *parent = nullptr);

    bool focusOnAttach = false;
    bool caretAtEndOnAttach = false;
    bool scrollCaretIntoViewOnAttach = true;
    std::function<void()> onEscape;
    NoteTextViewCoordinator *checklistCoordinator = nullptr;
    QPointer<NoteEditorFocus> focusBridge;
    ChecklistTransferCompositionObserver checklistTransferCompositionObserver;
    std::optional<qsizetype> caretBeforeContextClick;
    std::function<bool(const QMimeData *)> onPasteImage;
    // Where Paste reads; the system clipboard when absent.
    const QMimeData *pasteSource = nullptr;
    // Opens a web link (the desktop's browser by default; tests replace it).
    std::function<void(const QUrl &)> openLink;

    // Process-wide: an Escape before this moment (milliseconds of the monotonic clock) is
    // swallowed, so the key that ended a typing game does not also close the editor.
    static qint64 escapeSuppressedUntil;
    static std::function<qint64()> uptimeMilliseconds;

    // Commits the title's and this view's open compositions before a command rewrites the memo.
    void commitMarkedTextEverywhere();
    // Commits and publishes everything typed.
    void flushPendingEdits();
    void removeTrailingBlankLines();
    void paste();

    // Keeps the text at the top: the body does not scroll by itself (its host grows instead).
    void setLocksVerticalOrigin(bool locks);
    bool locksVerticalOrigin() const { return m_locksVerticalOrigin; }
    // A user scroll, click or text change makes a queued viewport restore obsolete.
    void cancelPendingViewportRestore();
    bool hasPendingViewportRestore() const { return m_pendingSnapshot.has_value(); }
    // The caret's line in viewport coordinates, or none.
    std::optional<QRectF> caretLineRect() const;

    // Whether the clipboard data holds an image.
    static bool holdsImage(const QMimeData *data);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void compositionDidEnd() override;
    void drawOverlay(QPainter &painter) override;

private:
    struct ViewportSnapshot
    {
        NoteTextRange selection;
        int origin = 0;
        bool caretWasVisible = false;
    };
    void restoreViewport();

    std::optional<ViewportSnapshot> m_pendingSnapshot;
    bool m_restoringViewport = false;
    bool m_locksVerticalOrigin = false;
    bool handleChecklistShortcut(QKeyEvent *event);
    bool followLink(const QPoint &viewportPoint, Qt::KeyboardModifiers modifiers);
};

} // namespace vossel
