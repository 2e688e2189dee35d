#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteColor.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/LifeUniverseNodeID.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

// What the canvas operations call of features that other parts of the application own.
// Each is optional: an unset one does nothing (or, where it answers, fails), so the
// operations run headless in tests; the application installs them when it builds the
// model.
struct CanvasOperationServices
{
    // Deletes a memo with everything that hangs on it; true on success, the failure text is
    // set by the callee.
    std::function<bool(const QUuid &noteID)> deleteNote;
    // Writes a memo's pending edits now; false when the write failed.
    std::function<bool(const QUuid &noteID)> saveNote;
    // Archives a memo into an archive folder (secure cards of a canvas going away).
    std::function<bool(const QUuid &noteID, const QUuid &folderID)> archiveNote;
    // Moves memos to the trash folder with the given time.
    std::function<bool(const std::vector<QUuid> &noteIDs, Date at)> moveNotesToTrashFolder;
    // Goal controller: select a goal, select the goal of a memo, delete a goal, reload the
    // goal links, refresh progress.
    std::function<void(const QUuid &goalID)> selectGoal;
    std::function<void(const QUuid &noteID)> selectGoalForNote;
    std::function<bool(const QUuid &goalID)> deleteGoal;
    std::function<void()> reloadGoalLinks;
    std::function<void()> refreshGoalProgress;
    // Opens the inbox panel with key focus.
    std::function<void()> openInbox;
    // One cloud pass over the canvases, started after a change and not awaited.
    std::function<void()> syncCanvasesNow;
    // The archive folders of the canvas take its new name.
    std::function<void(const MemoCanvas &canvas)> syncArchiveFolderNames;
    // A free landing point for a card of this size on the canvas, avoiding the excluded memos.
    std::function<std::optional<NoteCanvasPosition>(QSizeF size, const QUuid &canvasID, const std::set<QUuid> &excluded)>
        landingPoint;
    // The occupied rectangles of the canvas's shelves (the books feature brings them).
    std::function<std::vector<QRectF>(const QUuid &canvasID, const std::optional<QUuid> &leavingOutShelf)> shelfFrames;
    // The life-history link of a memo moved onto a past-event canvas.
    std::function<void(const QUuid &historyID, const QUuid &noteID)> setHistoryForNote;
};

// The canvas operations of the application model: selecting, opening and revealing;
// renaming, colouring and reloading; deleting behind a guard; reordering and hiding tabs;
// moving a memo to another canvas; card stacks and the raise order; free positions.
//
// Each operation that writes changes the store first and the published state only after
// the store call succeeded; a failure sets `actionError` and the operation answers false.
class AppModelCanvasOperations : public virtual AppModelFeature
{
public:
    // Largest number of raise stamps kept after a raise.
    static constexpr std::size_t raiseOrderLimit = 2000;
    // Size of a new memo card, for free positions.
    static constexpr double newCardWidth = 240;
    static constexpr double newCardHeight = 116;

    CanvasOperationServices canvasServices;

    // --- selecting, opening, revealing ---

    // True when the canvas, its book canvas or the inbox was shown.
    bool selectCanvas(const QUuid &canvasID, bool announcesLifeMapEntry, bool restoresCard, bool opensBookCanvas);
    // Shows a canvas and the card it remembers.
    void openCanvas(const QUuid &canvasID);
    // Shows one memo wherever it lives: its canvas, its book canvas, the inbox or the archive.
    void revealNote(const QUuid &noteID);
    std::optional<QUuid> canvasID(const std::function<bool(const MemoCanvas &)> &matches) const;
    std::optional<QUuid> canvasIDForGoal(const QUuid &goalID) const;
    std::optional<QUuid> canvasIDForHistory(const QUuid &historyID) const;

    // --- renaming, colour, reload ---

    bool renameCanvas(const QUuid &canvasID, const QString &name);
    bool setCanvasPlanetColor(const LifeUniverseNodeID &node, NoteColor color);
    // Brings the canvas list in step with the store after something else changed canvases.
    void reloadCanvasesFromStore();

