#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include "VosselCore/Base/UnicodeText.h"
#include "vossel/CanvasGeometry/CanvasBoardIDs.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace vossel::NoteCanvasMetrics {

namespace {

std::optional<double> usableStoredWidth(const Note &note)
{
    if (note.canvasWidth && *note.canvasWidth >= minimumStoredWidth && *note.canvasWidth <= maximumStoredWidth)
        return *note.canvasWidth;
    return std::nullopt;
}

double textWidth(const Note &note)
{
    return usableStoredWidth(note).value_or(textCardWidth);
}

double videoFrameHeight(double width)
{
    return std::round(width * 203.0 / 360.0);
}

// The fitted height of the first image in the 224 by 630 box.
double fittedImageHeight(const Note &note)
{
    const auto &image = note.images->front();
    double pw = image.pixelWidth;
    double ph = image.pixelHeight;
    if (pw < 1 || ph < 1) {
        pw = 3;
        ph = 2;
    }
    const double scale = std::min(imageBoxWidth / pw, imageBoxHeight / ph);
    return ph * scale;
}

double imageBlock(const Note &note)
{
    return std::max(fittedImageHeight(note), minimumImageHeight) + imageChrome;
}

bool hasImages(const Note &note)
{
    return note.images && !note.images->empty();
}

struct Flags
{
    bool isVideo = false;
    bool hasSaveError = false;
    std::optional<int> previewLines;
    bool isDiet = false;
    std::optional<double> secureHeight;
};

QSizeF measure(const Note &note, const Flags &flags)
{
    if (note.secureCard) {
        const double h = flags.secureHeight && std::isfinite(*flags.secureHeight) && *flags.secureHeight > 0
            ? *flags.secureHeight
            : secureCardHeight;
        return {textWidth(note), h};
    }
    if (flags.isVideo || note.isVideoFile()) {
        const double w = cardWidth(note);
        return {w, videoFrameHeight(w) + titleBand + footer + mediaCaption(note, true, w)};
    }
    const bool diet = flags.isDiet && !note.aiOrigin;
    if (hasImages(note)) {
        const double block = imageBlock(note);
        if (diet)
            return {textCardWidth, dietExtra + block};
        return {textCardWidth, block + mediaCaption(note, false, textCardWidth)};
    }
    const double w = textWidth(note);
    int limit = 0;
    bool complete = true;
    if (flags.previewLines) {
        switch (*flags.previewLines) {
        case 1: limit = 1; complete = false; break;
        case 2: limit = 10; complete = false; break;
        case 3: limit = 20; complete = false; break;
        default: break;
        }
    }
    double h = CanvasTextPreviewLayout::layout(note, limit, false, complete, QString(), w - textInset).height;
    if (!std::isfinite(h))
        h = 0;
    double height = h + bodyMargin + titleBand;
    if (flags.hasSaveError)
        height += saveErrorLine;
    if (!note.aiOrigin)
        height += footer;
    height = std::max(height, minimumTextCardHeight);
    if (note.pdf || note.file)
        height += attachmentStrip;
    if (diet)
        height += dietExtra;
    return {w, height};
}

} // namespace

double sanitizedCoordinate(double v)
{
    if (!std::isfinite(v))
        return 24;
    if (v < 0)
        return 0;
    return std::min(v, boardExtent);
}

QPointF sanitizedPosition(const NoteCanvasPosition &p)
{
    return {sanitizedCoordinate(p.x), sanitizedCoordinate(p.y)};
}

double cardWidth(const Note &note)
{
    if (CanvasBoardIDs::isInbox(note.canvasID))
        return textCardWidth;
    return usableStoredWidth(note).value_or(mediaCardWidth);
}

double mediaCaption(const Note &note, bool stripsLink, double width)
{
    QString text = note.body;
    if (stripsLink) {
        if (auto split = YouTubeVideo::splitLink(text))
            text = split->rest;
    }
    text = text::trimmed(text);
    if (text.isEmpty())
        return 0;
    Note copy = note;
    copy.body = text;
    double h = CanvasTextPreviewLayout::layout(copy, 0, false, true, QStringLiteral(":caption"), width - textInset).height;
    if (!std::isfinite(h))
        h = 0;
    return std::max(h, CanvasTextPreviewLayout::oneLineHeight()) + captionMargin;
}

QSizeF cardSize(const Note &note)
{
    Flags flags;
    flags.isVideo = YouTubeVideo::first(note.body).has_value();
    return measure(note, flags);
}

QSizeF cardSize(const Note &note, const BoardContext &context)
{
    Flags flags;
    flags.isVideo = context.videoIDs ? context.videoIDs->count(note.id) > 0 : YouTubeVideo::first(note.body).has_value();
    flags.hasSaveError = context.saveErrorIDs.count(note.id) > 0;
    flags.isDiet = context.dietNoteIDs.count(note.id) > 0;
    if (auto it = context.secureCardSizes.find(note.id); it != context.secureCardSizes.end())
        flags.secureHeight = it->second.height();
    return measure(note, flags);
}

QSizeF cardSize(const Note &note, bool isVideo, bool hasSaveError, std::optional<int> previewLines,
                bool hasDietSummary, std::optional<double> secureHeight)
{
    return measure(note, Flags{isVideo, hasSaveError, previewLines, hasDietSummary, secureHeight});
}

std::optional<QSizeF> mediaSize(const Note &note, bool isVideo)
{
    if (isVideo || note.isVideoFile()) {
        const double w = cardWidth(note);
        return QSizeF(w, videoFrameHeight(w) + titleBand + footer);
    }
    if (hasImages(note))
        return QSizeF(textCardWidth, imageBlock(note));
    return std::nullopt;
}

QSizeF placeholderSize(const std::optional<QUuid> &canvasID)
{
    static const QSizeF inbox(240, 205);
    static const QSizeF elsewhere(360, 273);
    return CanvasBoardIDs::isInbox(canvasID) ? inbox : elsewhere;
}

bool showsAIReplies(const std::optional<QUuid> &canvasID)
{
    if (!canvasID)
        return true;
    if (CanvasBoardIDs::isInbox(canvasID))
        return false;
    return !CanvasBoardIDs::isScheduleCanvas(*canvasID);
}

} // namespace vossel::NoteCanvasMetrics
