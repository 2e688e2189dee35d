#pragma once

#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <QColorSpace>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace vossel {

// Card previews drawn once into bitmaps and reused: the measured preview text in the
// 12-point preview font at 75 % ink, lines at the preview line height plus 3, link
// markup as underlined accent titles, and checklist boxes as accent rings (open) or
// ticked discs (done) in place of the box characters. Main thread.
namespace CanvasTextPreviewRenderer {

// One cached bitmap and the text it shows: a hit must show the same text, so two texts
// whose hashes collide never share a picture.
struct Rendered
{
    QString text;
    QImage image;
};

inline constexpr qsizetype cacheCountLimit = 400;
inline constexpr double lineSpacing = 3;

// The preview at `size` points; a bitmap of the size times `scale` pixels, premultiplied
// ARGB, transparent behind the text. None for an empty size.
std::optional<QImage> image(const CanvasTextPreviewLayout &layout, QSizeF size, double scale,
                            const QColorSpace &space = QColorSpace::SRgb);
// Draws the preview straight into `rect` (the fallback when no bitmap can be made).
void draw(QPainter &painter, const CanvasTextPreviewLayout &layout, const QRectF &rect);
// The circles over the box characters, given each box's line rectangle and state.
void drawChecklistMarkers(QPainter &painter, const QRectF &box, bool done, double diameter);

// Bitmaps rendered since start (a cache hit renders none), and the cache's entries.
quint64 renderCount();
qsizetype cacheSize();
void clearCache();
// Tests force hash collisions to check that a hit compares the text.
void setHashFunction(size_t (*hash)(const QString &));

} // namespace CanvasTextPreviewRenderer
} // namespace vossel
