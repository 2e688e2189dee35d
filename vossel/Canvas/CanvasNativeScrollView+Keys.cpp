#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "VosselCore/Base/UnicodeText.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"
#include "vossel/CanvasInk/CanvasInkSession.h"
#include "vossel/CanvasView/CanvasInkInput.h"
#include "vossel/Shell/EditorShortcuts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

namespace vossel {

namespace {

constexpr Qt::KeyboardModifiers fourModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifiers modifiersOf(const QKeyEvent &event) { return event.modifiers() & fourModifiers; }

std::optional<CanvasArrow> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return CanvasArrow::left;
    case Qt::Key_Right:
        return CanvasArrow::right;
    case Qt::Key_Up:
        return CanvasArrow::up;
    case Qt::Key_Down:
        return CanvasArrow::down;
    default:
        return std::nullopt;
    }
}

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isEditableTextWidget(QWidget *w)
{
    if (auto *edit = qobject_cast<QTextEdit *>(w))
        return !edit->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return !line->isReadOnly();
    return false;
}

} // namespace

bool CanvasNativeScrollView::startsTypeToCreate(const QKeyEvent &event) const
{
    if (event.type() != QEvent::KeyPress)
        return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event.text().isEmpty())
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
        return false;
    default:
        break;
    }
    for (const char32_t c : text::scalars(event.text())) {
        // Controls, white space and new lines, and the private-use function-key characters.
        if (text::isControlScalar(c) || text::hasWhiteSpaceProperty(c) || text::isLineBreakScalar(c) || (c >= 0xF700 && c <= 0xF8FF))
            return false;
    }
    return true;
}

void CanvasNativeScrollView::keyPressEvent(QKeyEvent *event)
{
    handleKeyDown(event);
}

bool CanvasNativeScrollView::event(QEvent *event)
{
    // Tab steps canvases before the focus chain sees it.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            key->accept();
            handleKeyDown(key);
            if (key->isAccepted())
                return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool CanvasNativeScrollView::handleEscape(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || modifiersOf(*event) != Qt::NoModifier)
        return false;
    if (boardEscape && boardEscape())
        return true;
    if (selectedNoteID && !inlineEditingNoteID && !m_noteDrag && onBlankCanvasClick) {
        onBlankCanvasClick();
        return true;
    }
    return false;
}

void CanvasNativeScrollView::handleKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Modifier keys alone are no commands (they only change the flags of the next key).
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock) {
        event->ignore();
        return;
    }
    event->accept();
    const Qt::KeyboardModifiers mods = modifiersOf(*event);
    const bool exactlyCommand = mods == Qt::ControlModifier;
    const bool exactlyShift = mods == Qt::ShiftModifier;
    const auto arrow = arrowOf(key);

    if (key == Qt::Key_Escape && ink && ink->drawingMode()) {
        ink->setDrawingMode(false);
        return;
    }
    if (!m_keysForNewNote.empty()) {
        PendingKey pending;
        pending.key = std::make_unique<QKeyEvent>(event->type(), key, event->modifiers(), event->text(),
                                                  event->isAutoRepeat(), ushort(event->count()));
        m_keysForNewNote.push_back(std::move(pending));
        return;
    }
    if (handleEscape(event))
        return;
    if (!(arrow && exactlyShift))
        endKeyboardNudge();

    bool checkbox = false;
    if (const auto keys = KeyShortcut::keysOf(*event)) {
        std::pair<std::uint16_t, std::uint64_t> binding{34, KeyShortcut::commandBit};
        if (checkboxShortcut) {
            if (const auto custom = checkboxShortcut())
                binding = *custom;
        } else {
            const KeyShortcut stored = EditorShortcuts::shared().shortcut(EditorShortcutAction::insertCheckbox);
            if (stored.keyCode != 0)
                binding = {stored.keyCode, stored.modifierRawValue};
        }
        checkbox = keys->first == binding.first && keys->second == binding.second;
    }
    if ((!ink || !ink->drawingMode()) && isIdle() && (startsTypeToCreate(*event) || checkbox) && onTypeToCreate
        && onTypeToCreate()) {
        startTypeToCreate(std::make_unique<QKeyEvent>(event->type(), key, event->modifiers(), event->text(),
                                                      event->isAutoRepeat(), ushort(event->count())),
                          nullptr);
        return;
    }
    if (key == Qt::Key_D && exactlyCommand && isIdle() && onDeleteSelectedNote) {
        onDeleteSelectedNote();
        return;
    }
    if (key == Qt::Key_B && exactlyCommand && isIdle() && onArchiveSelectedNote) {
        onArchiveSelectedNote();
        return;
    }
    if (key == Qt::Key_C && exactlyCommand && selectedNoteTextForCopy) {
        copySelectedNoteText();
        return;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && isIdle() && onStepCanvas) {
        onStepCanvas(!(mods & Qt::ShiftModifier) && key != Qt::Key_Backtab);
        return;
    }

    bool plain = false;
    bool shiftBranch = false;
    if (exactlyShift) {
        shiftBranch = true;
    } else if (mods == Qt::NoModifier) {
        if (key == Qt::Key_Space && !event->isAutoRepeat() && presentSelectedCardMenu())
            return;
        plain = true;
    }
    if (shiftBranch && arrow) {
        if (shiftArrowOnSelection && isIdle() && selectedNoteID && selectedNoteID != inlineEditingNoteID
            && shiftArrowOnSelection(*selectedNoteID, *arrow))
            return;
        if (nudgeSelectedCard(*arrow))
            return;
    }
    if (plain && arrow && isIdle() && onMoveSelection && onMoveSelection(*arrow))
        return;
    if (isReturn(key)) {
        if (exactlyCommand && !event->isAutoRepeat() && isIdle() && selectedNoteID && onOpenSelectedNoteWindow) {
            onOpenSelectedNoteWindow();
            return;
        }
        if (plain && isIdle() && onActivateSelectedNote) {
            onActivateSelectedNote();
            return;
        }
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        // Escape that nothing took cancels what the pointer is doing.
        cancelOperation();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        // Letters no command took are swallowed without a beep.
        return;
    }
}

