#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"

namespace vossel {

AppModelSelection::AppModelSelection() = default;
AppModelSelection::~AppModelSelection() = default;

void AppModelSelection::selectNote(const std::optional<QUuid> &id)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = id ? m.note(*id) : std::nullopt;

    // A memo of a shelved reading goal's canvas opens its book canvas.
    if (note) {
        if (const auto book = bookNoteID(note->canvasID); book && openBookCanvas(*book)) {
            MemoCanvasState state = m.canvasState();
            state.rememberNote(note->id, note->canvasID);
            m.setCanvasState(std::move(state));
            return;
        }
    }
    // An inbox memo is shown in the inbox.
    if (note && isInboxNote(*note)) {
        revealInboxNote(note->id);
        return;
    }
    if (canvasSelection.id() == id)
        return;
    canvasSelection.select(id);

    if (!id) {
        m.preferences->removeValue(selectedNoteIDKey);
        GoalController &goals = m.goals();
        if (goals.showsGoalInToday()) {
            goals.showsGoalInToday = false;
            if (goals.onSelectedScopeChange)
                goals.onSelectedScopeChange();
        }
        return;
    }

    m.preferences->setString(selectedNoteIDKey, uuidText(*id));
    const auto &byNote = m.canvasState().canvasIDByNoteID;
    const auto found = byNote.find(*id);
    if (found == byNote.end())
        return;
    const QUuid canvasID = found->second;
    if (!m.visibleCanvasIDs.contains(canvasID))
        unhideCanvas(canvasID);

    MemoCanvasState state = m.canvasState();
    state.rememberNote(*id, canvasID);
    m.setCanvasState(state);

    if (m.selectedCanvasID() != canvasID) {
        state.selectCanvas(canvasID);
        m.setCanvasState(std::move(state));
        m.selectedCanvasID = canvasID;
        m.refreshTodoProjection();
    }
}

bool AppModelSelection::isInboxNote(const Note &note) const
{
    const auto &inbox = model().inboxCanvasID;
    return inbox && note.canvasID == *inbox;
}

void AppModelSelection::revealInboxNote(const QUuid &id)
{
    const auto note = model().note(id);
    if (!note || !isInboxNote(*note))
        return;
    inboxSelection.select(id);
}

bool AppModelSelection::unhideCanvas(const QUuid &canvasID)
{
    AppModel &m = model();
    const auto &list = m.canvases();
    const auto it = std::find_if(list.begin(), list.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    if (it == list.end() || !m.store)
        return false;
    if (!it->hiddenAt)
        return true;
    try {
        const MemoCanvas shown = m.store->setCanvasHidden(canvasID, false, Date::now());
        MemoCanvasState state = m.canvasState();
        for (auto &c : state.canvases) {
            if (c.id == canvasID)
                c = shown;
        }
        m.setCanvasState(state);
        m.canvases.modify([&](std::vector<MemoCanvas> &canvases) {
            for (auto &c : canvases) {
                if (c.id == canvasID)
                    c = shown;
            }
        });
        return true;
    } catch (const VosselError &error) {
        m.actionError = error.userText();
        return false;
    } catch (const std::exception &error) {
        m.actionError = QString::fromUtf8(error.what());
        return false;
    }
}

std::optional<QUuid> AppModelSelection::bookNoteID(const QUuid &) const
{
    return std::nullopt;
}

bool AppModelSelection::openBookCanvas(const QUuid &)
{
    return false;
}

std::optional<QUuid> AppModelSelection::firstNote(const QUuid &canvasID) const
{
    const Note *best = nullptr;
    for (const auto &note : model().notes()) {
        if (note.archivedAt || note.canvasID != canvasID)
            continue;
        if (!best || note.updatedAt > best->updatedAt
            || (note.updatedAt == best->updatedAt && uuidText(note.id) < uuidText(best->id)))
            best = &note;
    }
    return best ? std::optional(best->id) : std::nullopt;
}

} // namespace vossel
