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
