#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QPointer>
#include <algorithm>

namespace vossel {

namespace {

bool tagsDiffer(const Note &a, const Note &b)
{
    return a.tags != b.tags || a.tagPolicy != b.tagPolicy;
}

bool pdfDiffers(const std::optional<CanvasPDF> &a, const std::optional<CanvasPDF> &b)
{
    if (a.has_value() != b.has_value())
        return true;
    return a && (a->noteID != b->noteID || a->filename != b->filename || a->byteCount != b->byteCount);
}

// Nothing but white space and line breaks in title and body.
bool isBlank(const Note &note)
{
    const auto blank = [](const QString &text) {
        const auto values = text::scalars(text);
        return std::all_of(values.begin(), values.end(),
                           [](char32_t c) { return text::isWhiteSpaceScalar(c) || text::isLineBreakScalar(c); });
    };
    return blank(note.title) && blank(note.body);
}

// The first unticked item of the new checklist that was not an unticked item before.
std::optional<QUuid> newlyOpenedItem(const Note &stored, const Note &copy)
{
    if (!copy.checklist)
        return std::nullopt;
    std::set<QUuid> openBefore;
    if (stored.checklist) {
        for (const auto &item : *stored.checklist) {
            if (!item.isCompleted)
                openBefore.insert(item.id);
        }
    }
    for (const auto &item : *copy.checklist) {
        if (!item.isCompleted && !openBefore.contains(item.id))
            return item.id;
    }
    return std::nullopt;
}

} // namespace

AppModelEditing::AppModelEditing() = default;
AppModelEditing::~AppModelEditing() = default;

void AppModelEditing::updateNote(const QUuid &id, bool reconcilesChecklist, bool isTyping,
                                 const std::function<void(Note &)> &change)
{
    assertMainThread();
    AppModel &m = model();
    const auto &notes = m.notes();
    const auto found = notes.find(id);
    if (found == notes.end())
        return;
    const std::size_t index = std::size_t(found - notes.begin());
    // The list's own memo stays as it is until it is replaced below.
    const std::shared_ptr<const Note> storedMemo = found.shared();
    const Note &stored = *storedMemo;
    Note copy = stored;
    change(copy);

    if (copy.secureCard) {
        neighbours->saveSecureCardNote(stored, copy);
        return;
    }
    if (stored.secureCard)
        return;

    const bool tagsChanged = tagsDiffer(stored, copy);
    const bool bodyEqual = stored.body == copy.body;
    const bool titleEqual = stored.title == copy.title;
    bool textChanged = true;
    if (reconcilesChecklist && !bodyEqual) {
        if (stored.checklist == copy.checklist) {
            const NoteChecklistDocument document = NoteChecklist::reconcile(
                NoteChecklistDocument{stored.body, stored.checklist.value_or(std::vector<NoteChecklistItem>{})},
                copy.body);
            if (document.items.empty())
                copy.checklist.reset();
            else
                copy.checklist = document.items;
        }
    } else if (bodyEqual && titleEqual) {
        if (copy == stored)
            return;
        textChanged = false;
    }

    bool catalogTagsChanged = tagsChanged;
    if (textChanged && isBlank(copy)) {
        NoteTagRules::applyAI({}, {}, {}, copy);
        NoteTagRules::applyClimber({}, copy);
        catalogTagsChanged = tagsDiffer(stored, copy);
    }

    const bool checklistChanged = stored.checklist != copy.checklist;
    const bool contentChanged = textChanged || checklistChanged;
    const bool colorChanged = stored.color != copy.color;
    const bool pinChanged = stored.isPinned != copy.isPinned;
    const bool visibleChange = contentChanged || colorChanged;

    if (visibleChange)
        m.deferRecentTouch(copy);

    bool raisedDepth = false;
    if (contentChanged) {
        if (isTyping)
            m.pendingPresentationNoteIDs.insert(id);
        ++contentNotificationDepth;
        raisedDepth = true;
        copy.updatedAt = clock->date();
    } else if (stored.images != copy.images || pdfDiffers(stored.pdf, copy.pdf)) {
        copy.updatedAt = clock->date();
    }

    if (catalogTagsChanged || stored.archivedAt.has_value() != copy.archivedAt.has_value())
        m.tagCatalog.update(copy);

    m.changeNotes([&](NoteList &list) { list.replace(index, copy); });

    if (contentChanged && !isTyping)
        noteDidChange(copy);

    const std::optional<QUuid> openedItem = checklistChanged ? newlyOpenedItem(stored, copy) : std::nullopt;

    if (contentChanged && isTyping) {
        m.pendingBoardSync.insert(id);
    } else if (visibleChange) {
        if (m.todoProjection.update(copy))
            m.refreshTodoProjection();
        if (openedItem && m.calendarVisible() && m.boardSidebarMode() == BoardSidebarMode::todos)
            m.todoCanvasSelectionRequest = TodoCanvasSelectionRequest{newUUID(), id, *openedItem, clock->date()};
    }

    if (textChanged)
        neighbours->recordClimberAuthoringEdit(id, stored);

    m.lastInput[id] = clock->now();
    storageRetryCounts.erase(id);

    if (textChanged) {
        m.goalProposals().cancelRead();
        m.aiInbox().removeItems(id);
        if (const auto perspective = perspectiveStates.find(id); perspective != perspectiveStates.end())
            perspective->second->noteDidChange(false);
        if (const auto reply = canvasAIReplyStates.find(id); reply != canvasAIReplyStates.end())
            reply->second->cancel();
        m.bumpNoteRevision(id, true);
    } else if (tagsChanged) {
        m.bumpNoteRevision(id, true);
    }

    if (m.dirtyIDs.insert(id).second)
        sendContentChangeNotice();

    startDelayedSave(id);

    // Text too: a memo window shows what another view typed at once; its own typing comes
    // back as the text it already holds and changes nothing there.
    stickyWindows->refreshWindow(copy);

    if (textChanged || tagsChanged) {
        m.scheduleContentRefresh(copy);
        if (analysisErrors.erase(id) > 0)
            sendContentChangeNotice();
    } else {
        refreshSuggestionAppearance(id, copy.color, copy.isPinned);
    }

    if (raisedDepth)
        endContentBatchKeepingChangeOwed();

    if ((contentChanged && !isTyping) || colorChanged || pinChanged || tagsChanged)
        publishOwedContentChange();
}

void AppModelEditing::startDelayedSave(const QUuid &id)
{
    saveTasks.erase(id);
    QPointer<AppModel> weak(&model());
    saveTasks[id] = clock->schedule(saveDelay, [weak, id] {
        if (weak)
            weak->saveNote(id);
    });
}

void AppModelEditing::refreshSuggestionAppearance(const QUuid &id, NoteColor color, bool isPinned)
{
    AppModel &m = model();
    if (const auto index = m.suggestionNotes.indexOf(id)) {
        Note snapshot = m.suggestionNotes[*index];
        snapshot.color = color;
        m.suggestionNotes.replace(*index, snapshot);
        ++m.savedNotesRevision;
        m.goals().notesDidChange(m.suggestionNotes);
        snapshot.isPinned = isPinned;
        const auto shared = std::make_shared<const Note>(std::move(snapshot));
        m.suggestionNotes.replace(*index, shared);
        ++m.savedNotesRevision;
        m.goals().notesDidChange(m.suggestionNotes);
        m.suggestionNotesByID.insert_or_assign(id, shared);
    }
    for (auto &[owner, list] : m.relatedCache) {
        for (RelatedNote &related : list) {
            if (related.note.id == id) {
                related.note.color = color;
                related.note.isPinned = isPinned;
            }
        }
    }
    m.relatedFallbackCache.clear();
}

void AppModelEditing::unpinNote(const QUuid &id)
{
    const std::optional<Note> note = model().note(id);
    if (!note || !note->isPinned)
        return;
    updateNote(id, true, false, [](Note &n) { n.isPinned = false; });
    if (model().dirtyIDs.contains(id))
        saveNote(id);
}

void AppModelEditing::applyNoteText(const Note &note, bool reconcilesChecklist, bool isTyping, const QString &body,
                                    const std::vector<NoteChecklistItem> &items)
{
    updateNote(note.id, reconcilesChecklist, isTyping, [&](Note &n) {
        n.body = body;
        if (items.empty())
            n.checklist.reset();
        else
            n.checklist = items;
    });
}

} // namespace vossel
