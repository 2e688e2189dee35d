#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace vossel {

// Pulls a dragged or placed card into line with its neighbours: edge alignment and the
// standard 24-point gap. Pure geometry over plain frames.
namespace CanvasCardMagnet {

enum class Side { above, below, left, right };
enum class Edge { minX, minY, maxX, maxY };

struct Match
{
    double line = 0;
    QRectF reference;
    Side side = Side::above;
    friend bool operator==(const Match &, const Match &) = default;
};

struct Guide
{
    QPointF from;
    QPointF to;
    bool spansGap = false;
    friend bool operator==(const Guide &, const Guide &) = default;
};

struct Candidate
{
    double value = 0;
    Guide guide;
    friend bool operator==(const Candidate &, const Candidate &) = default;
};

struct Snap
{
    std::optional<Candidate> x;
    std::optional<Candidate> y;
};

// The nearest band of neighbours on one side: those within 24 points of the closest.
std::vector<QRectF> facingNeighbours(Side side, const QRectF &frame, const std::vector<QRectF> &neighbours);
std::optional<Match> edgeMatch(Edge edge, const QRectF &frame, const std::vector<QRectF> &neighbours, double tolerance);
Guide alignmentGuide(Edge edge, Side side, const QRectF &reference, double length);
std::optional<Candidate> nearestCandidate(const std::vector<Candidate> &candidates, double coordinate, double tolerance);
Snap snap(const QRectF &frame, const std::vector<QRectF> &neighbours, double tolerance, double guideLength);

} // namespace CanvasCardMagnet
} // namespace vossel
