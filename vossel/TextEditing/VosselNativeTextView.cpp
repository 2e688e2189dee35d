#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QCursor>

#include "VosselCore/Note/NoteBodyContent.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteLinkMarkup.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/NoteBodyLinks.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/TextLines.h"
#include "vossel/TextEditing/NoteBodyContextMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <cmath>

namespace vossel {

qint64 VosselNativeTextView::escapeSuppressedUntil = 0;
std::function<qint64()> VosselNativeTextView::uptimeMilliseconds = [] {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
};

VosselNativeTextView::VosselNativeTextView(QWidget *parent) : VosselEditableTextView(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setAcceptDrops(true);
    openLink = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    connect(this, &VosselEditableTextView::textReplaced, this, [this] { cancelPendingViewportRestore(); });
    connect(this, &VosselEditableTextView::markedTextChanged, this, [this](bool composing) {
        if (focusBridge)
            focusBridge->setBodyComposing(composing);
        if (checklistCoordinator && composing)
            checklistCoordinator->scheduleContentHeightMeasurement(false);
    });
}

void VosselNativeTextView::setLocksVerticalOrigin(bool locks)
{
    m_locksVerticalOrigin = locks;
    if (locks)
        verticalScrollBar()->setValue(0);
}

void VosselNativeTextView::cancelPendingViewportRestore()
{
    m_pendingSnapshot.reset();
}

std::optional<QRectF> VosselNativeTextView::caretLineRect() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    const QTextLine line = block.layout()->lineForTextPosition(cursor.position() - block.position());
    const QRect caret = cursorRect(cursor);
    if (!line.isValid())
        return QRectF(caret);
    return QRectF(0, caret.top(), viewport()->width(), line.height());
}

void VosselNativeTextView::resizeEvent(QResizeEvent *event)
{
    const int oldHeight = event->oldSize().height();
    const bool vertical = oldHeight >= 0 && std::abs(event->size().height() - oldHeight) > 0;
    if (vertical && !m_pendingSnapshot && !m_restoringViewport && hasFocus() && !hasMarkedText()
        && !textCursor().hasSelection()) {
        // Taken before the text reflows: where the text stood and whether the caret showed.
        if (const std::optional<QRectF> line = caretLineRect()) {
            const int oldViewport = viewport()->height() - (event->size().height() - oldHeight);
            m_pendingSnapshot = ViewportSnapshot{selectedRange(), verticalScrollBar()->value(),
                                                 line->bottom() >= -1 && line->top() <= oldViewport + 1};
        }
    }
    VosselEditableTextView::resizeEvent(event);
    if (m_pendingSnapshot) {
        QPointer<VosselNativeTextView> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->restoreViewport();
        });
    }
}

void VosselNativeTextView::restoreViewport()
{
    const std::optional<ViewportSnapshot> snapshot = m_pendingSnapshot;
    m_pendingSnapshot.reset();
    if (!snapshot || !hasFocus() || hasMarkedText() || !(selectedRange() == snapshot->selection))
        return;
    int target = snapshot->origin;
    if (snapshot->caretWasVisible) {
        if (const std::optional<QRectF> line = caretLineRect()) {
            // In document coordinates: the viewport's top is the scroll value.
            const qreal top = line->top() + verticalScrollBar()->value();
            const qreal bottom = line->bottom() + verticalScrollBar()->value();
            const int visible = viewport()->height();
            if (top < target + 6)
                target = int(top - 6);
            if (bottom > target + visible - 6)
                target = int(std::ceil(bottom - visible + 6));
        }
    }
    m_restoringViewport = true;
    verticalScrollBar()->setValue(m_locksVerticalOrigin ? 0 : target);
    m_restoringViewport = false;
}

void VosselNativeTextView::scrollContentsBy(int dx, int dy)
{
    VosselEditableTextView::scrollContentsBy(dx, dy);
    // Whatever scroller is installed, a locked body returns to the top.
    if (m_locksVerticalOrigin && verticalScrollBar()->value() != 0)
        verticalScrollBar()->setValue(0);
}

