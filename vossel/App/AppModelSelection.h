#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/Canvas/CanvasSelectionState.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// Memo selection: every feature that makes a memo card the current one goes through
// selectNote, which keeps the card selection, the stored selection, the canvas state and
// the selected canvas in step.
class AppModelSelection : public virtual AppModelFeature
{
public:
    static inline const QString selectedNoteIDKey = QStringLiteral("Wembi.selectedNoteID");

    // The selected card of the main canvas area, and of the inbox.
    CanvasSelectionState canvasSelection;
    CanvasSelectionState inboxSelection;

    // Selects the memo (or clears the selection for none). A memo on a reading goal's
    // canvas whose book stands on a shelf opens the book canvas instead; a memo of the
    // inbox is shown in the inbox.
    void selectNote(const std::optional<QUuid> &id);

    // Whether the memo lives on the inbox canvas.
    bool isInboxNote(const Note &note) const;
    // Shows an inbox memo in the inbox: selects it in the inbox's card selection.
    void revealInboxNote(const QUuid &id);
    // Shows a hidden canvas again; whether it is visible afterwards. A store failure is
    // shown in `actionError`.
    bool unhideCanvas(const QUuid &canvasID);
    // The shelved book memo of the reading goal that owns the canvas; the books feature
    // brings the shelves, until then there is none.
    std::optional<QUuid> bookNoteID(const QUuid &readingGoalCanvasID) const;
    // Opens a book's canvas over the main window; false while books have no canvases.
    bool openBookCanvas(const QUuid &bookNoteID);
    // Among the unarchived memos of the canvas, the one ranked first by `updatedAt` (latest
    // first) and id.
    std::optional<QUuid> firstNote(const QUuid &canvasID) const;

protected:
    AppModelSelection();
    ~AppModelSelection();
};

} // namespace vossel
