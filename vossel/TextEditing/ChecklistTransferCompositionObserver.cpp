#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"

namespace vossel {

ChecklistTransferNotices &ChecklistTransferNotices::shared()
{
    static ChecklistTransferNotices *notices = new ChecklistTransferNotices;
    return *notices;
}

void ChecklistTransferCompositionObserver::postWillCaptureSnapshot(const QUuid &noteID)
{
    emit ChecklistTransferNotices::shared().willCaptureSnapshot(noteID);
}

void ChecklistTransferCompositionObserver::observe(std::optional<QUuid> noteID, QObject *editor,
                                                   std::function<void()> commit)
{
    if (!noteID || noteID->isNull()) {
        stopObserving();
        return;
    }
    m_noteID = noteID;
    m_editor = editor;
    m_commit = std::move(commit);
    if (m_token)
        return;
    m_token = QObject::connect(
        &ChecklistTransferNotices::shared(), &ChecklistTransferNotices::willCaptureSnapshot,
        [this](const QUuid &id) {
            if (!id.isNull() && m_noteID && *m_noteID == id && m_editor && m_commit)
                m_commit();
        });
}

void ChecklistTransferCompositionObserver::stopObserving()
{
    if (m_token)
        QObject::disconnect(m_token);
    m_token = {};
    m_noteID.reset();
    m_editor = nullptr;
    m_commit = nullptr;
}

} // namespace vossel
