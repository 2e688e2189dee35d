#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// What the new-memo placement asks of the application model. The model implements it;
// tests use a plain double.
class NewMemoHost
{
public:
    // An object that occupies a canvas: a memo card or a bookshelf.
    struct CanvasObjectKey
    {
        enum class Kind { note, shelf };
        Kind kind = Kind::note;
        QUuid id;
        friend bool operator==(const CanvasObjectKey &, const CanvasObjectKey &) = default;
    };

    virtual ~NewMemoHost() = default;

    virtual QUuid selectedCanvasID() const = 0;
    virtual std::optional<QUuid> selectedCardID() const = 0;
    // The day the diet view shows for the canvas; none without a diet controller.
    virtual std::optional<Date> selectedDietDay(const QUuid &canvasID) const = 0;
    virtual std::vector<Note> notesOnCanvas(const QUuid &canvasID, const std::optional<Date> &day) = 0;
    virtual NoteCanvasMetrics::IDSet knownVideoIDs() const = 0;
    virtual std::vector<QRectF> shelfFrames(const QUuid &canvasID) = 0;
    virtual std::vector<std::pair<CanvasObjectKey, QRectF>> canvasObjectFrames(const QUuid &canvasID) = 0;
    virtual QPointF freeCanvasPosition(const QUuid &canvasID, const std::vector<QRectF> &avoiding,
                                       const std::optional<Date> &day, QSizeF size, QPointF preferred) = 0;
    // Saves a new empty memo on the selected canvas; none when saving failed.
    virtual std::optional<QUuid> createMemo(QPointF position, bool openInWindow) = 0;

    virtual bool hasNoteStore() const = 0;
    virtual void setNoteBody(const QUuid &id, const QString &body) = 0;
    virtual bool saveNote(const QUuid &id) = 0;
    virtual bool queueDietMemoAnalysis(const QUuid &id) = 0;
};

namespace NoteCanvasMetrics {
// Places a plain new memo beside the selected card, clear of everything on the canvas,
// and creates it there. The new memo's id, or none when creation made nothing.
std::optional<QUuid> nextNoteSlot(NewMemoHost &host, bool openInWindow);
// A new memo holding pasted text at the free position beside the selected card.
std::optional<QUuid> createMemoFromPastedText(NewMemoHost &host, const QString &text);
} // namespace NoteCanvasMetrics

} // namespace vossel
