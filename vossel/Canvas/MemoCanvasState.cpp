#include "vossel/Canvas/MemoCanvasState.h"

#include "VosselCore/Base/UUID.h"

#include <algorithm>

namespace vossel {

MemoCanvasState::MemoCanvasState(std::shared_ptr<UserDefaults> defaults)
    : preferences(std::move(defaults)), selectedNoteIDByCanvasID(loadRememberedNotes(*preferences))
{
}

std::optional<QUuid> MemoCanvasState::reload(const std::vector<MemoCanvas> &canvasList, const NoteList &notes)
{
    canvases = canvasList;
    canvasIDByNoteID.clear();
    archivedNoteIDs.clear();
    activeNoteCounts.clear();
    for (const auto &note : notes) {
        canvasIDByNoteID[note.id] = note.canvasID;
        if (note.archivedAt)
            archivedNoteIDs.insert(note.id);
        else
            ++activeNoteCounts[note.canvasID];
    }

    const auto hasCanvas = [this](const QUuid &id) {
        return std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == id; });
    };
    std::erase_if(selectedNoteIDByCanvasID, [&](const auto &entry) {
        const auto it = canvasIDByNoteID.find(entry.second);
        return !hasCanvas(entry.first) || it == canvasIDByNoteID.end() || it->second != entry.first;
    });

    if (selectedNoteIDByCanvasID.empty()) {
        if (const auto text = preferences->stringValue(selectedNoteKey)) {
            if (const auto id = parseUUID(*text)) {
                const auto it = std::find_if(notes.begin(), notes.end(), [&](const Note &n) { return n.id == *id; });
                if (it != notes.end() && !it->archivedAt)
                    selectedNoteIDByCanvasID[it->canvasID] = it->id;
            }
        }
    }

    std::optional<QUuid> stored;
    if (const auto text = preferences->stringValue(selectedCanvasKey))
        stored = parseUUID(*text);
    std::vector<const MemoCanvas *> visible;
    for (const auto &c : canvases) {
        if (!c.hiddenAt)
            visible.push_back(&c);
    }
    const auto inVisible = [&](const QUuid &id) {
        return std::any_of(visible.begin(), visible.end(), [&](const MemoCanvas *c) { return c->id == id; });
    };
    if (!visible.empty()) {
        if (stored && inVisible(*stored))
            selectedCanvasID = *stored;
        else if (inVisible(MemoCanvas::defaultID()))
            selectedCanvasID = MemoCanvas::defaultID();
        else
            selectedCanvasID = visible.front()->id;
    } else if (stored && hasCanvas(*stored)) {
        selectedCanvasID = *stored;
    } else if (canvases.empty()) {
        selectedCanvasID = MemoCanvas::defaultID();
    } else {
        selectedCanvasID = canvases.front().id;
    }
    writeSelectedCanvas();
    saveRememberedNotes();
    return noteIDToRestore(notes);
}

void MemoCanvasState::noteDidChange(const Note &note)
{
    const auto found = canvasIDByNoteID.find(note.id);
    const std::optional<QUuid> old = found == canvasIDByNoteID.end() ? std::nullopt : std::optional(found->second);
    const bool wasArchived = archivedNoteIDs.contains(note.id);
    if (old && !wasArchived && !(*old == note.canvasID && !note.archivedAt))
        decrementActiveCount(*old);
    if (wasArchived || !old || *old != note.canvasID) {
        if (!note.archivedAt)
            ++activeNoteCounts[note.canvasID];
    }
    canvasIDByNoteID[note.id] = note.canvasID;
    if (note.archivedAt)
        archivedNoteIDs.insert(note.id);
    else
        archivedNoteIDs.erase(note.id);
}

void MemoCanvasState::noteDidMove(const QUuid &noteID, const QUuid &canvasID)
{
    const auto found = canvasIDByNoteID.find(noteID);
    if (found != canvasIDByNoteID.end() && found->second != canvasID && !archivedNoteIDs.contains(noteID)) {
        decrementActiveCount(found->second);
        ++activeNoteCounts[canvasID];
    }
    canvasIDByNoteID[noteID] = canvasID;
    std::erase_if(selectedNoteIDByCanvasID, [&](const auto &entry) { return entry.second == noteID; });
    saveRememberedNotes();
}

