#include "vossel/NoteEditor/NoteEditorFocus.h"

#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/VosselEditableTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>

namespace vossel {

NoteEditorFocus::NoteEditorFocus(QObject *parent) : QObject(parent) {}

void NoteEditorFocus::publish(bool composing)
{
    m_isComposing = composing;
    emit isComposingChanged(composing);
    if (onCompositionChange)
        onCompositionChange(composing);
}

void NoteEditorFocus::setBodyComposing(bool v)
{
    if (m_bodyIsComposing == v)
        return;
    m_bodyIsComposing = v;
    publish(v || m_titleIsComposing);
}

void NoteEditorFocus::setTitleComposing(bool v)
{
    if (m_titleIsComposing == v)
        return;
    m_titleIsComposing = v;
    publish(v || m_bodyIsComposing);
}

void NoteEditorFocus::resetComposition()
{
    if (!m_bodyIsComposing && !m_titleIsComposing)
        return;
    m_bodyIsComposing = m_titleIsComposing = false;
    publish(false);
}

void NoteEditorFocus::commitTitleComposition()
{
    if (title && title->hasMarkedText())
        title->commitMarkedText();
}

bool NoteEditorFocus::handleOrganizeShortcut(const QKeyEvent *event)
{
    if (!onOrganizeShortcut || !EditorShortcuts::shared().shortcut(EditorShortcutAction::organize).matches(*event))
        return false;
    if ((body && body->hasMarkedText()) || (title && title->hasMarkedText()))
        return false;
    onOrganizeShortcut();
    return true;
}

namespace {
bool plain(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
} // namespace

bool NoteEditorFocus::handleBodyKey(const QKeyEvent *event, VosselEditableTextView *view)
{
    if (view != body || !plain(event))
        return false;
    const std::optional<CaretLineInfo> p = caretLineInfo(*view);
    if (!p)
        return false;
    if (event->key() == Qt::Key_Up) {
        if (!p->onFirstLine)
            return false;
        return focusAuthor(view) || moveCaret(view, title, true, p->x);
    }
    if (!onLeaveCard)
        return false;
    if (event->key() == Qt::Key_Left && p->index == 0) {
        if (title && !title->text().isEmpty())
            return focusAtEnd(title);
        return onLeaveCard(CanvasArrow::left);
    }
    if (event->key() == Qt::Key_Right && p->index == view->text().size())
        return onLeaveCard(CanvasArrow::right);
    if (event->key() == Qt::Key_Down && p->onLastLine)
        return onLeaveCard(CanvasArrow::down);
    return false;
}

bool NoteEditorFocus::handleTitleKey(const QKeyEvent *event, VosselEditableTextView *view)
{
    if (view != title || !plain(event))
        return false;
    const std::optional<CaretLineInfo> p = caretLineInfo(*view);
    if (!p)
        return false;
    if (event->key() == Qt::Key_Down)
        return focusAuthor(view) || moveCaret(view, body, false, p->x);
    if (!onLeaveCard)
        return false;
    if (event->key() == Qt::Key_Left && p->index == 0)
        return onLeaveCard(CanvasArrow::left);
    if (event->key() == Qt::Key_Right && p->index == view->text().size()) {
        if (body && !body->text().isEmpty()) {
            focusBody(view);
            return true;
        }
        return onLeaveCard(CanvasArrow::right);
    }
    if (event->key() == Qt::Key_Up && p->onFirstLine)
        return onLeaveCard(CanvasArrow::up);
    return false;
}

bool NoteEditorFocus::focusAuthor(QWidget *from)
{
    if (!author || !from || author->window() != from->window() || author->isReadOnly())
        return false;
    if (auto *text = qobject_cast<VosselEditableTextView *>(from); text && text->hasMarkedText())
        return false;
    author->setFocus(Qt::OtherFocusReason);
    author->setCursorPosition(int(author->text().size()));
    return true;
}

void NoteEditorFocus::focusBody(QWidget *from)
{
    if (!body || !from || body->window() != from->window() || body->isReadOnly())
        return;
    body->setFocus(Qt::OtherFocusReason);
    body->setSelectedRange({0, 0});
    body->ensureCursorVisible();
}

void NoteEditorFocus::focusTitleFromAuthor()
{
    if (!author || !title || author->window() != title->window())
        return;
    title->setFocus(Qt::OtherFocusReason);
    title->setSelectedRange({title->text().size(), 0});
    title->ensureCursorVisible();
}

void NoteEditorFocus::leaveAuthorToBody()
{
    if (author && author->hasFocus())
        focusBody(author);
}

bool NoteEditorFocus::addCheckboxInBody()
{
    auto *native = qobject_cast<VosselNativeTextView *>(body.data());
    if (!native || (title && title->hasMarkedText()))
        return false;
    if (!native->hasFocus())
        native->setFocus(Qt::OtherFocusReason);
    native->commitMarkedText();
    return native->checklistCoordinator && native->checklistCoordinator->addCheckboxAtSelection();
}

void NoteEditorFocus::retryBodyFocusRequest()
{
    auto *native = qobject_cast<VosselNativeTextView *>(body.data());
    if (native && native->checklistCoordinator)
        native->checklistCoordinator->applyPendingFocusRequest();
}

std::optional<CaretLineInfo> NoteEditorFocus::caretLineInfo(const VosselEditableTextView &view)
{
    if (view.hasMarkedText() || view.textCursor().hasSelection())
        return std::nullopt;
    const QTextCursor cursor = view.textCursor();
    const QRect rect = view.cursorRect(cursor);
    CaretLineInfo info;
    info.index = cursor.position();
    info.x = view.viewport()->mapToGlobal(rect.topLeft()).x();
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    const int relative = cursor.position() - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(relative) : QTextLine();
    const int lineNumber = line.isValid() ? line.lineNumber() : 0;
    const int lineCount = layout ? std::max(1, layout->lineCount()) : 1;
    info.onFirstLine = block == view.document()->firstBlock() && lineNumber == 0;
    info.onLastLine = block == view.document()->lastBlock() && lineNumber == lineCount - 1;
    return info;
}

bool NoteEditorFocus::moveCaret(VosselEditableTextView *from, VosselEditableTextView *to, bool toLastLine, qreal globalX)
{
    if (!to || !from || to->window() != from->window() || to->isReadOnly() || to->hasMarkedText())
        return false;
    const QTextBlock block = toLastLine ? to->document()->lastBlock() : to->document()->firstBlock();
    const QTextLayout *layout = block.layout();
    qsizetype index = toLastLine ? to->text().size() : 0;
    if (layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(toLastLine ? layout->lineCount() - 1 : 0);
        const QPointF origin = to->viewport()->mapFromGlobal(QPointF(globalX, 0));
        const qreal layoutX = origin.x() + to->horizontalScrollBar()->value() - layout->position().x();
        index = block.position() + line.xToCursor(layoutX);
    }
    to->setFocus(Qt::OtherFocusReason);
    to->setSelectedRange({index, 0});
    to->ensureCursorVisible();
    return true;
}

bool NoteEditorFocus::focusAtEnd(VosselEditableTextView *view)
{
    if (!view || view->isReadOnly())
        return false;
    view->setFocus(Qt::OtherFocusReason);
    view->setSelectedRange({view->text().size(), 0});
    view->ensureCursorVisible();
    return true;
}

} // namespace vossel
