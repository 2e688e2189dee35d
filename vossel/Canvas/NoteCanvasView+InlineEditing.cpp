#include "vossel/Canvas/NoteCanvasView.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklistDocument.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <QPointer>
#include <QTimer>

namespace vossel {

namespace {

bool isMediaMemo(const Note &note, bool hasKnownVideo)
{
    return hasKnownVideo || (note.images && !note.images->empty()) || note.isVideoFile();
}

NoteChecklistDocument documentOf(const Note &note)
{
    return NoteChecklistDocument{note.body, note.checklist.value_or(std::vector<NoteChecklistItem>{})};
}

} // namespace

bool NoteCanvasView::dietDayGuardHolds() const
{
    return cardState.dietDayInterval == cardState.dietMealDayInterval;
}

// --- opening and finishing ---

void NoteCanvasView::openCard(const QUuid &m)
{
    if (!dietDayGuardHolds())
        return;
    const auto note = m_model.note(m);
    if (!note)
        return;
    if (cardState.dietDayInterval
        && (note->createdAt < cardState.dietDayInterval->first || !(note->createdAt < cardState.dietDayInterval->second)))
        return;
    if (note->secureCard) {
        finishInlineEditing(std::nullopt, false, false);
        selectNote(m, true);
        if (interactions.openSecureCard)
            interactions.openSecureCard(m);
        return;
    }
    const bool media = isMediaMemo(*note, m_model.knownVideo(m).has_value());
    if (!m_model.store || note->canvasID != effectiveCanvasID() || note->archivedAt || note->aiOrigin
        || (media && !cardState.dietNoteIDs.contains(m))
        || (interactions.hasNoteWindow && interactions.hasNoteWindow(m))) {
        presentInEditor(m, true);
        return;
    }
    if (inlineEditingID == m)
        return;
    finishInlineEditing(std::nullopt, false, false);
    // A save that failed keeps the other card in place; this card then waits its turn.
    if (inlineEditingID)
        return;
    cardState.selectionRevealSuppressedID = m;
    selectNote(m, true);
    m_model.beginCanvasInlineEditing(m);
    inlineEditingID = m;
    updateInlineEditorGeometry(m, std::nullopt);
    invalidate();
}

void NoteCanvasView::presentInEditor(const QUuid &m, bool suppressReveal)
{
    finishInlineEditing(std::nullopt, false, false);
    if (suppressReveal)
        cardState.selectionRevealSuppressedID = m;
    selectNote(m, true);
    if (interactions.onCanvasTap)
        interactions.onCanvasTap(m);
    else if (interactions.onEdit)
        interactions.onEdit(m);
    else if (hooks.onEdit)
        hooks.onEdit(m);
    else if (openNoteWindow)
        openNoteWindow(m);
}

void NoteCanvasView::finishInlineEditing(const std::optional<QUuid> &expecting, bool refocus, bool deleteIfEmpty)
{
    if (!inlineEditingID)
        return;
    const QUuid m = *inlineEditingID;
    if (expecting && *expecting != m)
        return;
    if (cardState.finishingInlineEditing)
        return;
    // A pending Escape close is superseded: its late result sees another request id.
    cardState.inlineEscapeRequestID.reset();
    cardState.inlineEscapeRevision.reset();
    cardState.finishingInlineEditing = true;
    endInlineTextInput(m);
    if (m_model.dirtyIDs.contains(m) && !m_model.saveNote(m)) {
        cardState.finishingInlineEditing = false;
        return;
    }
    inlineEditingID.reset();
    cardState.inlineEditorGeometry.reset();
    reportInlineEditorToInbox(std::nullopt);
    m_model.endCanvasInlineEditing(m, true);
    if (cardState.typedNoteID == m) {
        cardState.typedNoteID.reset();
        deleteIfEmpty = true;
    }
    if (const auto note = m_model.note(m); note && CanvasInlineEditorSizing::isLeftEmpty(*note, deleteIfEmpty)) {
        m_model.deleteNote(m);
        if (refocus)
            refocusCanvas();
        cardState.finishingInlineEditing = false;
        invalidate();
        return;
    }
    if (dietDayGuardHolds()) {
        const auto sorted = sortEntries.find(effectiveCanvasID());
        if (sorted != sortEntries.end())
            arrangeCanvas(sorted->second, false);
    }
    if (cardState.embeddedContext && cardState.embeddedContext->isInbox && interactions.arrangeInboxCardsIfNeeded)
        interactions.arrangeInboxCardsIfNeeded();
    if (refocus)
        refocusCanvas();
    cardState.finishingInlineEditing = false;
    invalidate();
}

void NoteCanvasView::endInlineTextInput(const QUuid &m)
{
    if (interactions.endInlineTextInput)
        interactions.endInlineTextInput(m);
}

void NoteCanvasView::refocusCanvas()
{
    if (!interactions.refocusCanvas)
        return;
    QPointer<NoteCanvasView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->interactions.refocusCanvas)
            self->interactions.refocusCanvas();
    });
}

