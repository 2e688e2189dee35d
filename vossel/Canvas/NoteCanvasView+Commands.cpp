// The card commands the native canvas calls back: blank clicks, title double clicks, the
// keyboard commands on the selected card and the controls of a card.

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/NoteCanvasView.h"

namespace vossel {

namespace {

// Title and body as the canvas copies them: trimmed of white space and line breaks.
QString trimmedText(const QString &text)
{
    return text::trimmed(text);
}

} // namespace

namespace {

NoteCanvasView::CardPositions pointsOf(const std::map<QUuid, NoteCanvasPosition> &positions)
{
    NoteCanvasView::CardPositions points;
    for (const auto &[id, p] : positions)
        points.emplace(id, QPointF(p.x, p.y));
    return points;
}

} // namespace

void NoteCanvasView::installDefaultHooks()
{
    if (!hooks.finishInlineEditing)
        hooks.finishInlineEditing = [this] { finishInlineEditing(std::nullopt, false, false); };
    if (!hooks.confirmDeletionOf)
        hooks.confirmDeletionOf = [this](const QUuid &id, const std::map<QUuid, NoteCanvasPosition> &positions,
                                         QSizeF board) { requestDeletion(id, pointsOf(positions), board); };
    if (!hooks.archiveCard)
        hooks.archiveCard = [this](const QUuid &id, const std::optional<QUuid> &folder,
                                   const std::map<QUuid, NoteCanvasPosition> &positions,
                                   QSizeF board) { archiveFromCanvas(id, folder, pointsOf(positions), board); };
    if (!hooks.moveSelection)
        hooks.moveSelection = [this](CanvasArrow arrow, const std::map<QUuid, NoteCanvasPosition> &) {
            CanvasCardFrames frames;
            for (const Note &note : notesShown())
                frames[note.id] = cardFrame(note);
            return moveSelection(arrow, frames);
        };
    if (!shelfHooks.moveCard)
        shelfHooks.moveCard = [this](const QUuid &id, const QUuid &canvasID) {
            moveFromCanvas(id, canvasID, pointsOf(cardPositions()), boardSize());
        };
}

std::map<QUuid, NoteCanvasPosition> NoteCanvasView::cardPositions() const
{
    std::map<QUuid, NoteCanvasPosition> positions;
    for (const Note &note : notesShown())
        if (note.canvasPosition)
            positions[note.id] = *note.canvasPosition;
    return positions;
}

void NoteCanvasView::blankCanvasClick()
{
    clearSelection();
    footerActionRequest.reset();
    if (tagHighlightKey)
        clearTagHighlight();
}

void NoteCanvasView::footerAction(const QUuid &id, CanvasCardFooterAction action)
{
    switch (action) {
    case CanvasCardFooterAction::dietMeal:
        if (hooks.editDietMeal)
            hooks.editDietMeal(id);
        return;
    case CanvasCardFooterAction::ai:
        if (!m_model.store)
            return;
        endInlineEditing();
        selectNote(id, true);
        footerActionRequest = FooterRequest{QUuid::createUuid(), id, CanvasCardFooterAction::ai, false};
        if (hooks.requestAIReply)
            hooks.requestAIReply(id);
        return;
    default:
        if (hooks.performFooterAction)
            hooks.performFooterAction(action, id);
    }
}

void NoteCanvasView::secureCardKey(const QUuid &id, bool settings)
{
    endInlineEditing();
    const auto &open = settings ? hooks.openSecureCardSettings : hooks.lockSecureCard;
    if (open)
        open(id);
}

void NoteCanvasView::faceCalendarAction(const QUuid &id)
{
    const Date now = Date::now();
    if (m_model.calendarConnectedNoteIDs.count(id)) {
        if (hooks.showConnectedSchedule)
            hooks.showConnectedSchedule(id, now);
    } else if (hooks.addDefaultSchedule) {
        hooks.addDefaultSchedule(id, now);
    }
}

void NoteCanvasView::endInlineEditing()
{
    if (hooks.finishInlineEditing)
        hooks.finishInlineEditing();
}

void NoteCanvasView::noteTitleDoubleClick(const QUuid &id)
{
    endInlineEditing();
    if (m_model.toggleCardStack(id))
        selectNote(id, false);
    else if (hooks.beep)
        hooks.beep();
}

void NoteCanvasView::openSelectedNoteWindow()
{
    const auto id = selectedID();
    if (!id || inlineEditingID)
        return;
    const auto note = m_model.note(*id);
    if (!note || note->archivedAt || !isLiveOnThisCanvas(*note))
        return;
    endInlineEditing();
    selectNote(*id, true);
    if (hooks.onEdit)
        hooks.onEdit(*id);
    else if (openNoteWindow)
        openNoteWindow(*id);
}

void NoteCanvasView::deleteSelectedNote()
{
    const auto id = selectedID();
    if (!id || inlineEditingID)
        return;
    const auto note = m_model.note(*id);
    if (!note || note->archivedAt || !isLiveOnThisCanvas(*note))
        return;
    if (hooks.confirmDeletionOf)
        hooks.confirmDeletionOf(*id, cardPositions(), boardSize());
    else
        requestDeletion(*id);
}

void NoteCanvasView::archiveSelectedNote()
{
    if (!m_model.store || inlineEditingID || cardState.dragSession.current)
        return;
    const auto id = selectedID();
    if (!id)
        return;
    const auto note = m_model.note(*id);
    if (!note || note->archivedAt || !isLiveOnThisCanvas(*note))
        return;
    if (!hooks.archiveFolder || !hooks.archiveCard)
        return;
    const auto folder = hooks.archiveFolder(effectiveCanvasID());
    if (!folder)
        return;
    hooks.archiveCard(*id, folder, cardPositions(), boardSize());
}

bool NoteCanvasView::moveSelectionToward(CanvasArrow arrow)
{
    return hooks.moveSelection && hooks.moveSelection(arrow, cardPositions());
}

std::optional<QString> NoteCanvasView::selectedNoteTextForCopy() const
{
    if (inlineEditingID)
        return std::nullopt;
    const auto id = selectedID();
    if (!id)
        return std::nullopt;
    const auto note = m_model.note(*id);
    if (!note)
        return std::nullopt;
    const QString body = trimmedText(note->body);
    return body.isEmpty() ? trimmedText(note->title) : body;
}

bool NoteCanvasView::toggleChecklist(const QUuid &id, int offset)
{
    if (!m_model.store)
        return false;
    const auto note = m_model.note(id);
    if (!note || !note->checklist)
        return false;
    // The card shows the body without its leading blank run; the offset counts from there.
    qsizetype lead = 0;
    for (const char32_t scalar : text::scalars(note->body)) {
        if (!text::isWhiteSpaceScalar(scalar) && !text::isLineBreakScalar(scalar))
            break;
        lead += scalar > 0xFFFF ? 2 : 1;
    }
    const std::int64_t target = std::int64_t(offset) + lead;
    const auto &items = *note->checklist;
    const auto item = std::find_if(items.begin(), items.end(), [&](const NoteChecklistItem &i) { return i.offset == target; });
    if (item == items.end())
        return false;
    const NoteChecklistDocument toggled = NoteChecklist::toggling(item->id, NoteChecklistDocument{note->body, items});
    if (!m_model.store)
        return true;
    m_model.updateNote(id, false, false, [&](Note &n) {
        n.body = toggled.body;
        n.checklist = toggled.items;
    });
    return true;
}

bool NoteCanvasView::linkNotes(const QUuid &source, const QUuid &target)
{
    if (!m_model.connectNotes(source, target))
        return false;
    // Linking from another card keeps the card being written in place selected.
    if (!inlineEditingID || *inlineEditingID == source)
        selectNote(source, true);
    return true;
}

std::optional<QString> NoteCanvasView::cardTitle(const QUuid &id) const
{
    const auto note = m_model.note(id);
    if (!note)
        return std::nullopt;
    return note->displayTitle();
}

} // namespace vossel
