#include "vossel/Inbox/InboxColumn.h"

#include <algorithm>

namespace vossel {

namespace {

// Grown by gap - 1 so that two cards exactly one gap apart do not count as meeting.
QRectF grown(const QRectF &rect, double gap)
{
    return rect.adjusted(-(gap - 1), -(gap - 1), gap - 1, gap - 1);
}

bool meetsAny(const QRectF &rect, const QList<QRectF> &rects)
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const QRectF &other) { return rect.intersects(other); });
}

std::vector<double> sortedUnique(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

QPointF inboxColumnSlot(const QSizeF &size, const QList<QRectF> &avoiding, double gap)
{
    using InboxColumn::margin;
    QList<QRectF> kept;
    for (const QRectF &rect : avoiding) {
        if (rect.right() > margin - gap + 1 && rect.left() < margin + size.width() + gap - 1)
            kept.append(rect);
    }
    std::vector<double> candidates{margin};
    for (const QRectF &rect : kept) {
        if (rect.bottom() + gap >= margin)
            candidates.push_back(rect.bottom() + gap);
    }
    for (double y : sortedUnique(std::move(candidates))) {
        if (!meetsAny(grown(QRectF(QPointF(margin, y), size), gap), kept))
            return QPointF(margin, y);
    }
    double lowest = margin;
    if (!kept.isEmpty()) {
        lowest = kept.first().bottom();
        for (const QRectF &rect : kept)
            lowest = std::max(lowest, rect.bottom());
    }
    return QPointF(margin, lowest + gap);
}

QPointF canvasAreaSlot(const QSizeF &size, const QList<QRectF> &avoiding, double areaWidth,
                       double gap)
{
    using InboxColumn::margin;
    const double limit = std::max(areaWidth - margin, size.width() + margin);
    std::vector<double> xs{margin};
    std::vector<double> ys{margin};
    for (const QRectF &rect : avoiding) {
        for (double x : {rect.left(), rect.right() + gap}) {
            if (x >= margin && (x == margin || x + size.width() <= limit))
                xs.push_back(x);
        }
        for (double y : {rect.top(), rect.bottom() + gap}) {
            if (y >= margin)
                ys.push_back(y);
        }
    }
    xs = sortedUnique(std::move(xs));
    ys = sortedUnique(std::move(ys));
    for (double y : ys) {
        for (double x : xs) {
            if (!meetsAny(grown(QRectF(QPointF(x, y), size), gap), avoiding))
                return QPointF(x, y);
        }
    }
    double lowest = margin;
    if (!avoiding.isEmpty()) {
        lowest = avoiding.first().bottom();
        for (const QRectF &rect : avoiding)
            lowest = std::max(lowest, rect.bottom());
    }
    return QPointF(margin, lowest + gap);
}

std::map<QUuid, QPointF> stackInboxColumn(const std::vector<std::pair<QUuid, QSizeF>> &sizes,
                                          const QList<QRectF> &obstacles, double gap)
{
    using InboxColumn::margin;
    std::map<QUuid, QPointF> origins;
    double y = margin;
    for (const auto &[id, size] : sizes) {
        for (int move = 0; move < InboxColumn::maximumMoves; ++move) {
            const QRectF probe = grown(QRectF(QPointF(margin, y), size), gap);
            const auto hit = std::find_if(obstacles.begin(), obstacles.end(),
                                          [&](const QRectF &other) { return probe.intersects(other); });
            if (hit == obstacles.end())
                break;
            y = hit->bottom() + gap;
        }
        origins[id] = QPointF(margin, y);
        y += size.height() + gap;
    }
    return origins;
}

} // namespace vossel

#include <cmath>

namespace vossel {

InboxColumnArrangement arrangeInboxColumn(std::vector<InboxColumnCard> cards)
{
    InboxColumnArrangement result;
    std::vector<InboxColumnCard> free;
    QList<QRectF> obstacles;
    for (const InboxColumnCard &card : cards) {
        if (!card.locked) {
            free.push_back(card);
        } else if (card.storedPosition) {
            const QRectF frame(*card.storedPosition, card.size);
            obstacles.append(frame);
            result.frames[card.id] = frame;
            result.bottom = std::max(result.bottom, frame.bottom());
        }
    }
    std::stable_sort(free.begin(), free.end(), [](const InboxColumnCard &a, const InboxColumnCard &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return a.id.toString(QUuid::WithoutBraces).toUpper() < b.id.toString(QUuid::WithoutBraces).toUpper();
    });
    std::vector<std::pair<QUuid, QSizeF>> sizes;
    for (const InboxColumnCard &card : free)
        sizes.emplace_back(card.id, card.size);
    const auto origins = stackInboxColumn(sizes, obstacles, InboxColumn::gap);
    for (const InboxColumnCard &card : free) {
        const auto origin = origins.find(card.id);
        if (origin == origins.end())
            continue;
        result.frames[card.id] = QRectF(origin->second, card.size);
        result.bottom = std::max(result.bottom, origin->second.y() + card.size.height());
        if (!card.storedPosition || std::abs(card.storedPosition->x() - origin->second.x()) >= 0.5
            || std::abs(card.storedPosition->y() - origin->second.y()) >= 0.5)
            result.positionChanges[card.id] = origin->second;
    }
    return result;
}

} // namespace vossel
