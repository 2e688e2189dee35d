#include "vossel/CanvasGeometry/CanvasGeometryCache.h"

#include "vossel/CanvasGeometry/CanvasBoardIDs.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <cmath>
#include <limits>

namespace vossel {

namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

CanvasGeometryCache::Stamp stampOf(const Note &note)
{
    CanvasGeometryCache::Stamp s;
    s.id = note.id;
    s.updatedAt = note.updatedAt;
    s.createdAt = note.createdAt;
    s.position = note.canvasPosition;
    if (note.images && !note.images->empty()) {
        s.imageWidth = note.images->front().pixelWidth;
        s.imageHeight = note.images->front().pixelHeight;
    }
    s.hasPDF = note.pdf || note.file;
    s.color = note.color;
    s.canvasHeight = note.canvasHeight;
    s.canvasWidth = note.canvasWidth;
    s.isInbox = CanvasBoardIDs::isInbox(note.canvasID);
    return s;
}

double storedWidthOr240(const Note &note)
{
    if (note.canvasWidth && *note.canvasWidth >= 240 && *note.canvasWidth <= 960)
        return *note.canvasWidth;
    return 240;
}

} // namespace

// The height a text card may take at `y`: the board's room below it when that is at least
// 140 points, lowered by a stored height.
double cardHeightCap(double y, double boardHeight, double maximumCardHeight, const std::optional<double> &canvasHeight)
{
    const double limit = std::min(boardHeight - 24 - y, maximumCardHeight);
    double cap = limit >= 140 ? limit : unbounded;
    if (canvasHeight)
        cap = std::min(cap, *canvasHeight);
    return cap;
}

CanvasGeometrySnapshot CanvasGeometryCache::snapshot(const Request &request)
{
    Input input;
    if (request.sourceRevision) {
        input.content = *request.sourceRevision;
    } else {
        StampedContent content;
        content.all.reserve(request.notes.size());
        content.displayed.reserve(request.displayedNotes.size());
        for (const auto &n : request.notes)
            content.all.push_back(stampOf(n));
        for (const auto &n : request.displayedNotes)
            content.displayed.push_back(stampOf(n));
        stampedNoteCount += std::int64_t(content.all.size() + content.displayed.size());
        input.content = std::move(content);
    }
    input.columns = request.columns;
    input.boardSize = request.boardSize;
    input.videoIDs = request.videoIDs;
    input.saveErrorIDs = request.saveErrorIDs;
    input.inlineEditorGeometry = request.inlineEditorGeometry;
    input.secureCardSizes = request.secureCardSizes;
    input.resize = request.resize;
    input.dietNoteIDs = request.dietNoteIDs;
    input.maximumCardHeight = request.maximumCardHeight;

    if (m_input && m_base && *m_input == input) {
        if (!request.sourceRevision)
            setDisplayedNotes(request.displayedNotes);
    } else {
        rebuild(request, std::move(input));
    }
    return projected(request.drag, request.boardSize);
}

