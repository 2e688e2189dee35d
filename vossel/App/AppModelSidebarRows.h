#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/CacheSlot.h"
#include "vossel/App/SidebarMemoRow.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// Keys and values of the sidebar row slots.
struct AppModelSidebarMemoRowsKey
{
    quint64 revision = 0; // savedNotesRevision
    std::map<QUuid, QString> names;
    std::optional<QUuid> inbox;
    quint64 marks = 0; // recentMemoMarksRevision
    friend bool operator==(const AppModelSidebarMemoRowsKey &a, const AppModelSidebarMemoRowsKey &b);
};
struct AppModelSidebarMemoRows
{
    std::vector<SidebarMemoRow> rows;
    std::vector<SidebarMemoRow> searchRows;
};
struct AppModelSidebarArchivedRowsKey
{
    quint64 revision = 0; // savedNotesRevision
    std::map<QUuid, QString> folders;
    quint64 filing = 0; // archiveFilingRevision
    std::optional<QUuid> trash;
    friend bool operator==(const AppModelSidebarArchivedRowsKey &a, const AppModelSidebarArchivedRowsKey &b);
};

// The rows of the memo list in the sidebar: live memos (the recent rows and the rows a
// search may reach), archived memos, and the default list that merges the two. A row's
// preview is the expensive part, so the parts of each row are kept per memo and reused
// while the memo's title, body and AI origin stay the same.
//
// Lists are returned by reference into their slot (valid until the same list is asked for
// again).
class AppModelSidebarRows : public virtual AppModelFeature
{
public:
    static inline const QString archiveReviewDiscardFolderKey = QStringLiteral("vossel.archiveReview.discardFolderID");

    // With false the recent rows (no inbox memos, none waiting for a first touch); with
    // true the rows of every live memo.
    const std::vector<SidebarMemoRow> &sidebarMemoRows(bool forSearch);
    // The rows of archived memos, without those filed into the review discard folder.
    const std::vector<SidebarMemoRow> &archivedSidebarRows();
    // The recent rows and the archived rows of touched memos, merged in row order.
    const std::vector<SidebarMemoRow> &recentSidebarRows();
    // The rows of the archived memos, in the given order; fills `newParts`.
    std::vector<SidebarMemoRow> makeArchivedRows(const std::vector<Note> &notes,
                                                 const std::map<QUuid, QString> &folderNames, const QString &label,
                                                 std::map<QUuid, SidebarRowParts> &newParts);
    // Sorts rows in the sidebar row order.
    static void sortSidebarRows(std::vector<SidebarMemoRow> &rows);

    // The preview text of a memo's row.
    static QString sidebarPreview(const Note &note);

    // The archive folders as canvas rows: the base folder first, then one per folder.
    std::vector<MemoCanvas> archiveFolderCanvases() const;
    // The folder chosen for memos discarded in the archive review, while it exists.
    std::optional<QUuid> archiveReviewDiscardFolder() const;
    // The archive folder of a memo; the base folder when it is filed in none.
    QUuid archiveFolderID(const QUuid &noteID) const;

    // Raised whenever the live or the archived rows are rebuilt.
    quint64 sidebarRowsVersion = 0;
    // The parts of the rows of the last build, per memo.
    std::map<QUuid, SidebarRowParts> sidebarRowPartsCache;
    std::map<QUuid, SidebarRowParts> sidebarArchivedRowPartsCache;
    // How many previews were made: the rebuilds that could not reuse a memo's parts.
    quint64 sidebarPreviewBuildCount = 0;

    using MemoRowsKey = AppModelSidebarMemoRowsKey;
    using MemoRows = AppModelSidebarMemoRows;
    using ArchivedRowsKey = AppModelSidebarArchivedRowsKey;

    CacheSlot<MemoRowsKey, MemoRows> sidebarMemoRowsCache;
    CacheSlot<ArchivedRowsKey, std::vector<SidebarMemoRow>> sidebarArchivedSearchRowsCache;
    CacheSlot<quint64, std::vector<SidebarMemoRow>> sidebarRecentRowsCache;

protected:
    AppModelSidebarRows();
    ~AppModelSidebarRows();

private:
    // The parts of a memo: the old ones when title, body and AI origin are unchanged, else
    // new ones; either way put into `newParts`.
    const SidebarRowParts &rowParts(const Note &note, const std::map<QUuid, SidebarRowParts> &oldParts,
                                    std::map<QUuid, SidebarRowParts> &newParts);
};

} // namespace vossel