    // --- deletion ---

    // Why the canvas cannot be deleted, or none.
    std::optional<QString> canvasDeletionBlockReason(const QUuid &canvasID) const;
    bool deleteCanvas(const QUuid &canvasID);
    bool deleteGoalAndCanvas(const QUuid &goalID);
    // The canvas to show after one goes away: the most recently left, else the tab at the
    // preferred position, else the first other canvas.
    std::optional<QUuid> canvasToSelect(const QUuid &leaving, std::optional<int> preferredIndex) const;

    // --- order, hiding, moving memos ---

    bool moveCanvasTab(const QUuid &canvasID, int tabIndex);
    bool moveCanvas(const QUuid &canvasID, int visibleIndex);
    bool moveArchivedCanvas(const QUuid &canvasID, int index);
    // Sends a tab to the canvas archive; its memos stay on it.
    bool hideCanvas(const QUuid &canvasID);
    // Active memos of the canvas and how many of them are secure cards.
    std::pair<int, int> canvasMemoCounts(const QUuid &canvasID) const;
    // Moves the canvas's memos away (secure cards to the archive, the rest to the trash),
    // then deletes it.
    bool deleteCanvasMovingMemos(const QUuid &canvasID);
    void openUniverseNodeCanvas(const LifeUniverseNodeID &node);
    // Selects the memo when it is alive, and raises its card group.
    void selectLiveNote(const QUuid &noteID, bool selectingGoal);
    // Moves one memo to another canvas; true when it moved.
    bool moveNotesToCanvas(const QUuid &noteID, const QUuid &toCanvasID, bool follow,
                           const std::optional<NoteCanvasPosition> &position, bool resolvingGoalTasks,
                           const std::optional<std::vector<QUuid>> &taskIDs);
    // The estimated size of a memo's card on another canvas, for its landing point.
    QSizeF estimatedCardSize(const Note &note) const;

    // --- card stacks and raise order ---

    bool toggleCardStack(const QUuid &noteID);
    bool dissolveCardStack(const QUuid &memberID);
    bool isStackedCard(const QUuid &noteID) const;
    // Memos joined to the memo by a stored, shown connection, in connection order.
    std::vector<QUuid> connectedNoteIDs(const QUuid &noteID) const;
    // Raises the memo with its connected memos, its AI source and its AI children.
    void raiseCardGroup(const QUuid &noteID);

    // --- free positions ---

    // Where an item of `size` goes on the canvas, as near `preferred` as the gap allows.
    QPointF freeCanvasPosition(const QUuid &canvasID, const std::vector<QRectF> &extraRects,
                               const std::optional<QUuid> &leavingOutShelf, const std::optional<Date> &day,
                               QSizeF size, QPointF preferred) const;
    // Ids of the selected canvas's memos created on the day.
    std::set<QUuid> sameDayNoteIDs(Date day) const;
    // The occupied rectangle of every card of the canvas (shelved memos excluded), by memo.
    std::vector<std::pair<QUuid, QRectF>> canvasCardFrames(const QUuid &canvasID) const;

protected:
    AppModelCanvasOperations();
    ~AppModelCanvasOperations();

    // Starts one cloud pass over the canvases without waiting for it.
    void startCanvasSync();
    // Stores a canvas list into the canvas state and publishes it as `canvases`.
    void publishCanvasList(std::vector<MemoCanvas> list);
    // Replaces one canvas (by id) in the state's list and publishes it.
    void replaceCanvas(const MemoCanvas &canvas);

private:
    bool reorderCanvases(const QUuid &canvasID, int index, const std::vector<MemoCanvas> &list);
    const MemoCanvas *findCanvas(const QUuid &canvasID) const;

    // The AI children index: origin memo to its AI memos with their canvases.
    mutable std::map<QUuid, std::vector<std::pair<QUuid, QUuid>>> m_aiChildren;
    mutable std::optional<quint64> m_aiChildrenRevision;
};

} // namespace vossel
