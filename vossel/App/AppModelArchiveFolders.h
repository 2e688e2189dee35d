#pragma once

#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// The archive folder operations the sidebar's archive body calls: creating, naming,
// selecting and deleting folders, the review trash folder and opening archived canvases.
// A store failure shows in `actionError` and changes nothing.
class AppModelArchiveFolders : public virtual AppModelFeature
{
public:
    // The base folder's display name, "모든 보관함 메모".
    static QString baseArchiveFolderName();
    // A folder named "새 보관함", or "새 보관함 N" with the smallest free N from 2; none
    // without a store or after a failure.
    std::optional<QUuid> createNewArchiveFolder();
    void selectArchiveFolder(const QUuid &id);
    // The folder's name; the base folder's name for an id that no folder has.
    QString archiveFolderName(const QUuid &id) const;
    // Another folder whose name equals `name` (canonically equal text), the base folder for
    // its name, or none.
    std::optional<QUuid> archiveFolderIDNamed(const QString &name, const QUuid &excluding) const;
    bool renameArchiveFolder(const QUuid &id, const QString &name);
    // Refuses the base folder and folders that still hold memos.
    bool deleteArchiveFolder(const QUuid &id);
    // The review trash folder, made as "휴지통" when there is none.
    std::optional<QUuid> ensureArchiveReviewDiscardFolder();
    qint64 archiveNoteCount(const QUuid &folderID) const;
    // Opens an archived canvas for viewing inside the archive.
    void presentArchivedCanvas(const QUuid &canvasID);

protected:
    AppModelArchiveFolders();
    ~AppModelArchiveFolders();
};

} // namespace vossel
