#include "vossel/CanvasInteractions/CanvasInlineEditorSizing.h"

#include "VosselCore/Base/UnicodeText.h"

#include <cmath>
#include <limits>

namespace vossel::CanvasInlineEditorSizing {

namespace {

bool hasFileStrip(const Note &note)
{
    return note.pdf.has_value() || note.file.has_value();
}

} // namespace

double cardWidth(const Note &note)
{
    if (note.canvasWidth && *note.canvasWidth >= minimumWidth && *note.canvasWidth <= maximumWidth)
        return *note.canvasWidth;
    return minimumWidth;
}

QSizeF textCardSize(const Note &note, double measured, bool isDietMemo)
{
    // Title, paddings and the footer around the measured body.
    const double body = std::isfinite(measured) ? std::max(measured, 1.0) + 22 + 37 + 1 + 32 : unmeasuredTextHeight;
    double height = std::max(body, leastTextHeight);
    if (hasFileStrip(note))
        height += fileStripHeight;
    if (isDietMemo)
        height += dietExtra;
    return {cardWidth(note), height};
}

QSizeF estimatedTextCardSize(const Note &note, double previewHeight, bool hasSaveError, bool isDietMemo)
{
    const double width = cardWidth(note);
    if (note.secureCard)
        return {width, secureCardHeight};
    double content = previewHeight + 22 + 37;
    if (hasSaveError)
        content += 17;
    if (!note.aiOrigin)
        content += 33;
    double height = std::max(content, leastTextHeight);
    if (hasFileStrip(note))
        height += fileStripHeight;
    if (isDietMemo && !note.aiOrigin)
        height += dietExtra;
    return {width, height};
}

double screenHeightCap(std::optional<double> visibleHeight)
{
    if (!visibleHeight || !std::isfinite(*visibleHeight) || *visibleHeight < 0)
        return std::numeric_limits<double>::max();
    return std::max(std::floor(*visibleHeight * screenShare), leastCap);
}

double heightCap(double screenCap, std::optional<double> resizedHeight, std::optional<double> canvasHeight)
{
    if (resizedHeight)
        return std::min(*resizedHeight, screenCap);
    if (canvasHeight)
        return std::min(*canvasHeight, screenCap);
    return screenCap;
}

CanvasInlineEditorGeometry limited(const QUuid &id, QSizeF size, double cap, bool isDietMemo)
{
    return {id, QSizeF(size.width(), std::min(size.height(), cap)), isDietMemo ? dietSummaryHeight : 0.0,
            size.height() > cap, size.height()};
}

CanvasInlineEditorGeometry mediaGeometry(const QUuid &id, QSizeF media, double captionHeight, double singleLine)
{
    const double caption = std::isfinite(captionHeight) ? captionHeight : 0;
    return {id, QSizeF(media.width(), std::max(singleLine, caption) + captionExtra + media.height()), 0, false, 0};
}

bool isLeftEmpty(const Note &note, bool deleteIfEmpty)
{
    if ((note.images && !note.images->empty()) || note.pdf || note.file)
        return false;
    if (!text::trimmed(note.title).isEmpty())
        return false;
    const QString body = text::trimmed(note.body);
    if (deleteIfEmpty && body.isEmpty())
        return true;
    // A body of nothing but checklist boxes is a checklist nobody wrote into.
    bool sawBox = false;
    for (const char32_t c : text::scalars(body)) {
        if (c == U'\u2610' || c == U'\u2611')
            sawBox = true;
        else if (!text::isWhiteSpaceScalar(c))
            return false;
    }
    return sawBox;
}

} // namespace vossel::CanvasInlineEditorSizing
