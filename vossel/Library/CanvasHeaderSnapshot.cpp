#include "vossel/Library/CanvasHeaderSnapshot.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/App/AppModel.h"

namespace vossel {

CanvasHeaderSnapshot CanvasHeaderSnapshot::make(AppModel &m, const WindowState &window)
{
    CanvasHeaderSnapshot s;
    const LibraryDestination destination = m.libraryDestination();
    s.isBrowsing = destination != LibraryDestination::canvas;
    s.isArchive = destination == LibraryDestination::archive;
    s.namesGroup = s.isBrowsing && !m.selectedTag() && !window.todayBrowse && m.search().isEmpty()
                   && m.archiveSearch().isEmpty();
    s.canWrite = m.store != nullptr;
    s.calendarVisible = m.calendarVisible();
    s.boardSidebarMode = m.boardSidebarMode();
    s.archivedCanvases = m.archivedCanvases;
    s.selectedTagMember = m.selectedTagMember();
    s.tagMembers = window.tagMembers;
    s.archiveSort = window.archiveSort;
    if (window.archivedCanvas) {
        s.archivedCanvasID = window.archivedCanvas->id;
        s.archivedCanvasName = window.archivedCanvas->displayName();
    }
    if (s.isArchive) {
        s.tabs = m.archiveFolderCanvases();
        s.selectedTabID = m.selectedArchiveFolderID();
        s.noteCounts = m.archiveNoteCounts();
        (*s.noteCounts)[ArchiveFolder::baseID()] = m.totalArchivedNoteCount();
        s.browserTitle = QStringLiteral("보관함");
        s.noteCount = m.totalArchivedNoteCount();
    } else {
        s.tabs = m.visibleCanvases;
        s.selectedTabID = m.selectedCanvasID();
        for (const MemoCanvas &canvas : s.tabs)
            if (auto reason = m.canvasDeletionBlockReason(canvas.id))
                s.deletionReasons[canvas.id] = *reason;
        if (s.isBrowsing) {
            s.browserTitle = m.selectedTag() ? QStringLiteral("#") + *m.selectedTag() : QStringLiteral("모든 메모");
            int count = 0;
            for (const Note &note : m.notes())
                count += note.isArchived() ? 0 : 1;
            s.noteCount = count;
        }
    }
    return s;
}

} // namespace vossel
