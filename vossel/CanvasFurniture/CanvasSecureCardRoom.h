#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

// Makes room under secure cards that grew once unlocked: the ordinary cards they now
// cover are pushed straight down below every obstacle, in reading order. Locked cards,
// shelves and secure cards stay put.
namespace CanvasSecureCardRoom {

using SizeOf = std::function<QSizeF(const Note &)>;

// The size a card takes in this layout: a secure card's stored width (240…960, else 240)
// and its settled height (else 172); any other card as `otherSize` answers.
QSizeF relayoutCardSize(const Note &note, const std::unordered_map<QUuid, QSizeF> &settledSizes,
                        const SizeOf &otherSize);

// The new origin of every card that moves; empty when nothing does. `estimatedSize` is the
// canvas geometry's estimate a settled secure card is compared against.
std::map<QUuid, QPointF> layout(const std::vector<Note> &memos, const std::unordered_map<QUuid, QSizeF> &settledSizes,
                                const std::set<QUuid> &lockedIDs, const std::vector<QRectF> &shelfRects,
                                const SizeOf &sizeOf, QSizeF boardSize, const SizeOf &estimatedSize);

// What the canvas screen knows when the settled sizes changed.
struct Situation
{
    bool storeOpen = false;
    bool inlineEditing = false;
    bool dragging = false;
    bool resizing = false;
    bool dietDayMatches = true;
    bool isSchedule = false;
    // With the sort check: the canvas sorts itself, so it re-sorts instead.
    bool sortCheck = false;
    bool sortsAutomatically = false;
};

struct Actions
{
    std::function<void()> reapplySort;
    std::function<void()> raiseRearrangement;
    std::function<void(const std::map<QUuid, NoteCanvasPosition> &)> moveNotes;
};

enum class Outcome { nothing, resorted, moved };

// The whole operation: the gates, then the re-sort or the batch move.
Outcome makeRoom(const Situation &situation, const std::vector<Note> &memos,
                 const std::unordered_map<QUuid, QSizeF> &settledSizes, const std::set<QUuid> &lockedIDs,
                 const std::vector<QRectF> &shelfRects, const SizeOf &sizeOf, QSizeF boardSize,
                 const SizeOf &estimatedSize, const Actions &actions);

} // namespace CanvasSecureCardRoom
} // namespace vossel