void VosselNativeTextView::wheelEvent(QWheelEvent *event)
{
    cancelPendingViewportRestore();
    if (m_locksVerticalOrigin) {
        event->ignore();
        return;
    }
    VosselEditableTextView::wheelEvent(event);
}

void VosselNativeTextView::focusOutEvent(QFocusEvent *event)
{
    VosselEditableTextView::focusOutEvent(event);
    if (checklistCoordinator && event->reason() != Qt::PopupFocusReason)
        checklistCoordinator->textDidEndEditing();
}

bool VosselNativeTextView::holdsImage(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    for (const QString &format : data->formats())
        if (format.startsWith(QStringLiteral("image/")))
            return true;
    return false;
}

void VosselNativeTextView::commitMarkedTextEverywhere()
{
    if (focusBridge)
        focusBridge->commitTitleComposition();
    commitMarkedText();
}

void VosselNativeTextView::flushPendingEdits()
{
    commitMarkedText();
    if (checklistCoordinator)
        checklistCoordinator->compositionDidEnd();
}

void VosselNativeTextView::removeTrailingBlankLines()
{
    if (hasMarkedText())
        return;
    const std::optional<NoteTextRange> range = NoteBodyContent::trailingBlankLinesRange(text());
    if (!range || range->length <= 0)
        return;
    if (checklistCoordinator && !checklistCoordinator->shouldChangeText(*range, QString()))
        return;
    insertText(QString(), *range);
}

void VosselNativeTextView::compositionDidEnd()
{
    if (focusBridge)
        focusBridge->setBodyComposing(false);
    if (checklistCoordinator)
        checklistCoordinator->compositionDidEnd();
}

bool VosselNativeTextView::handleChecklistShortcut(QKeyEvent *event)
{
    if (!checklistCoordinator)
        return false;
    EditorShortcuts &shortcuts = EditorShortcuts::shared();
    if (shortcuts.shortcut(EditorShortcutAction::insertCheckbox).matches(*event)) {
        commitMarkedText();
        if (checklistCoordinator->toggleCheckboxOnCurrentLine())
            return true;
    }
    if (shortcuts.shortcut(EditorShortcutAction::toggleCheckState).matches(*event)) {
        commitMarkedText();
        if (checklistCoordinator->toggleCompletionOnCurrentLine())
            return true;
    }
    const bool up = shortcuts.shortcut(EditorShortcutAction::moveChecklistUp).matches(*event);
    if (up || shortcuts.shortcut(EditorShortcutAction::moveChecklistDown).matches(*event)) {
        commitMarkedText();
        if (checklistCoordinator->moveCurrentChecklistLine(up ? ChecklistLineMove::up : ChecklistLineMove::down))
            return true;
    }
    if (shortcuts.shortcut(EditorShortcutAction::copyChecklistItem).matches(*event)
        && checklistCoordinator->copyCurrentChecklistItem())
        return true;
    if (shortcuts.shortcut(EditorShortcutAction::cutChecklistItem).matches(*event)
        && checklistCoordinator->cutCurrentChecklistItem())
        return true;
    return false;
}

