#include "vossel/Inbox/InboxHandleRules.h"

#include <algorithm>
#include <cmath>

namespace vossel::InboxHandleRules {

std::optional<DragAxis> chooseAxis(QPointF press, QPointF now, bool panelOpen)
{
    const double distance = std::max(std::abs(now.x() - press.x()), std::abs(now.y() - press.y()));
    if (distance < dragThreshold)
        return std::nullopt;
    return panelOpen ? DragAxis::horizontal : DragAxis::move;
}

double liveWidth(double candidate, bool pinned, std::optional<QRectF> visibleFrame)
{
    const double minimum = InboxPlacement::minimumWidth(pinned);
    if (candidate < minimum)
        return std::max(candidate, 1.0);
    return std::min(std::max(minimum, candidate), InboxPlacement::maximumWidth(visibleFrame));
}

bool releaseCloses(double candidate, bool pinned)
{
    return candidate < (pinned ? 30 : InboxPlacement::defaultWidth / 2);
}

double releasedWidth(double candidate, bool pinned, std::optional<QRectF> visibleFrame)
{
    return std::min(std::max(InboxPlacement::minimumWidth(pinned), candidate),
                    InboxPlacement::maximumWidth(visibleFrame));
}

std::optional<InboxPlacement::Side> outerWall(QPointF point, const QList<QRectF> &frames, double reach)
{
    if (frames.isEmpty())
        return std::nullopt;
    double leftEdge = frames.first().left(), rightEdge = frames.first().right();
    for (const QRectF &frame : frames) {
        leftEdge = std::min(leftEdge, frame.left());
        rightEdge = std::max(rightEdge, frame.right());
    }
    for (const QRectF &frame : frames) {
        const bool widenedContains = point.x() >= frame.left() - reach && point.x() <= frame.right() + reach;
        const bool verticalContains = point.y() >= frame.top() && point.y() <= frame.bottom();
        if (!widenedContains || !verticalContains)
            continue;
        if (std::abs(frame.left() - leftEdge) <= 1 && point.x() - frame.left() <= reach)
            return InboxPlacement::Side::left;
        if (std::abs(frame.right() - rightEdge) <= 1 && frame.right() - point.x() <= reach)
            return InboxPlacement::Side::right;
        return std::nullopt;
    }
    return std::nullopt;
}

QString badgeText(int count)
{
    if (count < 1)
        return {};
    if (count >= 1000)
        return QStringLiteral("999+");
    return QString::number(count);
}

} // namespace vossel::InboxHandleRules

namespace vossel::InboxHandleRules {

std::optional<QUuid> newestUnseenNote(const std::vector<InboxMemoStamp> &memos, double lastSeenAt)
{
    const InboxMemoStamp *best = nullptr;
    for (const InboxMemoStamp &memo : memos) {
        if (memo.createdAt > lastSeenAt && (!best || memo.createdAt > best->createdAt))
            best = &memo;
    }
    return best ? std::optional(best->id) : std::nullopt;
}

std::optional<QUuid> noteToReveal(const std::vector<InboxMemoStamp> &memos, double lastSeenAt)
{
    if (auto unseen = newestUnseenNote(memos, lastSeenAt))
        return unseen;
    const InboxMemoStamp *best = nullptr;
    for (const InboxMemoStamp &memo : memos) {
        if (!best || memo.createdAt > best->createdAt
            || (memo.createdAt == best->createdAt
                && memo.id.toString(QUuid::WithoutBraces).toUpper()
                       > best->id.toString(QUuid::WithoutBraces).toUpper()))
            best = &memo;
    }
    return best ? std::optional(best->id) : std::nullopt;
}

} // namespace vossel::InboxHandleRules
