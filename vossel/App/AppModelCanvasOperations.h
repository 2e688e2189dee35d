#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Goal/GoalCreationResult.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Note/NoteImageAttachment.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Sync/CanvasSharePackage.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/LifeUniverseNodeID.h"
#include "vossel/Canvas/ScheduleCanvasLayout.h"
#include "vossel/TextEditing/NoteTextViewConfiguration.h"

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

class AppModel;
class NoteStore;

// One pending change of a card on a day-laid canvas; an absent field is left alone.
struct CanvasDayChange
{
    QUuid id;
    std::optional<Date> createdAt;
    std::optional<QString> title;
    std::optional<NoteCanvasPosition> position;
    friend bool operator==(const CanvasDayChange &, const CanvasDayChange &) = default;
};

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
    // The frame of each shelf of the canvas as it is drawn, by shelf id (the books feature
    // lays shelves out).
    std::function<std::vector<std::pair<QUuid, QRectF>>(const QUuid &canvasID)> shelfFrames;
    // Applies new card positions in one batch, and new shelf positions.
    std::function<void(const std::map<QUuid, NoteCanvasPosition> &positions)> moveNotePositions;
    std::function<void(const std::map<QUuid, QPointF> &positions)> moveBookshelves;
    // Stores an image's bytes as an asset and answers its attachment, or none when the bytes
    // are no image the library keeps. Unset: the model's own reader of common formats.
    std::function<std::optional<NoteImageAttachment>(const QByteArray &data, const QString &filename)> storeImage;
    // The usage report's record of an import.
    std::function<void(Date importedAt)> recordImport;
    // Runs store work for file cards away from the main thread; its result comes back to the
    // main thread. Unset: the global thread pool.
    std::function<void(std::function<void()>)> runInBackground;
    // Asks before a card's file moves into the cloud drive: none when cancelled, else
    // whether "다시 묻지 않기" was ticked. Unset: a modal alert.
    std::function<std::optional<bool>(const QString &filename)> confirmCloudDriveMove;
    // The destination of a file export. Unset: a save dialog.
    std::function<std::optional<QString>(const QString &suggestedName)> chooseExportDestination;
    // Shows a file selected in the file manager, and opens a file with its program. Unset:
    // the desktop's file manager service and opener.
    std::function<void(const QString &path)> revealFile;
    std::function<void(const QString &path)> openFile;
    // The life-history link of a memo moved onto a past-event canvas.
    std::function<void(const QUuid &historyID, const QUuid &noteID)> setHistoryForNote;
    // The desktop entry id ("org.gnome.eog.desktop") of the program that opens files of a
    // MIME type. Unset: xdg-mime's answer.
    std::function<std::optional<QString>(const QString &mimeType)> defaultApplicationID;
    // Opens a memo's first image, and its PDF, in their viewers (the images and books
    // features own them).
    std::function<void(const QUuid &noteID)> openFirstImage;
    std::function<void(const QUuid &noteID)> openCanvasPDF;
    // The thought-prompt controller drops a memo's pending edit.
    std::function<void(const QUuid &noteID)> discardThoughtPromptEdit;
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
    // A goal was created elsewhere: its canvas joins the list and its first memo the memos.
    void goalWasCreated(const GoalCreationResult &result);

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
    // A shelf's drawn width, when it is drawn.
    std::optional<double> shelfWidth(const QUuid &shelfID) const;
    // Pushes the cards and shelves right of a shelf that grew aside, in a cascade; pinned
    // shelves stay.
    void makeRoomForWidenedShelf(const QUuid &shelfID, std::optional<double> previousWidth, bool isNew);
    // Runs `body` and makes room for every shelf of the canvas that grew meanwhile.
    void trackingShelfGrowth(const std::optional<QUuid> &canvasID, const std::function<void()> &body);

    // --- the board's memo focus ---

    // Where each memo's editor puts its caret next; a new request replaces the last one.
    Published<std::map<QUuid, NoteBodyFocusRequest>> bodyFocusRequests{&objectWillChange};
    std::map<QUuid, int> checklistTransferGenerations;
    // Memos whose checklist transfer picker is open.
    std::set<QUuid> checklistTransferPickerNotes;

    // Opens the memo holding the checklist item in its window, focused on the item.
    void openNoteWithBodyFocus(const QUuid &itemID);
    // Shows the item's memo on its canvas first, then opens it as above.
    void revealChecklistItem(const QUuid &itemID);
    int checklistTransferGeneration(const QUuid &noteID) const;
    void openChecklistTransferPicker(const QUuid &noteID);

    // --- creating and sharing canvases ---

    // Creates, lists and opens a new canvas; its id, or none after a failure in `actionError`.
    std::optional<QUuid> createCanvas();
    // Creates and lists a canvas under the trimmed name without opening it.
    std::optional<QUuid> createCanvas(const QString &name);

    // --- day canvases ---

    // A canvas named "일자 캔버스" that always shows its cards by day.
    std::optional<QUuid> createScheduleCanvas();
    void saveScheduleCanvasIDs();
    void setScheduleCardIndex(const std::optional<QUuid> &folderID, const QUuid &noteID);
    // Older day canvases got other names; they take today's name once per load.
    void renameLegacyScheduleCanvases();
    bool isScheduleCard(const QUuid &noteID) const;
    // Archives a card of a schedule canvas into its archive index's folder.
    bool archiveScheduleCard(const QUuid &noteID);
    bool showsByDay(const QUuid &canvasID) const;
    bool isDiaryCanvas(const QUuid &canvasID) const;
    std::optional<QUuid> diaryGoalID(const QUuid &canvasID) const;
    std::set<QUuid> diaryCanvasIDs() const;
    // The start of the day a card belongs to on a day-laid canvas.
    std::optional<Date> scheduleDay(const QUuid &noteID) const;
    // The day items of a canvas, unsorted.
    std::vector<ScheduleCanvasLayout::Item> scheduleItems(const QUuid &canvasID) const;
    // The process-wide day provider the calendar's memo drop target asks; it answers
    // nothing once the model is gone.
    static std::optional<Date> providedScheduleDay(const QUuid &noteID);

    // --- card date changes ---

    bool applyCanvasDayChanges(const std::vector<CanvasDayChange> &changes, bool touchesUpdatedAt);
    // The same time of day on the given day.
    Date shiftedDate(Date date, qint64 day) const;
    CanvasDayChange dayChange(const ScheduleCanvasLayout::Item &item,
                              const std::map<QUuid, NoteCanvasPosition> &positions) const;
    void applyDayOrder(qint64 day, const std::vector<QUuid> &orderedIDs);
    void moveScheduleCard(const QUuid &noteID, const QUuid &canvasID, qint64 day, qsizetype index);
    std::optional<qint64> moveScheduleCardByDays(const QUuid &noteID, const QUuid &canvasID, qint64 days);
    bool moveScheduleCardWithinDay(const QUuid &noteID, const QUuid &canvasID, int step);
    bool shiftScheduleEvents(const QUuid &noteID, qint64 days, const std::optional<QString> &title);
    std::optional<QUuid> createScheduleMemo(qint64 day, double order);
    // Stores a memo's schedule events and refreshes the calendar and to-dos.
    bool saveSchedule(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID);

    // A canvas as a share package, with the count of memos left out (secure, PDF and file
    // cards). Throws CanvasShareError empty (no store, no canvas, no card) or a store error.
    struct CanvasShareExport
    {
        CanvasSharePackage package;
        qint64 skipped = 0;
    };
    CanvasShareExport canvasShareExport(const QUuid &canvasID) const;
    // Makes a new canvas from a decoded package and selects it; its id, or none when no
    // canvas could be created. Parts that fail to save are left out.
    std::optional<QUuid> importSharedCanvas(const CanvasSharePackage &package);
    // Rereads memos, canvases, books, to-dos and links after an import.
    void reloadAfterSharedCanvasImport(NoteStore &store);

    // --- card files ---

    // The folder that stands for the cloud drive (a preference); empty when unset.
    static inline const QString cloudDriveFolderKey = QStringLiteral("vossel.cloudDriveFolder");
    static inline const QString cloudDriveMoveNoticeKey = QStringLiteral("vossel.iCloudDriveMoveNoticeShown");
    static inline const QString convertedFileNotesKey = QStringLiteral("vossel.convertedFileNotes.v1");
    enum class CanvasFileShelf { elsewhere, reveal, moveToCloudDrive, store };

    QString cloudDriveRoot() const;
    // Where the memo's file is on disk, following a linked file's bookmark; none without a
    // file.
    std::optional<QString> resolvedFilePath(const QUuid &noteID) const;
    std::optional<CanvasFileShelf> fileShelf(const QUuid &noteID) const;
    // Puts a file on a canvas as a new memo, off the main thread; `completion` gets the memo
    // when the model took it.
    void addCanvasFile(const QUuid &canvasID, const QString &sourcePath, double x, double y, bool links,
                       std::function<void(const Note &)> completion = {});
    void moveCanvasFileToCloudDrive(const QUuid &noteID);
    void storeLinkedCanvasFile(const QUuid &noteID);
    // The path to show the file at, or none with the failure in `actionError`.
    std::optional<QString> openableFilePath(const QUuid &noteID);
    void refreshCanvasFileLink(const QUuid &noteID, const QString &path);
    void revealCanvasFile(const QUuid &noteID);
    // Opens the file with its program; programs, scripts and desktop entries are only shown.
    void openCanvasFile(const QUuid &noteID);
    void exportCanvasFile(const QUuid &noteID);
    // Whether the memo shows in the image or PDF viewer: images, a PDF, or an image or PDF
    // file.
    bool canOpenInPreview(const QUuid &noteID) const;
    void openInPreview(const QUuid &noteID);
    // The name of the program that opens the memo's file, as the desktop shows it.
    std::optional<QString> fileOpenerName(const QUuid &noteID) const;
    // The display name of a desktop entry, in Korean where the entry has it.
    static std::optional<QString> desktopEntryName(const QString &desktopID, const QStringList &applicationFolders);
    // Removes the file data that belongs to the application when the memo goes away.
    void deleteCanvasFileData(const CanvasFile &file, const QUuid &noteID);
    std::set<QUuid> videoFileNoteIDs();
    // Whether opening the file could run code: programs, scripts and desktop entries.
    static bool runsWhenOpened(const QString &path);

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
    void focusChecklistItem(const QUuid &itemID, bool reveals);
    // Creates a canvas in the store and lists it; none after a failure in `actionError`.
    std::optional<QUuid> createListedCanvas();
    const MemoCanvas *findCanvas(const QUuid &canvasID) const;

    // The AI children index: origin memo to its AI memos with their canvases.
    mutable std::map<QUuid, std::vector<std::pair<QUuid, QUuid>>> m_aiChildren;
    mutable std::optional<quint64> m_aiChildrenRevision;
    std::optional<std::pair<quint64, std::set<QUuid>>> m_videoFileNoteIDs;

    void background(std::function<void()> work);
    void mergeFileRecord(const QUuid &noteID, const CanvasFile &file);
    // Runs a store change of a card's file away from the main thread on a store of its own
    // (opened without creating), then merges the new record while the library is the same.
    void updateFileRecordInBackground(const QUuid &noteID, const QString &failureLead,
                                      std::function<CanvasFile(NoteStore &)> work,
                                      std::function<void(AppModel &)> succeeded, bool syncs);
};

} // namespace vossel
