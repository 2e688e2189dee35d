#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "vossel/App/ModelListOrder.h"
#include "vossel/App/SidebarPreview.h"

#include <algorithm>

namespace vossel {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a == b || text::canonicallyEqual(a, b);
}

bool sameNames(const std::map<QUuid, QString> &a, const std::map<QUuid, QString> &b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto &x, const auto &y) { return x.first == y.first && sameText(x.second, y.second); });
}

QString archiveLabel()
{
    return CoreStrings::localized(QStringLiteral("보관함"));
}

} // namespace

bool operator==(const AppModelSidebarRows::MemoRowsKey &a, const AppModelSidebarRows::MemoRowsKey &b)
{
    return a.revision == b.revision && a.inbox == b.inbox && a.marks == b.marks && sameNames(a.names, b.names);
}

bool operator==(const AppModelSidebarRows::ArchivedRowsKey &a, const AppModelSidebarRows::ArchivedRowsKey &b)
{
    return a.revision == b.revision && a.filing == b.filing && a.trash == b.trash && sameNames(a.folders, b.folders);
}

AppModelSidebarRows::AppModelSidebarRows() = default;
AppModelSidebarRows::~AppModelSidebarRows() = default;

QString AppModelSidebarRows::sidebarPreview(const Note &note)
{
    return vossel::sidebarPreview(note);
}

void AppModelSidebarRows::sortSidebarRows(std::vector<SidebarMemoRow> &rows)
{
    ModelListOrder::sortSidebarRows(rows);
}

const SidebarRowParts &AppModelSidebarRows::rowParts(const Note &note, const std::map<QUuid, SidebarRowParts> &oldParts,
                                                     std::map<QUuid, SidebarRowParts> &newParts)
{
    const bool hasAIOrigin = note.aiOrigin.has_value();
    const auto old = oldParts.find(note.id);
    if (old != oldParts.end() && old->second.hasAIOrigin == hasAIOrigin && sameText(old->second.body, note.body)
        && sameText(old->second.title, note.title)) {
        return newParts.insert_or_assign(note.id, old->second).first->second;
    }
    ++sidebarPreviewBuildCount;
    return newParts
        .insert_or_assign(note.id, SidebarRowParts{note.title, note.body, hasAIOrigin, sidebarPreview(note)})
        .first->second;
}

const std::vector<SidebarMemoRow> &AppModelSidebarRows::sidebarMemoRows(bool forSearch)
{
    assertMainThread();
    AppModel &m = model();

    std::map<QUuid, QString> names;
    std::set<QUuid> hiddenIDs;
    for (const MemoCanvas &canvas : m.canvases()) {
        if (canvas.hiddenAt || canvas.deletedAt)
            hiddenIDs.insert(canvas.id);
        else
            names.insert_or_assign(canvas.id, canvas.name);
    }

    MemoRowsKey key{m.savedNotesRevision, std::move(names), m.inboxCanvasID, m.recentMemoMarksRevision};
    if (const auto *hit = sidebarMemoRowsCache.find(key))
        return forSearch ? hit->searchRows : hit->rows;

    struct Live
    {
        const Note *note;
        Date date;
    };
    std::vector<Live> live;
    live.reserve(m.suggestionNotes.size());
    for (const Note &n : m.suggestionNotes) {
        if (n.archivedAt || hiddenIDs.contains(n.canvasID))
            continue;
        live.push_back({&n, m.recentMemoMarks.recentDate(n)});
    }
    std::stable_sort(live.begin(), live.end(), [](const Live &a, const Live &b) {
        return ModelListOrder::sidebarRowBefore(a.note->isPinned, a.date, a.note->id, b.note->isPinned, b.date,
                                                b.note->id);
    });

    MemoRows built;
    std::map<QUuid, SidebarRowParts> parts;
    for (const Live &entry : live) {
        const Note &n = *entry.note;
        const SidebarRowParts &p = rowParts(n, sidebarRowPartsCache, parts);
        const auto name = key.names.find(n.canvasID);
        SidebarMemoRow row{
            .id = n.id,
            .preview = p.preview,
            .canvasName = name == key.names.end() ? QString() : name->second,
            .updatedAt = entry.date,
            .isPinned = n.isPinned,
            .isArchived = false,
        };
        const bool onInbox = m.inboxCanvasID && n.canvasID == *m.inboxCanvasID;
        if (!onInbox && !m.recentMemoMarks.waitsForTouch(n))
            built.rows.push_back(row);
        built.searchRows.push_back(std::move(row));
    }

    sidebarRowPartsCache = std::move(parts);
    ++sidebarRowsVersion;
    const MemoRows &stored = sidebarMemoRowsCache.store(std::move(key), std::move(built));
    return forSearch ? stored.searchRows : stored.rows;
}