CanvasGeometrySnapshot CanvasGeometryCache::rebuild(const Request &request, Input input)
{
    NoteCanvasMetrics::BoardContext context;
    context.videoIDs = request.videoIDs;
    context.saveErrorIDs = request.saveErrorIDs;
    context.dietNoteIDs = request.dietNoteIDs;
    context.secureCardSizes = request.secureCardSizes;
    const auto placed = NoteCanvasMetrics::positions(request.notes, request.columns, context);

    bool changed = !m_base || m_base->frames.size() != request.displayedNotes.size();
    std::unordered_map<QUuid, SizedCard> sizes;
    CanvasGeometrySnapshot next;
    next.positions.reserve(placed.size());
    for (const auto &[id, p] : placed)
        next.positions.emplace(id, NoteCanvasPosition{p.x(), p.y()});
    next.frames.reserve(request.displayedNotes.size());
    next.cards.reserve(request.displayedNotes.size());

    for (const Note &original : request.displayedNotes) {
        Note working;
        const Note *note = &original;
        if (request.resize && request.resize->id == original.id) {
            working = original;
            if (request.resize->width)
                working.canvasWidth = request.resize->width;
            if (request.resize->height)
                working.canvasHeight = request.resize->height;
            note = &working;
        }
        const QUuid &id = note->id;
        const bool video = request.videoIDs.count(id) > 0;
        const bool error = request.saveErrorIDs.count(id) > 0;
        const bool hasDietSummary = request.dietNoteIDs.count(id) > 0 && !video && !note->aiOrigin;
        const bool hasPDF = note->pdf || note->file;
        const bool isInbox = CanvasBoardIDs::isInbox(note->canvasID);
        const bool inlineEdited = request.inlineEditorGeometry && request.inlineEditorGeometry->id == id;
        const bool image = note->images && !note->images->empty();

        SizeKey key;
        key.revision = note->updatedAt;
        key.width = note->canvasWidth;
        if (image) {
            key.imageWidth = note->images->front().pixelWidth;
            key.imageHeight = note->images->front().pixelHeight;
        }
        key.hasPDF = hasPDF;
        key.video = video;
        key.error = error;
        key.hasDietSummary = hasDietSummary;
        key.isInbox = isInbox;

        const auto old = m_sizes.find(id);
        const bool oldMatches = old != m_sizes.end() && old->second.key == key;
        QSizeF size;
        const auto secure = note->secureCard ? request.secureCardSizes.find(id) : request.secureCardSizes.end();
        if (secure != request.secureCardSizes.end()) {
            const double h = secure->second.height();
            size = QSizeF(storedWidthOr240(*note), std::isfinite(h) && h > 0 ? h : 172);
            if (oldMatches)
                sizes.emplace(id, old->second);
        } else if (inlineEdited) {
            const auto &g = *request.inlineEditorGeometry;
            size = QSizeF(g.cardSize.width(), hasDietSummary ? g.cardSize.height() - g.dietSummaryHeight + 44
                                                             : g.cardSize.height());
            if (oldMatches)
                sizes.emplace(id, old->second);
        } else if (oldMatches) {
            size = old->second.size;
            sizes.emplace(id, old->second);
        } else {
            ++sizeLookupCount;
            size = NoteCanvasMetrics::cardSize(*note, context);
            sizes.emplace(id, SizedCard{key, size});
        }

        const auto at = next.positions.find(id);
        const QPointF position = at != next.positions.end() ? QPointF(at->second.x, at->second.y) : QPointF(24, 24);

        bool isCapped = false;
        if (!note->secureCard && !image && !video && !inlineEdited) {
            const double cap = cardHeightCap(position.y(), request.boardSize.height(), request.maximumCardHeight,
                                             note->canvasHeight);
            isCapped = cap < size.height();
            size.setHeight(std::min(size.height(), cap));
        }

        const QRectF frame(clampedCardOrigin(position, size, request.boardSize), size);
        next.frames.emplace(id, frame);
        if (m_base) {
            const auto was = m_base->frames.find(id);
            if (was == m_base->frames.end() || !CanvasRect::exactlyEqual(was->second, frame))
                changed = true;
        }

        double caption = 0;
        if ((video || image) && !inlineEdited && !hasDietSummary) {
            if (const auto media = NoteCanvasMetrics::mediaSize(*note, video))
                caption = std::max(size.height() - media->height(), 0.0);
        }

        CanvasGeometrySnapshot::Card card;
        card.id = id;
        card.isVideo = video;
        card.isImage = image;
        card.isPDF = hasPDF;
        card.color = note->color;
        card.isAIReply = note->aiOrigin.has_value();
        card.isSecureCard = note->secureCard.has_value();
        card.hasDietSummary = hasDietSummary;
        card.mediaCaptionHeight = caption;
        card.isInbox = isInbox;
        card.withoutAIReply = !NoteCanvasMetrics::showsAIReplies(note->canvasID);
        card.isCapped = isCapped;
        card.isVideoFile = note->isVideoFile();
        next.cards.push_back(card);
    }

    m_sizes = std::move(sizes);
    setDisplayedNotes(request.displayedNotes);
    m_input = std::move(input);

    ++m_revision;
    ++baseBuildCount;
    if (changed)
        ++m_frameRevision;
    next.revision = m_revision;
    next.frameRevision = changed ? m_frameRevision : m_base->frameRevision;
    next.rects.reserve(next.cards.size());
    for (const auto &card : next.cards)
        if (auto f = next.frames.find(card.id); f != next.frames.end())
            next.rects.push_back(f->second);
    m_base = std::move(next);
    m_projected.reset();
    m_lastDrag.reset();
    m_minimapKey.reset();
    return *m_base;
}

