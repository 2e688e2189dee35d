#pragma once

#include <QPoint>
#include <QString>

class QMenu;

namespace vossel {

class VosselNativeTextView;
class NoteTextViewCoordinator;

// The memo's own commands on top of the body's standard context menu: the checklist item
// under the pointer, copying all unfinished items, splitting the memo at the caret and
// renaming a titled link. Each item carries its identifier as object name.
namespace NoteBodyContextMenu {

void build(QMenu &menu, VosselNativeTextView &view, NoteTextViewCoordinator &coordinator, const QPoint &viewportPoint,
           qsizetype caret);
// Whether the memo can be split at the offset: inside the text, ink on both sides.
bool canSplit(const QString &text, qsizetype offset);

} // namespace NoteBodyContextMenu
} // namespace vossel
