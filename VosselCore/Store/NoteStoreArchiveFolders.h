#pragma once

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// Archive folders: named folders of archived memos, listed by the user's order. The base
// folder is implicit (no row); a memo filed there has no assignment row.
class NoteStoreArchiveFolders : public virtual NoteStoreFeature
{
public:
    // In display order: COALESCE(sort_order, ordinal), then ordinal.
    std::vector<ArchiveFolder> archiveFolders();
    // A name that trims to nothing, is over 120 characters or holds a control character
    // throws ArchiveFolderStoreError invalidName. The folder sorts last.
    ArchiveFolder createArchiveFolder(const QString &name, const std::optional<QUuid> &canvasID);
    // The canvas is linked to this folder alone afterwards.
    void linkArchiveFolder(const QUuid &folderID, const QUuid &toCanvas);
    void renameArchiveFolder(const QUuid &folderID, const QString &name);
    // The argument must name exactly the stored folders (folderNotFound otherwise).
    void reorderArchiveFolders(const std::vector<QUuid> &ids);
    // A folder holding memos throws folderNotEmpty.
    void deleteArchiveFolder(const QUuid &folderID);
    // Memo id to folder id; memos of the base folder do not appear.
    std::map<QUuid, QUuid> archiveFolderAssignments();
    // Files a memo; a memo that is not archived may only go to no folder or the base folder
    // (noteNotArchived). A memo without a row throws MemoCanvasStoreError noteNotFound.
    void setArchiveFolder(const QUuid &noteID, const std::optional<QUuid> &folderID);

protected:
    NoteStoreArchiveFolders() = default;

private:
    void requireFolder(const QUuid &folderID);
};

} // namespace vossel