CanvasGeometrySnapshot CanvasGeometryCache::projected(const std::optional<CanvasGeometryDrag> &drag, QSizeF boardSize)
{
    if (!drag)
        return *m_base;
    const auto sized = m_sizes.find(drag->id);
    if (sized == m_sizes.end())
        return *m_base;
    if (m_lastDrag == drag && m_projected)
        return *m_projected;
    const QSizeF size = sized->second.size;
    const QRectF frame(clampedCardOrigin(QPointF(drag->position.x, drag->position.y), size, boardSize), size);
    CanvasGeometrySnapshot p = *m_base;
    p.frames[drag->id] = frame;

    std::int64_t frameRevision;
    const auto inBase = m_base->frames.find(drag->id);
    const bool sameAsBase = inBase != m_base->frames.end() && CanvasRect::exactlyEqual(inBase->second, frame);
    bool sameAsProjection = false;
    if (!sameAsBase && m_lastDrag && m_lastDrag->id == drag->id && m_projected) {
        const auto inProjection = m_projected->frames.find(drag->id);
        sameAsProjection = inProjection != m_projected->frames.end() && CanvasRect::exactlyEqual(inProjection->second, frame);
    }
    if (sameAsBase)
        frameRevision = m_base->frameRevision;
    else if (sameAsProjection)
        frameRevision = m_projected->frameRevision;
    else
        frameRevision = ++m_frameRevision;

    ++m_revision;
    ++dragProjectionCount;
    p.revision = m_revision;
    p.frameRevision = frameRevision;
    p.rects.clear();
    for (const auto &card : p.cards)
        if (auto f = p.frames.find(card.id); f != p.frames.end())
            p.rects.push_back(f->second);
    m_projected = std::move(p);
    m_lastDrag = drag;
    return *m_projected;
}

void CanvasGeometryCache::setDisplayedNotes(const std::vector<Note> &notes)
{
    bool same = notes.size() == m_displayedNoteIDs.size();
    for (std::size_t i = 0; same && i < notes.size(); ++i)
        same = notes[i].id == m_displayedNoteIDs[i];
    if (!same) {
        m_displayedNoteIDs.clear();
        m_displayedNoteIDs.reserve(notes.size());
        for (const auto &n : notes)
            m_displayedNoteIDs.push_back(n.id);
        ++m_displayedMembershipRevision;
    }
    m_displayedNotes = notes;
    m_displayedIndices.clear();
    m_displayedIndices.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i)
        m_displayedIndices.emplace(notes[i].id, i); // emplace keeps the first position
    m_admittedIDs.reset();
    m_admittedNotes.clear();
}

std::optional<Note> CanvasGeometryCache::displayedNote(const QUuid &id) const
{
    const auto it = m_displayedIndices.find(id);
    if (it == m_displayedIndices.end() || it->second >= m_displayedNotes.size())
        return std::nullopt;
    return m_displayedNotes[it->second];
}

const std::vector<Note> &CanvasGeometryCache::admittedNotes(const std::set<QUuid> &ids)
{
    if (m_admittedIDs && *m_admittedIDs == ids)
        return m_admittedNotes;
    admittedNoteLookupCount += std::int64_t(ids.size());
    std::vector<std::size_t> indices;
    indices.reserve(ids.size());
    for (const auto &id : ids)
        if (auto it = m_displayedIndices.find(id); it != m_displayedIndices.end())
            indices.push_back(it->second);
    std::sort(indices.begin(), indices.end());
    m_admittedNotes.clear();
    m_admittedNotes.reserve(indices.size());
    for (std::size_t i : indices)
        m_admittedNotes.push_back(m_displayedNotes[i]);
    m_admittedIDs = ids;
    return m_admittedNotes;
}

const std::set<QUuid> &CanvasGeometryCache::cappedIDs(std::int64_t revision,
                                                       const std::vector<CanvasGeometrySnapshot::Card> &cards)
{
    if (m_cappedRevision == revision)
        return m_cachedCappedIDs;
    m_cachedCappedIDs.clear();
    for (const auto &card : cards)
        if (card.isCapped)
            m_cachedCappedIDs.insert(card.id);
    m_cappedRevision = revision;
    return m_cachedCappedIDs;
}

} // namespace vossel
