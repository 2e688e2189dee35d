#include "vossel/App/ModelListOrder.h"

#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>

namespace vossel::ModelListOrder {

int compareIDText(const QUuid &a, const QUuid &b)
{
    // The text is fixed-width upper-case hex of the fields in big-endian order, so comparing
    // the fields as numbers orders exactly as the texts do, without building them.
    const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (int r = cmp(a.data1, b.data1))
        return r;
    if (int r = cmp(a.data2, b.data2))
        return r;
    if (int r = cmp(a.data3, b.data3))
        return r;
    for (int i = 0; i < 8; ++i) {
        if (int r = cmp(a.data4[i], b.data4[i]))
            return r;
    }
    return 0;
}

bool sidebarRowBefore(bool aPinned, Date aDate, const QUuid &aID, bool bPinned, Date bDate, const QUuid &bID)
{
    if (aPinned != bPinned)
        return aPinned;
    if (aDate != bDate)
        return aDate > bDate;
    return compareIDText(aID, bID) < 0;
}

bool sidebarRowBefore(const SidebarMemoRow &a, const SidebarMemoRow &b)
{
    return sidebarRowBefore(a.isPinned, a.updatedAt, a.id, b.isPinned, b.updatedAt, b.id);
}

void sortSidebarRows(std::vector<SidebarMemoRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SidebarMemoRow &a, const SidebarMemoRow &b) { return sidebarRowBefore(a, b); });
}

bool archiveDateBefore(const Note &a, const Note &b)
{
    if (a.archivedAt == b.archivedAt)
        return compareIDText(a.id, b.id) < 0;
    if (!a.archivedAt)
        return false;
    if (!b.archivedAt)
        return true;
    return *a.archivedAt > *b.archivedAt;
}

void sortByArchiveDate(std::vector<Note> &notes)
{
    std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) { return archiveDateBefore(a, b); });
}

void sortTags(std::vector<QString> &tags)
{
    std::stable_sort(tags.begin(), tags.end(),
                     [](const QString &a, const QString &b) { return text::localizedStandardCompare(a, b) < 0; });
}

bool archiveFolderBefore(const ArchiveFolder &a, const ArchiveFolder &b)
{
    const int byName = text::localizedStandardCompare(a.name, b.name);
    if (byName != 0)
        return byName < 0;
    return a.createdAt < b.createdAt;
}

void sortArchiveFolders(std::vector<ArchiveFolder> &folders)
{
    std::stable_sort(folders.begin(), folders.end(),
                     [](const ArchiveFolder &a, const ArchiveFolder &b) { return archiveFolderBefore(a, b); });
}

bool scheduleEventBefore(const NoteScheduleEvent &a, const NoteScheduleEvent &b)
{
    if (a.start != b.start)
        return a.start < b.start;
    return a.id < b.id;
}

void sortScheduleEvents(std::vector<NoteScheduleEvent> &events)
{
    std::stable_sort(events.begin(), events.end(), [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) {
        return scheduleEventBefore(a, b);
    });
}

namespace {

// Primary strength ignores case, diacritics and width; made once for the process. ICU
// collators may be used from several threads for comparing.
const icu::Collator *todoNameCollator()
{
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("ko", "KR"), status));
        if (U_FAILURE(status) || !c)
            return std::unique_ptr<icu::Collator>();
        c->setStrength(icu::Collator::PRIMARY);
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        return c;
    }();
    return collator.get();
}

} // namespace

int compareTodoNames(QStringView a, QStringView b)
{
    const icu::Collator *c = todoNameCollator();
    if (!c)
        return text::compareCodePointOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compare(text::alias(a), text::alias(b), status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool todoMemoNameBefore(const TodoMemoNameItem &a, const TodoMemoNameItem &b)
{
    const int byName = compareTodoNames(a.name, b.name);
    if (byName != 0)
        return byName < 0;
    return a.position < b.position;
}

void sortTodoMemoNames(std::vector<TodoMemoNameItem> &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const TodoMemoNameItem &a, const TodoMemoNameItem &b) { return todoMemoNameBefore(a, b); });
}

bool suggestionBefore(const Note &a, const Note &b, bool archiveView)
{
    if (archiveView && a.archivedAt != b.archivedAt) {
        if (!a.archivedAt)
            return false;
        if (!b.archivedAt)
            return true;
        return *a.archivedAt > *b.archivedAt;
    }
    if (a.isPinned != b.isPinned)
        return a.isPinned;
    if (a.updatedAt != b.updatedAt)
        return a.updatedAt > b.updatedAt;
    return compareIDText(a.id, b.id) < 0;
}

} // namespace vossel::ModelListOrder
