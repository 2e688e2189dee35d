#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"

#include <QPointer>

namespace vossel {

namespace {

struct NamePrompt
{
    QString title;
    QString placeholder;
};

const NamePrompt newCanvasPrompt{QStringLiteral("새 캔버스 이름"), QStringLiteral("캔버스 이름")};
const NamePrompt newFolderPrompt{QStringLiteral("새 보관함 이름"), QStringLiteral("보관함 이름")};

} // namespace

void NoteCanvasView::presentNewCanvasName(const QUuid &id, const CardPositions &positions, QSizeF canvasSize)
{
    const auto note = m_model.note(id);
    if (!m_model.store || !interactions.askName || !note || !isLiveOnThisCanvas(*note))
        return;
    QPointer<NoteCanvasView> self(this);
    interactions.askName(newCanvasPrompt.title, newCanvasPrompt.placeholder, cardFrame(*note, positions, canvasSize),
                         [self, id, positions, canvasSize](const QString &name) {
                             if (self)
                                 self->createCanvasAndMove(name, id, positions, canvasSize);
                         });
}

void NoteCanvasView::presentNewArchiveFolderName(const QUuid &id, const CardPositions &positions, QSizeF canvasSize)
{
    const auto note = m_model.note(id);
    if (!m_model.store || !interactions.askName || !note || !isLiveOnThisCanvas(*note))
        return;
    QPointer<NoteCanvasView> self(this);
    interactions.askName(newFolderPrompt.title, newFolderPrompt.placeholder, cardFrame(*note, positions, canvasSize),
                         [self, id, positions, canvasSize](const QString &name) {
                             if (self)
                                 self->createFolderAndArchive(name, id, positions, canvasSize);
                         });
}

void NoteCanvasView::createCanvasAndMove(const QString &name, const QUuid &id, const CardPositions &positions,
                                         QSizeF canvasSize)
{
    if (!m_model.store)
        return;
    if (const auto made = m_model.createCanvas(name))
        moveFromCanvas(id, *made, positions, canvasSize);
}

void NoteCanvasView::createFolderAndArchive(const QString &name, const QUuid &id, const CardPositions &positions,
                                            QSizeF canvasSize)
{
    if (!m_model.store)
        return;
    if (const auto made = m_model.addArchiveFolder(name))
        archiveFromCanvas(id, made, positions, canvasSize);
}

} // namespace vossel