std::vector<MemoCanvas> AppModelSidebarRows::archiveFolderCanvases() const
{
    const AppModel &m = model();
    std::vector<MemoCanvas> result;
    result.push_back(MemoCanvas{.id = ArchiveFolder::baseID(), .name = archiveLabel()});
    for (const ArchiveFolder &folder : m.archiveFolders())
        result.push_back(MemoCanvas{.id = folder.id, .name = folder.name, .createdAt = folder.createdAt});
    return result;
}

std::optional<QUuid> AppModelSidebarRows::archiveReviewDiscardFolder() const
{
    const AppModel &m = model();
    const std::optional<QString> stored = m.preferences->stringValue(archiveReviewDiscardFolderKey);
    if (!stored)
        return std::nullopt;
    const std::optional<QUuid> id = parseUUID(*stored);
    if (!id)
        return std::nullopt;
    const auto &folders = m.archiveFolders();
    const bool exists = std::any_of(folders.begin(), folders.end(), [&](const ArchiveFolder &f) { return f.id == *id; });
    return exists ? id : std::nullopt;
}

QUuid AppModelSidebarRows::archiveFolderID(const QUuid &noteID) const
{
    const auto &filing = model().archiveFolderByNote();
    const auto found = filing.find(noteID);
    return found == filing.end() ? ArchiveFolder::baseID() : found->second;
}

std::vector<SidebarMemoRow> AppModelSidebarRows::makeArchivedRows(const std::vector<Note> &notes,
                                                                  const std::map<QUuid, QString> &folderNames,
                                                                  const QString &label,
                                                                  std::map<QUuid, SidebarRowParts> &newParts)
{
    std::vector<SidebarMemoRow> rows;
    rows.reserve(notes.size());
    for (const Note &n : notes) {
        const SidebarRowParts &p = rowParts(n, sidebarArchivedRowPartsCache, newParts);
        const auto folder = folderNames.find(archiveFolderID(n.id));
        const QString folderName = folder == folderNames.end() ? QString() : folder->second;
        rows.push_back(SidebarMemoRow{
            .id = n.id,
            .preview = p.preview,
            .canvasName = folderName.isEmpty() ? label : label + QStringLiteral(" \u00B7 ") + folderName,
            .updatedAt = n.updatedAt,
            .isPinned = false,
            .isArchived = true,
        });
    }
    return rows;
}

const std::vector<SidebarMemoRow> &AppModelSidebarRows::archivedSidebarRows()
{
    assertMainThread();
    AppModel &m = model();

    std::map<QUuid, QString> folders;
    for (const MemoCanvas &entry : archiveFolderCanvases())
        folders.emplace(entry.id, entry.id == ArchiveFolder::baseID() ? QString() : entry.name); // first name stays
    const std::optional<QUuid> trash = archiveReviewDiscardFolder();

    ArchivedRowsKey key{m.savedNotesRevision, std::move(folders), m.archiveFilingRevision, trash};
    if (const auto *hit = sidebarArchivedSearchRowsCache.find(key))
        return *hit;

    std::vector<Note> archived;
    for (const Note &n : m.suggestionNotes) {
        if (!n.archivedAt)
            continue;
        if (trash) {
            const auto filed = m.archiveFolderByNote().find(n.id);
            if (filed != m.archiveFolderByNote().end() && filed->second == *trash)
                continue;
        }
        archived.push_back(n);
    }
    ModelListOrder::sortByArchiveDate(archived);

    std::map<QUuid, SidebarRowParts> parts;
    std::vector<SidebarMemoRow> rows = makeArchivedRows(archived, key.folders, archiveLabel(), parts);
    sidebarArchivedRowPartsCache = std::move(parts);
    ++sidebarRowsVersion;
    return sidebarArchivedSearchRowsCache.store(std::move(key), std::move(rows));
}

const std::vector<SidebarMemoRow> &AppModelSidebarRows::recentSidebarRows()
{
    assertMainThread();
    const std::vector<SidebarMemoRow> &recent = sidebarMemoRows(false);
    const std::vector<SidebarMemoRow> &archived = archivedSidebarRows();
    if (const auto *hit = sidebarRecentRowsCache.find(sidebarRowsVersion))
        return *hit;

    const AppModel &m = model();
    std::vector<SidebarMemoRow> merged = recent;
    for (const SidebarMemoRow &row : archived) {
        const auto found = m.suggestionNotesByID.find(row.id);
        if (found != m.suggestionNotesByID.end() && m.recentMemoMarks.waitsForTouch(found->second))
            continue;
        merged.push_back(row);
    }
    sortSidebarRows(merged);
    return sidebarRecentRowsCache.store(sidebarRowsVersion, std::move(merged));
}

} // namespace vossel