// --- Escape ---

void NoteCanvasView::escapeInlineEditing(const QUuid &m)
{
    if (inlineEditingID != m || cardState.finishingInlineEditing)
        return;
    endInlineTextInput(m);
    if (interactions.removeTrailingBlankLines)
        interactions.removeTrailingBlankLines(m);
    if (m_model.dirtyIDs.contains(m) && !m_model.saveNote(m))
        return;
    const auto note = m_model.note(m);
    if (!note)
        return;
    if (m_model.knownVideo(m) || (note->images && !note->images->empty())) {
        finishInlineEditing(m, true, true);
        return;
    }
    if (cardState.inlineEscapeRequestID && cardState.inlineEscapeRevision == note->updatedAt)
        return;
    cardState.inlineEscapeRevision = note->updatedAt;
    const QUuid request = QUuid::createUuid();
    cardState.inlineEscapeRequestID = request;
    const Note snapshot = *note;
    const QUuid canvas = effectiveCanvasID();
    const auto day = cardState.dietDayInterval;
    QPointer<NoteCanvasView> self(this);
    // The editor closes only once the card's preview is typeset, so the face does not
    // flash an empty text; anything that changed meanwhile keeps it open.
    auto ready = [self, m, snapshot, request, canvas, day] {
        if (!self || self->cardState.inlineEscapeRequestID != request)
            return;
        NoteCanvasView &view = *self;
        view.cardState.inlineEscapeRequestID.reset();
        view.cardState.inlineEscapeRevision.reset();
        if (view.inlineEditingID != m || view.effectiveCanvasID() != canvas || view.cardState.dietDayInterval != day
            || view.selectedID() != m || view.m_model.dirtyIDs.contains(m))
            return;
        const auto now = view.m_model.note(m);
        if (!now || now->updatedAt != snapshot.updatedAt || now->title != snapshot.title
            || now->body != snapshot.body || now->canvasWidth != snapshot.canvasWidth)
            return;
        if (view.interactions.inlineFieldsHoldFocus && !view.interactions.inlineFieldsHoldFocus(m))
            return;
        view.finishInlineEditing(m, true, true);
    };
    const double width = CanvasInlineEditorSizing::cardWidth(snapshot) - CanvasInlineEditorSizing::textInset;
    if (interactions.prepareLayouts)
        interactions.prepareLayouts(snapshot, width, ready);
    else
        QTimer::singleShot(0, this, ready);
}

// --- geometry ---

void NoteCanvasView::updateInlineEditorGeometry(const QUuid &m, std::optional<double> measured)
{
    using namespace CanvasInlineEditorSizing;
    if (inlineEditingID != m)
        return;
    const auto note = m_model.note(m);
    if (!note)
        return;
    const bool hasVideo = m_model.knownVideo(m).has_value();
    CanvasInlineEditorGeometry geometry;
    if (const auto media = NoteCanvasMetrics::mediaSize(*note, hasVideo)) {
        const QString caption = text::trimmed(inlineEditorText(*note));
        double captionHeight = 0;
        if (!caption.isEmpty()) {
            Note copy = *note;
            copy.body = caption;
            captionHeight = CanvasTextPreviewLayout::layout(copy, 0, false, true, QStringLiteral(":caption"),
                                                            media->width() - textInset)
                                .height;
        }
        if (measured)
            captionHeight = *measured;
        geometry = mediaGeometry(m, *media, captionHeight, CanvasTextPreviewLayout::oneLineHeight());
    } else {
        const bool diet = cardState.dietNoteIDs.contains(m);
        QSizeF size;
        if (measured) {
            size = inlineEditorSize(*note, *measured);
        } else {
            const double preview =
                note->secureCard ? 0
                                 : CanvasTextPreviewLayout::layout(*note, 0, false, true, QString(),
                                                                   cardWidth(*note) - textInset)
                                       .height;
            size = estimatedTextCardSize(*note, preview, m_model.saveErrors.contains(m), diet);
        }
        geometry = limited(m, size, inlineEditorHeightCap(m), diet);
    }
    if (cardState.inlineEditorGeometry == geometry)
        return;
    cardState.inlineEditorGeometry = geometry;
    reportInlineEditorToInbox(geometry);
    invalidate();
}

