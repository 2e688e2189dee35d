#pragma once

#include "vossel/Canvas/NoteCanvasView.h"

#include <QMessageBox>
#include <functional>
#include <memory>

class QWidget;

namespace vossel {

// The confirmation shown while a deletion waits on the canvas: "취소" (the default) and the
// destructive "삭제", with the screen's message shown verbatim as plain text. Either answer
// clears the pending deletion.
namespace CanvasDeleteAlert {

inline const QString objectName = QStringLiteral("canvas-delete-confirmation");
inline const QString cancelTitle = QStringLiteral("취소");
inline const QString deleteTitle = QStringLiteral("삭제");

struct Box
{
    std::unique_ptr<QMessageBox> box;
    QAbstractButton *cancel = nullptr;
    QAbstractButton *remove = nullptr;
};

// The alert for a pending deletion, window-modal over `parent`.
Box make(const NoteCanvasView::PendingDeletion &deletion, QWidget *parent);

// What a finished alert does: confirming deletes what was recorded (the card frame of the
// time of asking, not the card's place now); both answers clear `deletionCandidate`.
void cancelDeletion(NoteCanvasView &canvas);
void confirmDeletion(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion);
void answer(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion, bool confirmed);

// Shows the alert and waits for the answer.
void present(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion, QWidget *parent);

} // namespace CanvasDeleteAlert
} // namespace vossel