void CanvasNativeScrollView::inputMethodEvent(QInputMethodEvent *event)
{
    const auto copy = [event] {
        auto clone = std::make_unique<QInputMethodEvent>(event->preeditString(), event->attributes());
        clone->setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
        return clone;
    };
    if (!m_keysForNewNote.empty()) {
        m_keysForNewNote.push_back(PendingKey{nullptr, copy()});
        event->accept();
        return;
    }
    const bool typing = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    if (typing && (!ink || !ink->drawingMode()) && isIdle() && onTypeToCreate && onTypeToCreate()) {
        startTypeToCreate(nullptr, copy());
        event->accept();
        return;
    }
    event->ignore();
}

void CanvasNativeScrollView::startTypeToCreate(std::unique_ptr<QKeyEvent> key,
                                               std::unique_ptr<QInputMethodEvent> inputMethod)
{
    m_keysForNewNote.clear();
    m_keysForNewNote.push_back(PendingKey{std::move(key), std::move(inputMethod)});
    if (!m_keyHoldMonitor) {
        qApp->installEventFilter(this);
        m_keyHoldMonitor = true;
    }
    scheduleTypeToCreateReplay(0);
}

bool CanvasNativeScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate)
        claimFocus(false);
    if (watched == window() && event->type() == QEvent::WindowDeactivate)
        inkSession().windowResignedKey();
    if (routeChildPointerEvent(watched, event))
        return true;
    // While a memo is made for typing, every key anywhere waits for its editor.
    if (m_keyHoldMonitor && !m_keysForNewNote.empty() && watched->isWidgetType()) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            m_keysForNewNote.push_back(PendingKey{std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                                              key->text(), key->isAutoRepeat(),
                                                                              ushort(key->count())),
                                                  nullptr});
            return true;
        }
        if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            auto clone = std::make_unique<QInputMethodEvent>(im->preeditString(), im->attributes());
            clone->setCommitString(im->commitString(), im->replacementStart(), im->replacementLength());
            m_keysForNewNote.push_back(PendingKey{nullptr, std::move(clone)});
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CanvasNativeScrollView::scheduleTypeToCreateReplay(int attempt)
{
    m_typeToCreateReplay = m_clock->schedule(typeToCreateInterval, [this, attempt] { replayTypeToCreateKeys(attempt); });
}

void CanvasNativeScrollView::replayTypeToCreateKeys(int attempt)
{
    QWidget *target = nullptr;
    for (QWidget *candidate : {window()->focusWidget(), QApplication::focusWidget()})
        if (candidate && candidate != this && isEditableTextWidget(candidate)) {
            target = candidate;
            break;
        }
    if (!target) {
        if (attempt >= typeToCreateAttempts - 1)
            endTypeToCreateBuffering();
        else
            scheduleTypeToCreateReplay(attempt + 1);
        return;
    }
    std::vector<PendingKey> keys = std::move(m_keysForNewNote);
    endTypeToCreateBuffering();
    QPointer<QWidget> guard(target);
    for (PendingKey &pending : keys) {
        if (!guard)
            break;
        if (pending.key)
            QCoreApplication::sendEvent(guard, pending.key.get());
        else if (pending.inputMethod)
            QCoreApplication::sendEvent(guard, pending.inputMethod.get());
    }
}

void CanvasNativeScrollView::endTypeToCreateBuffering()
{
    m_keysForNewNote.clear();
    if (m_keyHoldMonitor) {
        qApp->removeEventFilter(this);
        m_keyHoldMonitor = false;
    }
    m_typeToCreateReplay = {};
}

// --- Copy ---

void CanvasNativeScrollView::copySelectedNoteText()
{
    if (!selectedNoteTextForCopy)
        return;
    const auto text = selectedNoteTextForCopy();
    if (!text || text->isEmpty())
        return;
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(*text);
}

// --- card menu from the keyboard ---

bool CanvasNativeScrollView::presentSelectedCardMenu()
{
    if (window()->focusWidget() != this || (ink && ink->drawingMode()) || inlineEditingNoteID || m_noteDrag || m_noteResize || m_panStart
        || !selectedNoteID)
        return false;
    const auto index = m_document.regionIndex(*selectedNoteID);
    if (!index)
        return false;
    const QRectF frame = m_document.cardRegions()[*index].frame;
    QMenu *menu = cardContextMenu ? cardContextMenu(*selectedNoteID, this) : nullptr;
    if (menu) {
        const QRectF clipped = frame.intersected(documentVisibleRect());
        const QRectF anchor = clipped.isEmpty() ? frame : clipped;
        const QPointF point(anchor.left() + std::min(anchor.width() * 0.5, 12.0),
                            anchor.top() + std::min(anchor.height() * 0.5, 36.0));
        if (presentCardContextMenu) {
            presentCardContextMenu(menu, point, viewport());
        } else {
            connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
            menu->popup(viewport()->mapToGlobal(viewportPoint(point).toPoint()));
        }
    }
    return true;
}

} // namespace vossel
