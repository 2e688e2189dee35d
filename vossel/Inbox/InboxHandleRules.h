#pragma once

#include "vossel/Inbox/InboxPlacement.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace vossel {

// What a press, drag or drop on the inbox handle means, without any window.
namespace InboxHandleRules {

enum class DragAxis { horizontal, move, vertical };

struct DragPhase
{
    DragAxis axis = DragAxis::horizontal;
    bool ended = false;
    bool operator==(const DragPhase &) const = default;
};

inline constexpr double dragThreshold = 4;
inline constexpr double dropOpenDelay = 0.4;
inline constexpr double wallReach = 60;
inline constexpr double openingDragSlack = 24;

// None while the pointer stayed within 4 points of the press (still a click); then a width
// drag on the open panel, else a move of the closed handle.
std::optional<DragAxis> chooseAxis(QPointF press, QPointF now, bool panelOpen);

// The panel width while a width drag runs: below the minimum it shrinks down to 1 point to
// show that releasing will close it.
double liveWidth(double candidate, bool pinned, std::optional<QRectF> visibleFrame);
// Whether releasing a width drag at this width closes the panel.
bool releaseCloses(double candidate, bool pinned);
double releasedWidth(double candidate, bool pinned, std::optional<QRectF> visibleFrame);

// The outer wall of the desktop the point lies near, if any.
std::optional<InboxPlacement::Side> outerWall(QPointF point, const QList<QRectF> &frames, double reach);

// The badge text: the count, or "999+" from 1000 up; empty below 1.
QString badgeText(int count);

} // namespace InboxHandleRules
} // namespace vossel

#include <QUuid>
#include <vector>

namespace vossel {

// An inbox memo as the badge and the reveal see it.
struct InboxMemoStamp
{
    QUuid id;
    double createdAt = 0; // seconds since 1970
    bool operator==(const InboxMemoStamp &) const = default;
};

namespace InboxHandleRules {
// The latest memo created after the last look (the earlier one in the list on equal dates).
std::optional<QUuid> newestUnseenNote(const std::vector<InboxMemoStamp> &memos, double lastSeenAt);
// The memo the panel reveals on opening: the newest unseen one, else the newest of all (the
// larger id text on equal dates).
std::optional<QUuid> noteToReveal(const std::vector<InboxMemoStamp> &memos, double lastSeenAt);
} // namespace InboxHandleRules
} // namespace vossel
