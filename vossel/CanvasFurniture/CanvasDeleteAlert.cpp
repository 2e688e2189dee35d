#include "vossel/CanvasFurniture/CanvasDeleteAlert.h"

#include <QLabel>
#include <QPushButton>

namespace vossel::CanvasDeleteAlert {

Box make(const NoteCanvasView::PendingDeletion &deletion, QWidget *parent)
{
    Box result;
    result.box = std::make_unique<QMessageBox>(QMessageBox::Warning, deletion.title(), deletion.title(),
                                               QMessageBox::NoButton, parent);
    QMessageBox &box = *result.box;
    box.setObjectName(objectName);
    box.setWindowModality(Qt::WindowModal);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(deletion.message());
    // The informative label follows the box's text format only for rich-text detection; keep
    // the message verbatim.
    for (auto *label : box.findChildren<QLabel *>())
        if (label->objectName() == QLatin1String("qt_msgbox_informativelabel"))
            label->setTextFormat(Qt::PlainText);
    result.cancel = box.addButton(cancelTitle, QMessageBox::RejectRole);
    result.remove = box.addButton(deleteTitle, QMessageBox::DestructiveRole);
    box.setDefaultButton(qobject_cast<QPushButton *>(result.cancel));
    box.setEscapeButton(result.cancel);
    return result;
}

void cancelDeletion(NoteCanvasView &canvas) { canvas.deletionCandidate.reset(); }

void confirmDeletion(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion)
{
    canvas.performDeletion(deletion);
    canvas.deletionCandidate.reset();
}

void answer(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion, bool confirmed)
{
    if (confirmed)
        confirmDeletion(canvas, deletion);
    else
        cancelDeletion(canvas);
}

void present(NoteCanvasView &canvas, const NoteCanvasView::PendingDeletion &deletion, QWidget *parent)
{
    Box alert = make(deletion, parent);
    alert.box->exec();
    answer(canvas, deletion, alert.box->clickedButton() == alert.remove);
}

} // namespace vossel::CanvasDeleteAlert
