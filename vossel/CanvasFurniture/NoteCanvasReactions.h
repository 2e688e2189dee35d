#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelValues.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/CanvasViewport.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

// The decisions the memo canvas screen takes when it is shown, hidden, switched, re-sized
// or asked for something: plain functions of the values it holds, so the screen's handlers
// only read state, ask here and act.
namespace NoteCanvasReactions {

// --- callbacks and overlays ---

// Where a memo made by dropping a link on blank canvas starts: seven screen points up and
// left of the drop (the zoom never taken below 0.05 for this).
QPointF linkedNoteOrigin(QPointF dropPoint, double zoom);

// What kind of canvas the screen is embedded in, if any.
struct Embedding
{
    bool isEmbedded = false;
    bool isInbox = false;
    bool isSchedule = false;
};

// Whether the canvas shows its empty state.
bool showsEmptyState(std::size_t shownCardCount, std::size_t canvasMemoCount, std::size_t shelfCount,
                     const Embedding &embedding);
// Whether the corner overlay (minimap and zoom controls) is shown at all, and whether its
// minimap is; the zoom controls always are when the overlay is.
bool showsMinimapOverlay(const Embedding &embedding);
bool showsMinimap(const Embedding &embedding, bool minimapVisible);
// Climber stones sit behind the two leaves only on a canvas that is not embedded.
bool showsClimberStones(const Embedding &embedding);
// The sort controls are absent on the inbox and schedule canvases.
bool showsSortControls(const Embedding &embedding);

// Clears the selection-reveal suppression only when it names this card.
void consumeSelectionRevealSuppression(std::optional<QUuid> &suppressed, const QUuid &id);
// Forgets the arrow slot; answers whether there was one to forget.
bool dropArrowSlot(std::optional<QRectF> &arrowSlot);

// --- appearance ---

// The viewport to restore when the canvas appears: none when the controller already holds
// (or is about to restore) this canvas; else the saved one, the initial one, or the top
// left at zoom 1.
std::optional<CanvasViewport> viewportToRestore(const std::optional<QUuid> &controllerCanvasID,
                                                const QUuid &effectiveCanvasID,
                                                const std::optional<CanvasViewport> &saved,
                                                const std::optional<CanvasViewport> &initial);
// A "canvas will hide" announcement ends inline editing only when it names this canvas.
bool canvasWillHideEndsEditing(const QVariant &object, const QUuid &effectiveCanvasID);

// --- day change, sizes, canvas list ---

// Where the viewport goes after a diet day change: the top-left placeholder for an empty
// day or a first memo the model no longer has; the first memo's clamped card rectangle;
// its captured frame; or none (the pending navigation is dropped).
struct DayTarget
{
    std::optional<QRectF> rect;
    bool topLeading = false;
    friend bool operator==(const DayTarget &, const DayTarget &) = default;
};
inline const QRectF emptyDayRect{24, 24, 240, 116};
DayTarget dayChangeTarget(const std::vector<QUuid> &capturedOrder, const std::optional<Note> &currentFirst,
                          QSizeF cardSize, const std::unordered_map<QUuid, QRectF> &capturedFrames, QSizeF boardSize);

// Whether a memo of the canvas changed its settled size between two tables.
bool settledSizesChanged(const std::vector<QUuid> &canvasMemos, const std::unordered_map<QUuid, QSizeF> &before,
                         const std::unordered_map<QUuid, QSizeF> &after);

// Keeps the sort entries of listed canvases; answers whether the count changed (the sort
// revision is raised then).
template<typename Entry>
bool pruneSortEntries(std::map<QUuid, Entry> &entries, const std::set<QUuid> &listed)
{
    const auto before = entries.size();
    std::erase_if(entries, [&](const auto &entry) { return listed.count(entry.first) == 0; });
    return entries.size() != before;
}

// A diet photo dropped or pasted at a board point lands at this card origin.
QPointF dietPhotoOrigin(QPointF point, QSizeF boardSize);

// --- sort controls and badges ---

enum class CanvasSortMode { free, creation, title };
// Choosing the family already applied flips its direction; otherwise the family's first.
NoteCanvasSortOrder nextSortOrder(CanvasSortMode mode, const std::optional<NoteCanvasSortOrder> &current);
// "카드 1234개": the count without grouping.
QString cardCountText(qint64 count);

// --- selection and displayed cards ---

// Follows a selection change in the card motions and the reveal suppressions; answers
// whether the newly selected card's media should take the keyboard focus (dispatched on a
// later turn by the caller).
bool selectionChanged(CanvasCardMotionStore &motions, const std::optional<QUuid> &from, const std::optional<QUuid> &to,
                      std::optional<QUuid> &revealSuppressedID, std::optional<QUuid> &revealSlidesID);

// The cards whose per-card state is kept: the displayed ones and the one edited inline.
std::set<QUuid> keptCardIDs(const std::vector<QUuid> &displayed, const std::optional<QUuid> &inlineEditingID);

// Keeps only the entries of kept cards.
template<typename Value>
void retainCards(std::map<QUuid, Value> &table, const std::set<QUuid> &kept)
{
    std::erase_if(table, [&](const auto &entry) { return kept.count(entry.first) == 0; });
}
inline void retainCards(std::set<QUuid> &ids, const std::set<QUuid> &kept)
{
    std::erase_if(ids, [&](const QUuid &id) { return kept.count(id) == 0; });
}

// --- media playback ---

// Whether a playing card's media keeps playing (picture in picture) when its card leaves.
bool mediaShouldKeepPlaying(const std::optional<Note> &note, const QUuid &selectedCanvasID,
                            LibraryDestination destination);

} // namespace NoteCanvasReactions
} // namespace vossel
