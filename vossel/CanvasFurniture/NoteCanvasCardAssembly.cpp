#include "vossel/CanvasFurniture/NoteCanvasCardAssembly.h"

#include <algorithm>

namespace vossel::NoteCanvasCardAssembly {

bool resumesVideo(const QUuid &noteID, const std::map<QUuid, std::vector<NoteConnection>> *connections)
{
    if (!connections)
        return true;
    const auto found = connections->find(noteID);
    if (found == connections->end())
        return true;
    return std::all_of(found->second.begin(), found->second.end(), [](const NoteConnection &c) { return c.isHidden; });
}

CardInputs cardInputs(const Note &note, bool lifted, bool selected, const QRectF &frame, const Context &context)
{
    static const CanvasCardPresentation empty;
    const CanvasCardPresentation &p = context.presentation ? *context.presentation : empty;
    CardInputs in;
    in.noteID = note.id;
    in.hasVideo = p.videos.count(note.id) > 0;
    in.isLocked = context.lockedIDs.count(note.id) > 0;
    const bool hasImages = note.images && !note.images->empty();
    in.imageIsVisible = !hasImages || context.imageIDs.count(note.id) > 0;
    in.resumesVideo = resumesVideo(note.id, context.connections);
    if (p.footerRequest && p.footerRequest->noteID == note.id)
        in.footerActionRequest = p.footerRequest;
    in.isInlineEdited = p.inlineEditingID == note.id;
    in.isSecureCard = note.isSecureCard();
    in.cardSizeOverride = frame.size();
    in.inlineEditorScrolls = p.inlineEditorGeometry && p.inlineEditorGeometry->id == note.id &&
                             p.inlineEditorGeometry->isCapped;
    if (const auto related = p.relatedNotes.find(note.id); related != p.relatedNotes.end())
        in.relatedNotes = related->second;
    in.selectedCanvasID = context.selectedCanvasID;
    in.calendarConnected = p.calendarConnectedIDs.count(note.id) > 0;
    // A reply written by the AI, or a memo that carries a video, shows no meal summary.
    if (!note.aiOrigin && !in.hasVideo)
        if (const auto summary = p.dietSummaries.find(note.id); summary != p.dietSummaries.end())
            in.dietSummary = summary->second;
    in.isSelected = selected;
    in.isDragging = lifted;
    in.canDelete = context.hasStore;
    if (const auto error = p.saveErrors.find(note.id); error != p.saveErrors.end())
        in.saveError = error->second;
    in.offersAddTag = context.hasStore;
    in.offersReorderTags = context.hasStore && !note.isSecureCard();
    in.offersLeaveInlineCard = in.isInlineEdited && context.isScheduleCanvas;
    in.offersEditDietMeal = context.offersDietMealEditing;
    return in;
}

std::vector<Element> cardLayer(const std::vector<Note> &memos, const std::map<QUuid, QRectF> &cardFrames,
                               const std::function<QRectF(const Note &)> &frameFor,
                               const std::optional<CanvasAIFollowUpPlacement> &followUp, QSizeF boardSize,
                               const std::vector<PendingConversion> &conversions, const QUuid &canvasID)
{
    std::vector<Element> layer;
    layer.reserve(memos.size() + 2 + conversions.size());
    for (const Note &note : memos) {
        const auto known = cardFrames.find(note.id);
        const QRectF frame = known != cardFrames.end() ? known->second : (frameFor ? frameFor(note) : QRectF());
        layer.push_back({Element::Kind::memoCard, uuidText(note.id), frame});
    }
    if (followUp)
        layer.push_back({Element::Kind::followUpBar, QStringLiteral("ai-follow-up-") + uuidText(followUp->replyID),
                         followUp->rect});
    layer.push_back({Element::Kind::pendingReplies, QString(), QRectF(QPointF(0, 0), boardSize)});
    for (const PendingConversion &conversion : conversions)
        if (conversion.canvasID == canvasID)
            layer.push_back({Element::Kind::conversionPlaceholder, uuidText(conversion.id),
                             QRectF(conversion.origin, QSizeF(240, 116))});
    return layer;
}

void presentationRetentionChanged(ScreenState &state, const QUuid &noteID, bool retained, double uptime)
{
    if (retained) {
        state.presentedCardIDs.insert(noteID);
        return;
    }
    state.presentedCardIDs.erase(noteID);
    if (state.footerActionRequest && state.footerActionRequest->noteID == noteID) {
        state.footerListClosed = ScreenState::FooterListClosed{noteID, state.footerActionRequest->action, uptime};
        state.footerActionRequest.reset();
    }
}

void followUpSubmitted(ScreenState &state, const std::optional<QUuid> &carrier, bool asksAI)
{
    if (!carrier || !asksAI)
        return;
    aiReplyRequested(state, *carrier);
}

void aiReplyRequested(ScreenState &state, const QUuid &noteID)
{
    state.footerActionRequest =
        CanvasCardFooterRequest{QUuid::createUuid(), noteID, CanvasCardFooterAction::ai, false};
}

} // namespace vossel::NoteCanvasCardAssembly