void MemoCanvasState::noteWasDeleted(const QUuid &noteID)
{
    const auto found = canvasIDByNoteID.find(noteID);
    if (found != canvasIDByNoteID.end() && !archivedNoteIDs.contains(noteID))
        decrementActiveCount(found->second);
    canvasIDByNoteID.erase(noteID);
    archivedNoteIDs.erase(noteID);
    std::erase_if(selectedNoteIDByCanvasID, [&](const auto &entry) { return entry.second == noteID; });
    saveRememberedNotes();
}

void MemoCanvasState::selectCanvas(const QUuid &canvasID)
{
    const bool known =
        std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    if (!known || selectedCanvasID == canvasID)
        return;
    selectedCanvasID = canvasID;
    writeSelectedCanvas();
}

void MemoCanvasState::rememberNote(const QUuid &noteID, const QUuid &canvasID)
{
    const auto found = canvasIDByNoteID.find(noteID);
    if (found == canvasIDByNoteID.end() || found->second != canvasID)
        return;
    const auto remembered = selectedNoteIDByCanvasID.find(canvasID);
    if (remembered != selectedNoteIDByCanvasID.end() && remembered->second == noteID)
        return;
    selectedNoteIDByCanvasID[canvasID] = noteID;
    saveRememberedNotes();
}

std::optional<QUuid> MemoCanvasState::rememberedNoteID(const QUuid &canvasID) const
{
    const auto remembered = selectedNoteIDByCanvasID.find(canvasID);
    if (remembered == selectedNoteIDByCanvasID.end())
        return std::nullopt;
    const QUuid &noteID = remembered->second;
    const auto found = canvasIDByNoteID.find(noteID);
    if (found == canvasIDByNoteID.end() || found->second != canvasID || archivedNoteIDs.contains(noteID))
        return std::nullopt;
    return noteID;
}

std::optional<QUuid> MemoCanvasState::noteIDToRestore(const NoteList &notes) const
{
    const bool selectedIsVisible = std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) {
        return c.id == selectedCanvasID && !c.hiddenAt;
    });
    if (!selectedIsVisible)
        return std::nullopt;
    const auto onSelected = [&](const Note &n) { return !n.archivedAt && n.canvasID == selectedCanvasID; };
    const auto remembered = selectedNoteIDByCanvasID.find(selectedCanvasID);
    if (remembered != selectedNoteIDByCanvasID.end()) {
        const auto it =
            std::find_if(notes.begin(), notes.end(), [&](const Note &n) { return n.id == remembered->second; });
        if (it != notes.end() && onSelected(*it))
            return it->id;
    }
    const auto first = std::find_if(notes.begin(), notes.end(), onSelected);
    if (first != notes.end())
        return first->id;
    return std::nullopt;
}

void MemoCanvasState::saveRememberedNotes() const
{
    QVariantMap map;
    for (const auto &[canvasID, noteID] : selectedNoteIDByCanvasID)
        map.insert(uuidText(canvasID), uuidText(noteID));
    preferences->setValue(rememberedNotesKey, map);
}

std::map<QUuid, QUuid> MemoCanvasState::loadRememberedNotes(const UserDefaults &defaults)
{
    std::map<QUuid, QUuid> result;
    const auto stored = defaults.dictionaryValue(rememberedNotesKey);
    if (!stored)
        return result;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            return {};
    }
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        const auto canvasID = parseUUID(it.key());
        const auto noteID = parseUUID(it.value().toString());
        if (canvasID && noteID)
            result[*canvasID] = *noteID;
    }
    return result;
}

void MemoCanvasState::decrementActiveCount(const QUuid &canvasID)
{
    const auto it = activeNoteCounts.find(canvasID);
    const qint64 n = (it == activeNoteCounts.end() ? 0 : it->second) - 1;
    if (n > 0)
        activeNoteCounts[canvasID] = n;
    else if (it != activeNoteCounts.end())
        activeNoteCounts.erase(it);
}

void MemoCanvasState::writeSelectedCanvas() const
{
    preferences->setString(selectedCanvasKey, uuidText(selectedCanvasID));
}

} // namespace vossel
