#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vossel {

// Card sizes, placement searches, sort layout and footer geometry of the memo canvas.
// Everything here is pure and main-thread (text measurement is main-thread work); sizes
// are canvas points at zoom 1.0.
namespace NoteCanvasMetrics {

inline constexpr double textCardWidth = 240;
inline constexpr double minimumStoredWidth = 240;
inline constexpr double maximumStoredWidth = 960;
inline constexpr double mediaCardWidth = 360;
inline constexpr double textInset = 28;
inline constexpr double titleBand = 37;
inline constexpr double bodyMargin = 22;
inline constexpr double footer = 33;
inline constexpr double saveErrorLine = 17;
inline constexpr double dietExtra = 11;
inline constexpr double attachmentStrip = 78;
inline constexpr double minimumTextCardHeight = 116;
inline constexpr double secureCardHeight = 172;
inline constexpr double imageBoxWidth = 224;
inline constexpr double imageBoxHeight = 630;
inline constexpr double minimumImageHeight = 40;
inline constexpr double imageChrome = 90;
inline constexpr double captionMargin = 23;
inline constexpr double boardExtent = 100000;
inline constexpr double cardGap = 24;
inline constexpr double columnStep = 264;
inline constexpr double rowStep = 140;
inline constexpr int slotsPerColumn = 714;
inline constexpr QSizeF newMemoSize{240, 116};

using IDSet = std::set<QUuid>;
using PositionMap = std::unordered_map<QUuid, QPointF>;

// What the board knows beside the memo itself. `videoIDs` absent: a video link in the
// body makes a video card.
struct BoardContext
{
    std::optional<IDSet> videoIDs;
    IDSet saveErrorIDs;
    IDSet dietNoteIDs;
    std::map<QUuid, QSizeF> secureCardSizes;
};

// --- card sizes ---

// A stored coordinate as the board reads it: not finite 24, negative 0, at most 100000.
double sanitizedCoordinate(double v);
QPointF sanitizedPosition(const NoteCanvasPosition &p);

// The width of the memo's card when it is a video card.
double cardWidth(const Note &note);
// Height of a media card's caption strip at card width `width`; 0 without a caption.
double mediaCaption(const Note &note, bool stripsLink, double width);
// The estimate without board context.
QSizeF cardSize(const Note &note);
QSizeF cardSize(const Note &note, const BoardContext &context);
QSizeF cardSize(const Note &note, bool isVideo, bool hasSaveError, std::optional<int> previewLines,
                bool hasDietSummary, std::optional<double> secureCardHeight);
// A media card's size without its caption; none for memos that are neither video nor image.
std::optional<QSizeF> mediaSize(const Note &note, bool isVideo);
QSizeF placeholderSize(const std::optional<QUuid> &canvasID);
bool showsAIReplies(const std::optional<QUuid> &canvasID);

// --- placement ---

struct PlacementEntry
{
    Note note;
    QPointF position;
    QSizeF size;
    QRectF rect() const { return QRectF(position, size); }
    // a lies strictly nearer this entry's position than b.
    bool isCloser(QPointF a, QPointF b) const;
};

struct PlacementPoint
{
    double x = 0;
    double y = 0;
    // +0 and -0 are one point.
    friend bool operator==(const PlacementPoint &a, const PlacementPoint &b) { return a.x == b.x && a.y == b.y; }
};

bool isFree(const QRectF &rect, const std::vector<QRectF> &obstacles);
std::pair<double, double> gap(const QRectF &a, const QRectF &b);
QPointF slotOrigin(int index, int columns);
int columnCount(double width);
std::vector<QRectF> occupiedRects(const std::vector<Note> &notes, const PositionMap &positions,
                                  const BoardContext &context);
PositionMap positions(const std::vector<Note> &notes, int columns, const BoardContext &context,
                      const std::vector<QRectF> &occupied = {});
QPointF firstFreeRect(const std::vector<QRectF> &obstacles, QPointF start, QSizeF size);
struct BesidePlacement
{
    QPointF preferred;
    std::optional<QPointF> free;
};
BesidePlacement placementBeside(const QRectF &anchor, QSizeF size, const std::vector<QRectF> &obstacles,
                                const QRectF &visibleRect, QSizeF boardSize);
std::optional<QPointF> freeSpot(QPointF near, QSizeF size, const std::vector<QRectF> &rects, QSizeF boardSize,
                                double radius);
QPointF settledOrigin(const QRectF &card, const std::vector<QRectF> &rects, QSizeF boardSize, double maxDistance);
std::vector<QPointF> packedOrigins(const std::vector<QSizeF> &sizes, const std::vector<QRectF> &avoiding,
                                   double width, double height);

// The top-left corner for a new card of `size` among the canvas's memos, near the anchor.
QPointF nextFreePosition(const std::vector<Note> &notes, const std::optional<QUuid> &anchorID,
                         const IDSet &videoIDs, QSizeF size);

// --- footer geometry (card coordinates) ---

double footerTagsCenter(bool hasAI, bool showsCalendar, double width);
double footerAICenter(bool showsCalendar, double width);
double footerCalendarCenter(bool hasAI, double width);

struct MediaFooterLayout
{
    QRectF connections;
    QRectF tags;
    std::optional<QRectF> gallery;
    QRectF loop;
    std::optional<QRectF> openYouTube;
    QRectF deleteButton;
    friend bool operator==(const MediaFooterLayout &, const MediaFooterLayout &) = default;
};
std::vector<double> mediaFooterSlotWidths(bool isImage, bool isLinkedVideo);
MediaFooterLayout mediaFooterLayout(bool isImage, bool isLinkedVideo, double width, double top, double height);

// --- sort layout ---

struct SortableShelf
{
    QUuid id;
    QString name;
    Date createdAt;
    QSizeF size;
    friend bool operator==(const SortableShelf &, const SortableShelf &) = default;
};

struct SortedLayout
{
    std::vector<Note> notes;
    std::map<QUuid, NoteCanvasPosition> notePositions;
    std::map<QUuid, NoteCanvasPosition> shelfPositions;
};

} // namespace NoteCanvasMetrics

// The orders a canvas can be tidied by; raw values are stored.
enum class NoteCanvasSortOrder { creation = 0, title = 1, creationNewest = 2, titleReversed = 3 };

namespace NoteCanvasSort {
std::optional<NoteCanvasSortOrder> fromRawValue(int raw);
bool areInIncreasingOrder(const Note &a, const Note &b, NoteCanvasSortOrder order);
bool areInIncreasingOrder(const NoteCanvasMetrics::SortableShelf &a, const NoteCanvasMetrics::SortableShelf &b,
                          NoteCanvasSortOrder order);
} // namespace NoteCanvasSort

namespace NoteCanvasMetrics {
SortedLayout sortedLayout(const std::vector<Note> &notes, NoteCanvasSortOrder order, const BoardContext &context,
                          const std::vector<SortableShelf> &shelves, const std::vector<QRectF> &avoiding,
                          double width, double height);
} // namespace NoteCanvasMetrics

} // namespace vossel
