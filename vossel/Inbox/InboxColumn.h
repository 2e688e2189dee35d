#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <map>
#include <utility>
#include <vector>

namespace vossel {

// The inbox column: cards at x = 24 from y = 24, 16 points apart.
namespace InboxColumn {
inline constexpr double margin = 24;
inline constexpr double gap = 16;
inline constexpr int maximumMoves = 4096;
inline constexpr QSizeF imageCardSize{240, 720};
inline constexpr QSizeF videoCardSize{240, 205};
inline constexpr QSizeF newMemoSize{240, 116};
} // namespace InboxColumn

// The first free spot for a card of `size` in the inbox column among the occupied frames.
QPointF inboxColumnSlot(const QSizeF &size, const QList<QRectF> &avoiding, double gap);

// The first free spot, row by row, in an ordinary canvas area that starts at the origin.
QPointF canvasAreaSlot(const QSizeF &size, const QList<QRectF> &avoiding, double areaWidth,
                       double gap);

// Stacks the cards (in order) down the column, jumping over the obstacles (locked cards).
std::map<QUuid, QPointF> stackInboxColumn(const std::vector<std::pair<QUuid, QSizeF>> &sizes,
                                          const QList<QRectF> &obstacles, double gap);

} // namespace vossel

#include <optional>

namespace vossel {

// One memo of the inbox canvas as the column arrangement sees it.
struct InboxColumnCard
{
    QUuid id;
    double createdAt = 0;
    QSizeF size;
    std::optional<QPointF> storedPosition;
    bool locked = false;
};

struct InboxColumnArrangement
{
    std::map<QUuid, QRectF> frames;
    // Free cards whose stored position is missing or 0.5 points or more away.
    std::map<QUuid, QPointF> positionChanges;
    double bottom = 0;
};

// The column: free cards oldest first (equal dates by id text) stacked from (24, 24), locked
// cards keeping their places and pushing the free ones below them.
InboxColumnArrangement arrangeInboxColumn(std::vector<InboxColumnCard> cards);

} // namespace vossel