void VosselNativeTextView::keyPressEvent(QKeyEvent *event)
{
    // Pressing Ctrl over a link shows the pointing hand without a mouse move.
    if (event->key() == Qt::Key_Control)
        updateLinkCursor(viewport()->mapFromGlobal(QCursor::pos()), event->modifiers() | Qt::ControlModifier);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier
                                                                  | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Escape) {
        if (escapeSuppressedUntil > uptimeMilliseconds()) {
            event->accept();
            return;
        }
        if (modifiers == Qt::NoModifier && onEscape) {
            commitMarkedText();
            onEscape();
            return;
        }
    }
    if (focusBridge && (focusBridge->handleBodyKey(event, this) || focusBridge->handleOrganizeShortcut(event)))
        return;
    if (handleChecklistShortcut(event))
        return;
    isHandlingKeyboardWriting = true;
    if (lineDeletion.handleKeyDown(*event, *this)) {
        isHandlingKeyboardWriting = false;
        return;
    }
    isHandlingKeyboardWriting = false;

    if (checklistCoordinator && !hasMarkedText()) {
        const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (isReturn && modifiers == Qt::NoModifier && checklistCoordinator->continueChecklistLine())
            return;
        // A deletion that would remove only hidden link syntax deletes a visible character.
        const bool backward = event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier;
        const bool forward = event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier;
        if (backward || forward) {
            NoteTextRange deletion = selectedRange();
            if (deletion.length == 0) {
                const qsizetype caret = deletion.location;
                if (backward && caret > 0)
                    deletion = TextLines::composedCharacterRange(text(), caret - 1);
                else if (forward && caret < text().size())
                    deletion = TextLines::composedCharacterRange(text(), caret);
            }
            if (deletion.length > 0 && !checklistCoordinator->shouldChangeText(deletion, QString())) {
                event->accept();
                return;
            }
        }
    }
    VosselEditableTextView::keyPressEvent(event);
}

bool VosselNativeTextView::followLink(const QPoint &point, Qt::KeyboardModifiers modifiers)
{
    const qsizetype index = cursorForPosition(point).position();
    const QString &body = text();
    const NoteTextRange line = TextLines::lineRange(body, index);
    std::optional<QUrl> url;
    for (const NoteLinkMarkup::Match &match : NoteLinkMarkup::matches(body, line))
        if (index >= match.titleRange.location && index < TextLines::end(match.titleRange))
            url = QUrl(match.url.absoluteString());
    if (!url)
        for (const NoteBodyLinks::BareLink &link : NoteBodyLinks::bareLinks(body, line))
            if (index >= link.range.location && index < TextLines::end(link.range))
                url = QUrl(link.url.absoluteString());
    if (!url || !(modifiers & Qt::ControlModifier))
        return false;
    const QString scheme = url->scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return false;
    if (openLink)
        openLink(*url);
    return true;
}

void VosselNativeTextView::mousePressEvent(QMouseEvent *event)
{
    cancelPendingViewportRestore();
    commitMarkedText();
    if (event->button() == Qt::LeftButton) {
        if (checklistCoordinator && checklistCoordinator->toggleCheckbox(event->position())) {
            setFocus(Qt::MouseFocusReason);
            return;
        }
        if (followLink(event->position().toPoint(), event->modifiers()))
            return;
    }
    VosselEditableTextView::mousePressEvent(event);
}

bool VosselNativeTextView::isLinkAt(const QPoint &viewportPoint) const
{
    const qsizetype index = cursorForPosition(viewportPoint).position();
    const NoteTextRange line = TextLines::lineRange(text(), index);
    for (const NoteLinkMarkup::Match &m : NoteLinkMarkup::matches(text(), line))
        if (index >= m.titleRange.location && index < TextLines::end(m.titleRange))
            return true;
    for (const NoteBodyLinks::BareLink &l : NoteBodyLinks::bareLinks(text(), line))
        if (index >= l.range.location && index < TextLines::end(l.range))
            return true;
    return false;
}

