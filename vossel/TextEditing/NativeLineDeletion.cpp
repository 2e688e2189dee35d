#include "vossel/TextEditing/NativeLineDeletion.h"

#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/TextLines.h"
#include "vossel/TextEditing/VosselEditableTextView.h"

#include <QTimer>

namespace vossel {

std::optional<NoteTextRange> NativeLineDeletion::lineDeletionRange(QStringView text, NoteTextRange selection)
{
    const qsizetype n = text.size(), l = selection.location, k = selection.length;
    if (l < 0 || l > n || n - l < k)
        return std::nullopt;
    if (n == 0)
        return NoteTextRange{0, 0};
    NoteTextRange r = TextLines::lineRange(text, l);
    if (k > 0) {
        const NoteTextRange last = TextLines::lineRange(text, l + k - 1);
        r.length = std::max(TextLines::end(r), TextLines::end(last)) - r.location;
    }
    const bool endsWithBreak = TextLines::isLineTerminator(text[n - 1].unicode());
    if (r.location == 0)
        return r;
    if (r.length > 0 && (endsWithBreak || TextLines::end(r) < n))
        return r;
    qsizetype grow = 1;
    if (r.location >= 2 && text[r.location - 1] == u'\n' && text[r.location - 2] == u'\r')
        grow = 2;
    return NoteTextRange{r.location - grow, r.length + grow};
}

bool NativeLineDeletion::handleKeyDown(const QKeyEvent &event, VosselEditableTextView &view)
{
    if (!EditorShortcuts::shared().shortcut(EditorShortcutAction::deleteLine).matches(event))
        return false;
    if (!view.hasFocus() || view.isReadOnly())
        return false;
    if (!view.hasMarkedText())
        return deleteCurrentLine(view);
    pendingComposition = true;
    return true;
}

void NativeLineDeletion::finishPendingDeletion(VosselEditableTextView &view)
{
    if (!pendingComposition || insertionDepth != 0 || view.hasMarkedText())
        return;
    pendingComposition = false;
    const int generation = editGeneration;
    const NoteTextRange selection = view.selectedRange();
    QPointer<VosselEditableTextView> weakView(&view);
    QPointer<QWidget> window(view.window());
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, &view, [this, weakView, window, alive, generation, selection] {
        if (alive.expired() || !weakView || !window || weakView->window() != window)
            return;
        if (editGeneration != generation || !weakView->hasFocus() || weakView->hasMarkedText()
            || !(weakView->selectedRange() == selection))
            return;
        deleteCurrentLine(*weakView);
    });
}

bool NativeLineDeletion::deleteCurrentLine(VosselEditableTextView &view)
{
    if (view.isReadOnly() || view.hasMarkedText())
        return false;
    const std::optional<NoteTextRange> r = lineDeletionRange(view.text(), view.selectedRange());
    if (!r)
        return false;
    if (r->length > 0) {
        view.breakUndoCoalescing();
        view.beginUndoGroup(QString::fromUtf8(undoName));
        view.insertText(QString(), *r);
        view.endUndoGroup();
        view.breakUndoCoalescing();
        view.setSelectedRange({std::min<qsizetype>(view.text().size(), r->location), 0});
        view.ensureCursorVisible();
    }
    return true;
}

} // namespace vossel
