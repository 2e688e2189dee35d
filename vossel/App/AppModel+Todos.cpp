#include "vossel/App/AppModel.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Store/NoteStore.h"

#include <algorithm>
#include <unordered_set>

namespace vossel {

namespace {

// Hands a to-do toggle to the memo editing operations once the model has them; until then
// the memo is written at once and changed in memory only after the write succeeded.
template<typename Model>
void applyToggledText(Model &m, const Note &note, const QUuid &itemID, const NoteChecklistDocument &document)
{
    if constexpr (requires { m.applyNoteText(note, false, false, document.body, document.items); }) {
        m.applyNoteText(note, false, false, document.body, document.items);
    } else {
        Note updated = note;
        updated.body = document.body;
        updated.checklist = document.items;
        updated.updatedAt = Date::now();
        try {
            // Only this memo and this item's place: the model's copy of the whole order may
            // be older than what sync, the inbox or another window stored since.
            m.store->saveToggledTodo(updated, itemID);
        } catch (const std::exception &error) {
            m.reportActionError(AppModelTodos::toggleFailureLead, error);
            return;
        }
        const auto shared = std::make_shared<const Note>(updated);
        m.changeNotes([&](NoteList &notes) {
            for (std::size_t i = 0; i < notes.size(); ++i) {
                if (notes.idAt(i) == updated.id)
                    notes.replace(i, shared);
            }
        });
        if (!m.pendingPresentationNoteIDs.contains(updated.id)) {
            for (std::size_t i = 0; i < m.suggestionNotes.size(); ++i) {
                if (m.suggestionNotes.idAt(i) == updated.id)
                    m.suggestionNotes.replace(i, shared);
            }
            m.suggestionNotesByID.insert_or_assign(updated.id, shared);
            ++m.savedNotesRevision;
        }
        m.bumpNoteRevision(updated.id, true);
        if (m.todoProjection.update(updated))
            m.refreshTodoProjection();
    }
}

} // namespace

AppModelTodos::AppModelTodos() = default;
AppModelTodos::~AppModelTodos() = default;

void AppModelTodos::refreshTodoProjection()
{
    assertMainThread();
    AppModel &m = model();
    std::unordered_set<QUuid> archivedNotes;
    for (const Note &n : m.notes()) {
        if (n.archivedAt)
            archivedNotes.insert(n.id);
    }

    std::vector<NoteTodoEntry> all;
    all.reserve(todoProjection.order.size());
    for (const QUuid &id : todoProjection.order) {
        const auto found = todoProjection.entriesByID.find(id);
        if (found == todoProjection.entriesByID.end())
            continue;
        const NoteTodoEntry &entry = found->second;
        if (archivedNotes.contains(entry.noteID) || m.archivedCanvasIDs.contains(entry.canvasID))
            continue;
        all.push_back(entry);
    }
    if (all != m_allPendingTodos) {
        m_allPendingTodos = std::move(all);
        m.allPendingTodosDidChange(true);
    }

    const QUuid selected = m.selectedCanvasID();
    std::vector<NoteTodoEntry> onCanvas;
    for (const QUuid &id : todoProjection.order) {
        std::optional<NoteTodoEntry> entry = todoProjection.entry(id, selected);
        if (entry && !archivedNotes.contains(entry->noteID))
            onCanvas.push_back(std::move(*entry));
    }
    if (onCanvas != m_pendingTodos) {
        m_pendingTodos = std::move(onCanvas);
        sendContentChangeNotice();
    }
}

void AppModelTodos::flushPendingBoardSync(const QUuid &noteID)
{
    assertMainThread();
    if (pendingBoardSync.erase(noteID) == 0)
        return;
    const std::optional<Note> note = model().note(noteID);
    if (!note)
        return;
    if (todoProjection.update(*note))
        refreshTodoProjection();
}

void AppModelTodos::toggleTodo(const QUuid &itemID)
{
    assertMainThread();
    AppModel &m = model();
    const auto &notes = m.notes();
    const auto holder = std::find_if(notes.begin(), notes.end(), [&](const Note &n) {
        return n.checklist && std::any_of(n.checklist->begin(), n.checklist->end(),
                                          [&](const NoteChecklistItem &item) { return item.id == itemID; });
    });
    if (holder == notes.end())
        return;
    const Note note = *holder;
    const NoteChecklistDocument document =
        NoteChecklist::toggling(itemID, NoteChecklistDocument{note.body, note.checklist.value_or(std::vector<NoteChecklistItem>{})});
    if (!m.store)
        return;
    applyToggledText(m, note, itemID, document);
}

void AppModelTodos::moveTodo(const QUuid &itemID, const std::optional<QUuid> &before)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    const std::optional<QUuid> canvas = todoProjection.canvasID(itemID);
    if (!canvas)
        return;
    std::optional<std::vector<QUuid>> order = todoProjection.orderMoving(itemID, before, *canvas);
    if (!order)
        return;
    try {
        m.store->saveTodoOrder(*order);
    } catch (const std::exception &error) {
        m.reportActionError(moveFailureLead, error);
        return;
    }
    todoProjection.order = std::move(*order);
    refreshTodoProjection();
}

bool AppModelTodos::clearCompletedTodos()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    const std::optional<std::vector<QUuid>> order = todoProjection.orderWithoutCompleted();
    if (!order)
        return false;
    try {
        m.store->saveTodoOrder(*order);
    } catch (const std::exception &error) {
        m.reportActionError(clearFailureLead, error);
        return false;
    }
    todoProjection.applyOrder(*order);
    refreshTodoProjection();
    return true;
}

} // namespace vossel
