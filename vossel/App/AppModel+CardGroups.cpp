#include "vossel/App/AppModel.h"

#include "VosselCore/Store/NoteStore.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vossel {

AppModelCardGroups::AppModelCardGroups() = default;
AppModelCardGroups::~AppModelCardGroups() = default;

namespace {

QUuid otherEnd(const NoteConnection &connection, const QUuid &from)
{
    return connection.sourceID == from ? connection.targetID : connection.sourceID;
}

bool isGroupMember(const AppModel &m, const QUuid &id, const QUuid &canvasID)
{
    const auto note = m.note(id);
    return note && !note->archivedAt && note->canvasID == canvasID;
}

} // namespace

std::vector<QUuid> AppModelCardGroups::linkedNotes(const QUuid &noteID) const
{
    const AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note)
        return {};
    std::vector<QUuid> result;
    std::set<QUuid> seen{noteID};
    const auto listed = m.connections().find(noteID);
    if (listed == m.connections().end())
        return result;
    for (const NoteConnection &connection : listed->second) {
        if (connection.isHidden)
            continue;
        const QUuid other = otherEnd(connection, noteID);
        if (!seen.insert(other).second)
            continue;
        if (isGroupMember(m, other, note->canvasID))
            result.push_back(other);
    }
    return result;
}

std::vector<QUuid> AppModelCardGroups::connectedNotes(const QUuid &noteID) const
{
    const AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note)
        return {};
    std::vector<QUuid> result;
    std::set<QUuid> seen{noteID};
    std::vector<QUuid> stack{noteID};
    while (!stack.empty()) {
        const QUuid current = stack.back();
        stack.pop_back();
        const auto listed = m.connections().find(current);
        if (listed == m.connections().end())
            continue;
        for (const NoteConnection &connection : listed->second) {
            if (connection.isHidden)
                continue;
            const QUuid other = otherEnd(connection, current);
            if (!seen.insert(other).second)
                continue;
            if (!isGroupMember(m, other, note->canvasID))
                continue;
            result.push_back(other);
            stack.push_back(other);
        }
    }
    return result;
}

void AppModelCardGroups::beginCanvasInlineEditing(const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || note->secureCard || note->archivedAt)
        return;
    if (m.canvasServices.selectGoalForNote)
        m.canvasServices.selectGoalForNote(noteID);
    m.canvasInlineEditingNoteIDs.insert(noteID);
}

void AppModelCardGroups::endCanvasInlineEditing(const QUuid &noteID, bool changed)
{
    AppModel &m = model();
    m.canvasInlineEditingNoteIDs.erase(noteID);
    if (changed && !m.activeNoteWindows.contains(noteID))
        m.noteScheduleDidChange(noteID);
}

void AppModelCardGroups::setCardWidth(double width, const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || !std::isfinite(width))
        return;
    const double kept = std::clamp(width, Note::canvasWidthRange.lowerBound, Note::canvasWidthRange.upperBound);
    if (note->canvasWidth == kept)
        return;
    m.updateNote(noteID, false, false, [kept](Note &edited) { edited.canvasWidth = kept; });
}

void AppModelCardGroups::setCardHeight(std::optional<double> height, const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note || (height && !std::isfinite(*height)))
        return;
    if (height)
        height = std::clamp(*height, Note::canvasHeightRange.lowerBound, Note::canvasHeightRange.upperBound);
    if (note->canvasHeight == height)
        return;
    m.updateNote(noteID, false, false, [height](Note &edited) { edited.canvasHeight = height; });
}

bool AppModelCardGroups::archiveNote(const QUuid &noteID, const std::optional<QUuid> &folderID, int companions)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!m.store || !note || note->archivedAt)
        return false;
    const Date at = m.clock->date();
    std::vector<QUuid> candidates = companions == 2 ? connectedNotes(noteID)
                                  : companions == 1 ? linkedNotes(noteID)
                                                    : std::vector<QUuid>{};
    std::vector<QUuid> archived;
    auto archiveOne = [&](const QUuid &id) {
        // What was typed goes into the store before the memo leaves the canvas.
        if (m.dirtyIDs.contains(id) && !m.saveNote(id))
            return false;
        try {
            m.store->setArchived(id, at, folderID);
        } catch (const std::exception &error) {
            m.actionError = QStringLiteral("메모를 보관하지 못했어요. ") + QString::fromUtf8(error.what());
            return false;
        }
        archived.push_back(id);
        return true;
    };
    if (!archiveOne(noteID))
        return false;
    for (const QUuid &id : candidates)
        if (const auto companion = m.note(id); companion && !companion->archivedAt)
            archiveOne(id);
    const std::set<QUuid> done(archived.begin(), archived.end());
    m.changeNotes([&done, at](std::vector<Note> &notes) {
        for (Note &n : notes)
            if (done.contains(n.id))
                n.archivedAt = at;
    });
    if (folderID) {
        auto filing = m.archiveFolderByNote();
        for (const QUuid &id : archived)
            filing[id] = *folderID;
        m.archiveFolderByNote = filing;
    }
    for (const QUuid &id : archived) {
        m.canvasInlineEditingNoteIDs.erase(id);
        if (m.activeNoteWindows.contains(id))
            m.stickyWindows->closeWindow(id);
    }
    return true;
}

std::optional<QUuid> AppModelCardGroups::archiveFolderForCanvas(const QUuid &canvasID)
{
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    const MemoCanvas *canvas = nullptr;
    for (const MemoCanvas &listed : m.canvases())
        if (listed.id == canvasID)
            canvas = &listed;
    if (!canvas)
        return std::nullopt;
    for (const ArchiveFolder &folder : m.archiveFolders())
        if (folder.canvasID == canvasID)
            return folder.id;
    try {
        const ArchiveFolder made = m.store->createArchiveFolder(canvas->name, canvasID);
        m.reloadArchiveFolders();
        return made.id;
    } catch (const std::exception &error) {
        m.actionError = QStringLiteral("보관함을 만들지 못했어요. ") + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

} // namespace vossel
