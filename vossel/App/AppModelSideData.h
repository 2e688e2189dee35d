#pragma once

#include "VosselCore/AI/AIOrganizationMark.h"
#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/NoteBook.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// What the store opening loads beside memos and canvases: archive folders and filing,
// book records and locked cards, day-schedule canvases, index cards, the inbox canvas and
// the AI organisation marks. The features that edit these bring their operations; here
// are the fields and the loaders the opening runs.
class AppModelSideData : public virtual AppModelFeature
{
public:
    static inline const QString scheduleCanvasIDsKey = QStringLiteral("vossel.scheduleCanvasIDs.v1");
    static inline const QString scheduleCardIndexesKey = QStringLiteral("vossel.scheduleCardIndexes.v1");
    static inline const QString indexCardsKey = QStringLiteral("vossel.indexCards.v1");
    static inline const QString inboxCanvasIDKey = QStringLiteral("vossel.inboxCanvasID");

    Published<std::vector<ArchiveFolder>> archiveFolders{&objectWillChange};
    // The archive folder of each archived memo (memos of the base folder have none). Its
    // observer raises `browserNotesRevision` and `archiveFilingRevision`.
    Published<std::map<QUuid, QUuid>> archiveFolderByNote{&objectWillChange};
    quint64 archiveFilingRevision = 0;
    Published<std::map<QUuid, int>> archiveNoteCounts{&objectWillChange};
    Published<int> totalArchivedNoteCount{&objectWillChange, 0};
    Published<QUuid> selectedArchiveFolderID{&objectWillChange, ArchiveFolder::baseID()};

    Published<std::map<QUuid, NoteBook>> noteBooks{&objectWillChange};
    // The reading goal of each shelved book memo; a real change schedules spine colours.
    Published<std::map<QUuid, QUuid>> bookshelfReadingGoalIDs{&objectWillChange};
    quint64 bookshelfRevision = 0;
    Published<std::set<QUuid>> lockedCardIDs{&objectWillChange};
    // Spine colour work scheduled by a change of `bookshelfReadingGoalIDs`.
    int coverSpineColorRequests = 0;
    // Raised when spine colours change.
    Published<int> spineColorRevision{&objectWillChange, 0};

    // Tag filter, search text and failures of the archive browser.
    Published<std::optional<QString>> archiveFolderTag{&objectWillChange};
    Published<QString> archiveSearch{&objectWillChange};
    Published<std::map<QUuid, QString>> archiveErrors{&objectWillChange};

    // Canvases shown as day-column schedules; the observer copies them into the
    // process-wide registry that canvas layout reads.
    Published<std::set<QUuid>> scheduleCanvasIDs{&objectWillChange};
    std::map<QUuid, QUuid> scheduleCardIndexes;
    std::set<QUuid> indexCardIDs;

    std::optional<QUuid> inboxCanvasID;

    std::map<QUuid, AIOrganizationMark> organizationMarks;

    void reloadArchiveFolders();
    void reloadArchiveFiling();
    void reloadBookshelves();
    void reloadNoteBooks();
    void rebuildBookIndexes();
    void loadScheduleCanvases();
    void loadIndexCards();
    // Takes the inbox canvas from the preferences when a live canvas has that id.
    void restoreInboxCanvasID(const std::vector<MemoCanvas> &canvases);
    void loadOrganizationMarks();
    void scheduleCoverSpineColors();
    void scheduleCanvasIDsDidChange();

    // The process-wide registry of schedule canvases, read by canvas layout on any thread.
    static std::set<QUuid> scheduleCanvasRegistry();

protected:
    AppModelSideData();
    ~AppModelSideData();
};

} // namespace vossel