QSizeF NoteCanvasView::inlineEditorSize(const Note &note, double measured) const
{
    return CanvasInlineEditorSizing::textCardSize(note, measured, cardState.dietNoteIDs.contains(note.id));
}

void NoteCanvasView::refreshInlineEditorCap(const QUuid &m)
{
    if (inlineEditingID != m || !cardState.inlineEditorGeometry || cardState.inlineEditorGeometry->id != m
        || !(cardState.inlineEditorGeometry->wholeHeight > 0))
        return;
    CanvasInlineEditorGeometry geometry = *cardState.inlineEditorGeometry;
    const double cap = inlineEditorHeightCap(m);
    geometry.cardSize.setHeight(std::min(cap, geometry.wholeHeight));
    geometry.isCapped = cap < geometry.wholeHeight;
    if (geometry == *cardState.inlineEditorGeometry)
        return;
    cardState.inlineEditorGeometry = geometry;
    reportInlineEditorToInbox(geometry);
    invalidate();
}

double NoteCanvasView::inlineEditorHeightCap(const QUuid &m) const
{
    std::optional<double> resized;
    if (cardState.resize && cardState.resize->id == m)
        resized = cardState.resize->height;
    std::optional<double> stored;
    if (const auto note = m_model.note(m))
        stored = note->canvasHeight;
    return CanvasInlineEditorSizing::heightCap(screenHeightCap(), resized, stored);
}

double NoteCanvasView::screenHeightCap() const
{
    return CanvasInlineEditorSizing::screenHeightCap(interactions.screenVisibleHeight
                                                         ? interactions.screenVisibleHeight()
                                                         : std::nullopt);
}

void NoteCanvasView::reportInlineEditorToInbox(const std::optional<CanvasInlineEditorGeometry> &geometry)
{
    if (!cardState.embeddedContext || !cardState.embeddedContext->isInbox || !interactions.followWritingCard)
        return;
    const std::optional<QRectF> frame = geometry ? inlineEditorFrame(*geometry) : std::nullopt;
    interactions.followWritingCard(frame, geometry ? std::optional(geometry->id) : std::nullopt);
}

std::optional<QRectF> NoteCanvasView::inlineEditorFrame(const CanvasInlineEditorGeometry &geometry) const
{
    const auto note = m_model.note(geometry.id);
    if (!note || !note->canvasPosition)
        return std::nullopt;
    return QRectF(QPointF(note->canvasPosition->x, note->canvasPosition->y), geometry.cardSize);
}

// --- the inline body text of video memos ---

QString NoteCanvasView::inlineEditorText(const Note &note) const
{
    if (m_model.knownVideo(note.id))
        if (const auto split = YouTubeVideo::splitLink(documentOf(note)))
            return split->rest.body;
    return note.body;
}

QString NoteCanvasView::inlineBodyText(const Note &captured, bool hidesVideoLink) const
{
    const Note note = m_model.note(captured.id).value_or(captured);
    if (hidesVideoLink)
        if (const auto split = YouTubeVideo::splitLink(documentOf(note)))
            return split->rest.body;
    return note.body;
}

void NoteCanvasView::setInlineBodyText(const Note &captured, bool hidesVideoLink, const QString &text)
{
    const Note note = m_model.note(captured.id).value_or(captured);
    const QString body = composeInlineBody(text, {}, note.id, hidesVideoLink).first;
    if (body == note.body)
        return;
    m_model.updateNote(note.id, true, true, [&body](Note &edited) { edited.body = body; });
}

std::pair<QString, std::vector<NoteChecklistItem>>
NoteCanvasView::composeInlineBody(const QString &text, const std::vector<NoteChecklistItem> &items, const QUuid &m,
                                  bool hidesVideoLink) const
{
    if (hidesVideoLink)
        if (const auto note = m_model.note(m))
            if (const auto split = YouTubeVideo::splitLink(note->body)) {
                const NoteChecklistDocument joined = YouTubeVideo::joinLink(split->link, {text, items});
                return {joined.body, joined.items};
            }
    return {text, items};
}

} // namespace vossel
