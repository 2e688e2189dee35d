#pragma once

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Todo/NoteTodoProjection.h"
#include "vossel/App/SidebarMemoRow.h"

#include <QString>
#include <QStringView>
#include <QUuid>
#include <vector>

namespace vossel {

// The orders of the application model's lists. Each "Before" answers whether a comes
// before b; the orders that end in an id text or a position are strict total orders, the
// tag and folder orders keep equal items in input order. Every sort here is stable.
namespace ModelListOrder {

// <0, 0, >0 as the canonical upper-case id texts compare as plain strings.
int compareIDText(const QUuid &a, const QUuid &b);

// Sidebar rows: pinned first, then the later date, then the smaller id text.
bool sidebarRowBefore(bool aPinned, Date aDate, const QUuid &aID, bool bPinned, Date bDate, const QUuid &bID);
bool sidebarRowBefore(const SidebarMemoRow &a, const SidebarMemoRow &b);
void sortSidebarRows(std::vector<SidebarMemoRow> &rows);

// Archived memos: the later archive date first (a missing date is the most distant past);
// equal dates, or two missing ones, by id text.
bool archiveDateBefore(const Note &a, const Note &b);
void sortByArchiveDate(std::vector<Note> &notes);

// Tags: the localized standard comparison (case-insensitive, numbers by value).
void sortTags(std::vector<QString> &tags);

// Archive folders: by name (localized standard comparison), then the older first.
bool archiveFolderBefore(const ArchiveFolder &a, const ArchiveFolder &b);
void sortArchiveFolders(std::vector<ArchiveFolder> &folders);

// Schedule events: the earlier start first, then the smaller id as a plain string.
bool scheduleEventBefore(const NoteScheduleEvent &a, const NoteScheduleEvent &b);
void sortScheduleEvents(std::vector<NoteScheduleEvent> &events);

// To-do memos sorted by name: the name under the fixed Korean collation that ignores case,
// diacritics and width and compares numbers by value, then the position.
struct TodoMemoNameItem
{
    int position = 0;
    NoteTodoEntry entry;
    QString name;
    friend bool operator==(const TodoMemoNameItem &, const TodoMemoNameItem &) = default;
};
int compareTodoNames(QStringView a, QStringView b);
bool todoMemoNameBefore(const TodoMemoNameItem &a, const TodoMemoNameItem &b);
void sortTodoMemoNames(std::vector<TodoMemoNameItem> &items);

// The memo list's suggestion order. In the archive view the later archive date comes
// first; then pinned first, then the later change, then the smaller id text.
bool suggestionBefore(const Note &a, const Note &b, bool archiveView);

} // namespace ModelListOrder
} // namespace vossel