void VosselNativeTextView::updateLinkCursor(const QPoint &viewportPoint, Qt::KeyboardModifiers modifiers)
{
    const bool onLink = (modifiers & Qt::ControlModifier) && viewport()->rect().contains(viewportPoint)
                        && isLinkAt(viewportPoint);
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void VosselNativeTextView::mouseMoveEvent(QMouseEvent *event)
{
    updateLinkCursor(event->position().toPoint(), event->modifiers());
    VosselEditableTextView::mouseMoveEvent(event);
}

void VosselNativeTextView::keyReleaseEvent(QKeyEvent *event)
{
    // Letting Ctrl go over a link gives the text beam back without a mouse move.
    if (event->key() == Qt::Key_Control)
        updateLinkCursor(viewport()->mapFromGlobal(QCursor::pos()), event->modifiers());
    VosselEditableTextView::keyReleaseEvent(event);
}

void VosselNativeTextView::contextMenuEvent(QContextMenuEvent *event)
{
    caretBeforeContextClick = selectedRange().location;
    QMenu *menu = createStandardContextMenu(event->pos());
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-undo")) {
            action->setEnabled(editingUndoManager()->canUndo());
            disconnect(action, nullptr, nullptr, nullptr);
            connect(action, &QAction::triggered, editingUndoManager(), &QUndoStack::undo);
        } else if (action->objectName() == QStringLiteral("edit-redo")) {
            action->setEnabled(editingUndoManager()->canRedo());
            disconnect(action, nullptr, nullptr, nullptr);
            connect(action, &QAction::triggered, editingUndoManager(), &QUndoStack::redo);
        } else if (action->objectName() == QStringLiteral("edit-paste")) {
            disconnect(action, nullptr, nullptr, nullptr);
            action->setEnabled(!isReadOnly());
            connect(action, &QAction::triggered, this, &VosselNativeTextView::paste);
        }
    }
    if (checklistCoordinator)
        NoteBodyContextMenu::build(*menu, *this, *checklistCoordinator, event->pos(), *caretBeforeContextClick);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    caretBeforeContextClick.reset();
}

void VosselNativeTextView::showEvent(QShowEvent *event)
{
    VosselEditableTextView::showEvent(event);
    QPointer<VosselNativeTextView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        if (self->checklistCoordinator)
            self->checklistCoordinator->applyPendingFocusRequest();
        if (self->focusOnAttach) {
            self->focusOnAttach = false;
            self->setFocus(Qt::OtherFocusReason);
            if (self->caretAtEndOnAttach) {
                self->caretAtEndOnAttach = false;
                self->setSelectedRange({self->text().size(), 0});
            }
            if (self->scrollCaretIntoViewOnAttach)
                self->ensureCursorVisible();
        }
    });
}

void VosselNativeTextView::focusInEvent(QFocusEvent *event)
{
    VosselEditableTextView::focusInEvent(event);
}

void VosselNativeTextView::paste()
{
    const QMimeData *source = pasteSource ? pasteSource : QGuiApplication::clipboard()->mimeData();
    if (!source || isReadOnly())
        return;
    insertFromMimeData(source);
}

bool VosselNativeTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() || (holdsImage(source) && onPasteImage);
}

void VosselNativeTextView::insertFromMimeData(const QMimeData *source)
{
    // An image goes to the host; when no handler takes it, a text beside it is pasted.
    if (holdsImage(source) && onPasteImage && onPasteImage(source))
        return;
    if (source->hasText())
        insertText(source->text());
}

void VosselNativeTextView::dragEnterEvent(QDragEnterEvent *event)
{
    if (holdsImage(event->mimeData())) {
        event->ignore();
        return;
    }
    VosselEditableTextView::dragEnterEvent(event);
}

void VosselNativeTextView::dragMoveEvent(QDragMoveEvent *event)
{
    if (holdsImage(event->mimeData())) {
        event->ignore();
        return;
    }
    VosselEditableTextView::dragMoveEvent(event);
}

void VosselNativeTextView::dropEvent(QDropEvent *event)
{
    if (holdsImage(event->mimeData())) {
        event->ignore();
        return;
    }
    VosselEditableTextView::dropEvent(event);
}

void VosselNativeTextView::drawOverlay(QPainter &painter)
{
    if (checklistCoordinator)
        checklistCoordinator->drawChecklistBoxes(painter, viewport()->rect());
}

} // namespace vossel
