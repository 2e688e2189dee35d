#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteList.h"
#include "platform/Defaults/UserDefaults.h"

#include <QUuid>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The bookkeeping behind the main window's canvases: the canvas list, the selected canvas,
// the canvas of every memo, active memo counts, archived memos and the card last selected
// on each canvas. A value: callers take a copy, change it and store it back. Only the
// selected canvas and the remembered cards are persisted.
struct MemoCanvasState
{
    static inline const QString selectedCanvasKey = QStringLiteral("Wembi.selectedCanvasID");
    static inline const QString rememberedNotesKey = QStringLiteral("Wembi.selectedNoteIDsByCanvas");
    static inline const QString selectedNoteKey = QStringLiteral("Wembi.selectedNoteID");

    std::shared_ptr<UserDefaults> preferences;
    std::vector<MemoCanvas> canvases;
    QUuid selectedCanvasID = MemoCanvas::defaultID();
    std::map<QUuid, QUuid> canvasIDByNoteID;
    std::map<QUuid, qint64> activeNoteCounts;
    std::set<QUuid> archivedNoteIDs;
    std::map<QUuid, QUuid> selectedNoteIDByCanvasID;

    explicit MemoCanvasState(std::shared_ptr<UserDefaults> preferences);

    // Rebuilds everything from the two lists, settles the selected canvas and returns the
    // card to select on it.
    std::optional<QUuid> reload(const std::vector<MemoCanvas> &canvasList, const NoteList &notes);
    // Brings the indexes and counts up to date for a saved memo.
    void noteDidChange(const Note &note);
    void noteDidMove(const QUuid &noteID, const QUuid &canvasID);
    void noteWasDeleted(const QUuid &noteID);
    // Selects a canvas of the list (hidden ones included); unknown ids change nothing.
    void selectCanvas(const QUuid &canvasID);
    // Remembers the card selected on a canvas, when the memo lies on it.
    void rememberNote(const QUuid &noteID, const QUuid &canvasID);
    std::optional<QUuid> rememberedNoteID(const QUuid &canvasID) const;
    std::optional<QUuid> noteIDToRestore(const NoteList &notes) const;
    void saveRememberedNotes() const;
    static std::map<QUuid, QUuid> loadRememberedNotes(const UserDefaults &defaults);

private:
    void decrementActiveCount(const QUuid &canvasID);
    void writeSelectedCanvas() const;
};

} // namespace vossel
