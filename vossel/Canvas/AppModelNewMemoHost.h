#pragma once

#include "vossel/CanvasGeometry/NewMemoHost.h"

namespace vossel {

class AppModel;

// The new-memo placement's view of the application model: the selected canvas, its cards
// and shelves, and the memo creation itself.
class AppModelNewMemoHost : public NewMemoHost
{
public:
    explicit AppModelNewMemoHost(AppModel &model) : m_model(model) {}

    QUuid selectedCanvasID() const override;
    std::optional<QUuid> selectedCardID() const override;
    std::optional<Date> selectedDietDay(const QUuid &canvasID) const override;
    std::vector<Note> notesOnCanvas(const QUuid &canvasID, const std::optional<Date> &day) override;
    NoteCanvasMetrics::IDSet knownVideoIDs() const override;
    std::vector<QRectF> shelfFrames(const QUuid &canvasID) override;
    std::vector<std::pair<CanvasObjectKey, QRectF>> canvasObjectFrames(const QUuid &canvasID) override;
    QPointF freeCanvasPosition(const QUuid &canvasID, const std::vector<QRectF> &avoiding,
                               const std::optional<Date> &day, QSizeF size, QPointF preferred) override;
    std::optional<QUuid> createMemo(QPointF position, bool openInWindow) override;
    bool hasNoteStore() const override;
    void setNoteBody(const QUuid &id, const QString &body) override;
    bool saveNote(const QUuid &id) override;
    bool queueDietMemoAnalysis(const QUuid &id) override;

private:
    AppModel &m_model;
};

} // namespace vossel
