#include "vossel/CanvasInk/CanvasInkView.h"

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace vossel {
namespace {

constexpr double minimumDraftStep = 1.5;

double padding(const CanvasInkStyle &style)
{
    return CanvasInkView::lineWidth(style) * 0.5 + 3;
}

std::vector<QUuid> idsOf(const std::vector<CanvasInkStroke> &strokes)
{
    std::vector<QUuid> ids;
    ids.reserve(strokes.size());
    for (const auto &s : strokes)
        ids.push_back(s.id);
    return ids;
}

} // namespace

CanvasInkView::Entry CanvasInkView::inkPath(const std::vector<CanvasInkPoint> &points, const CanvasInkStyle &style)
{
    Entry entry;
    entry.style = style;
    if (points.empty())
        return entry;
    entry.path.moveTo(points.front().x, points.front().y);
    if (points.size() == 1) {
        // A click leaves a dot: a tiny segment drawn with round caps.
        entry.path.lineTo(points.front().x + 0.01, points.front().y + 0.01);
    } else {
        for (size_t i = 1; i < points.size(); ++i)
            entry.path.lineTo(points[i].x, points[i].y);
    }
    const double pad = padding(style);
    entry.bounds = entry.path.boundingRect().adjusted(-pad, -pad, pad, pad);
    return entry;
}

QColor CanvasInkView::strokeColor(const CanvasInkStyle &style, const QColor &accent)
{
    if (style.rgba && style.rgba->size() == 4) {
        const auto &c = *style.rgba;
        return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3] * alphaFactor(style.tool)));
    }
    if (style.tool == CanvasInkTool::eraser)
        return QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.45f);
    QColor color = accent;
    if (const auto rgb = fixedRGB(style.color))
        color = QColor::fromRgbF(float(rgb->red), float(rgb->green), float(rgb->blue));
    color.setAlphaF(float(alphaFactor(style.tool)));
    return color;
}

void CanvasInkView::markNeedsDisplay(const QRectF &rect) const
{
    if (setNeedsDisplay && !rect.isEmpty())
        setNeedsDisplay(rect);
}

void CanvasInkView::display(const std::vector<CanvasInkStroke> &strokes, const QUuid &newOwner)
{
    const bool sameOwner = owner == newOwner;
    if (sameOwner && strokes == shownStrokes)
        return;
    shownStrokes = strokes;
    std::vector<QUuid> ids = idsOf(strokes);
    if (sameOwner) {
        if (ids == strokeIDs)
            return;
        if (ids.size() == strokeIDs.size() + 1 && std::equal(strokeIDs.begin(), strokeIDs.end(), ids.begin())) {
            paths.push_back(inkPath(strokes.back().points, strokes.back().style));
            strokeIDs = std::move(ids);
            markNeedsDisplay(paths.back().bounds);
            return;
        }
        if (strokeIDs.size() == ids.size() + 1 && !paths.empty()
            && std::equal(ids.begin(), ids.end(), strokeIDs.begin())) {
            const QRectF removed = paths.back().bounds;
            paths.pop_back();
            strokeIDs = std::move(ids);
            markNeedsDisplay(removed);
            return;
        }
    }
    owner = newOwner;
    strokeIDs = std::move(ids);
    draft.clear();
    paths.clear();
    paths.reserve(strokes.size());
    for (const auto &stroke : strokes)
        paths.push_back(inkPath(stroke.points, stroke.style));
    if (visibleRect)
        markNeedsDisplay(visibleRect());
}

void CanvasInkView::beginDraft(QPointF point, const CanvasInkStyle &style)
{
    draft = {{point.x(), point.y()}};
    draftStyle = style;
    const double r = padding(style);
    markNeedsDisplay(QRectF(point.x() - r, point.y() - r, 2 * r, 2 * r));
}

void CanvasInkView::extendDraft(QPointF point)
{
    if (draft.empty() || draft.size() >= size_t(CanvasInkStroke::maximumPoints))
        return;
    const CanvasInkPoint last = draft.back();
    if (std::hypot(point.x() - last.x, point.y() - last.y) < minimumDraftStep)
        return;
    draft.push_back({point.x(), point.y()});
    const double r = padding(draftStyle);
    markNeedsDisplay(QRectF(QPointF(last.x, last.y), point).normalized().adjusted(-r, -r, r, r));
}

std::optional<CanvasInkStroke> CanvasInkView::finishDraft()
{
    if (draft.empty())
        return std::nullopt;
    CanvasInkStroke stroke;
    stroke.id = newUUID();
    stroke.order = now ? now() : Date::now().secondsSince1970;
    stroke.points = draft;
    stroke.style = draftStyle;
    const QRectF bounds = inkPath(draft, draftStyle).bounds;
    draft.clear();
    markNeedsDisplay(bounds);
    return stroke;
}

void CanvasInkView::strokeEntry(QPainter &painter, const Entry &entry, const QColor &accent)
{
    QPen pen(strokeColor(entry.style, accent), lineWidth(entry.style), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(entry.path);
}

void CanvasInkView::draw(QPainter &painter, const QRectF &dirty, const QColor &accent) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &entry : paths)
        if (entry.bounds.intersects(dirty))
            strokeEntry(painter, entry, accent);
    if (!draft.empty())
        strokeEntry(painter, inkPath(draft, draftStyle), accent);
    painter.restore();
}

} // namespace vossel
