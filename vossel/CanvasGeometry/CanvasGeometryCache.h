#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "theme/Skin/VosselSkin.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasGeometrySnapshot.h"
#include "vossel/CanvasGeometry/CanvasMinimapMarker.h"

#include <QSizeF>
#include <QUuid>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vossel {

// A summary of the canvas content that the host screens can give instead of the memos
// themselves: when it is equal, the memos are unchanged.
struct CanvasGeometrySourceRevision
{
    const void *owner = nullptr;
    std::uint64_t notes = 0;
    QUuid canvasID;
    QString search;
    std::optional<QString> selectedTag;
    std::optional<QString> dietDay;
    std::optional<QUuid> inlineEditingID;
    std::uint64_t cardStacks = 0;
    std::uint64_t cardRaise = 0;
    friend bool operator==(const CanvasGeometrySourceRevision &, const CanvasGeometrySourceRevision &) = default;
};

// The live size of a card while its resize handle is dragged, before the memo is saved.
struct CanvasGeometryResize
{
    QUuid id;
    std::optional<double> width;
    std::optional<double> height;
    friend bool operator==(const CanvasGeometryResize &, const CanvasGeometryResize &) = default;
};

struct CanvasGeometryDrag
{
    QUuid id;
    NoteCanvasPosition position;
    friend bool operator==(const CanvasGeometryDrag &, const CanvasGeometryDrag &) = default;
};

// The measured geometry of the card being edited inline.
struct CanvasInlineEditorGeometry
{
    QUuid id;
    QSizeF cardSize;
    double dietSummaryHeight = 0;
    bool isCapped = false;
    double wholeHeight = 0;
    friend bool operator==(const CanvasInlineEditorGeometry &, const CanvasInlineEditorGeometry &) = default;
};

// Everything the region table depends on beside the snapshot revision.
struct CanvasRegionInputs
{
    std::optional<QUuid> selectedID;
    std::optional<QUuid> draggingID;
    std::optional<QUuid> inlineEditingID;
    bool canWrite = false;
    std::set<QUuid> disabledMediaIDs;
    bool canEditDietMeals = false;
    std::set<QUuid> unlockedSecureIDs;
    std::set<QUuid> lockedCardIDs;
    bool resizes = false;
    friend bool operator==(const CanvasRegionInputs &, const CanvasRegionInputs &) = default;
};

// One canvas view's card geometry: builds the snapshot and rebuilds it only when
// something that can move or resize a card changed, re-measuring only cards whose size
// inputs changed; carries the region table and the lists derived from the snapshot, each
// memoised on its own key. Main thread only.
class CanvasGeometryCache
{
public:
    struct Request
    {
        std::vector<Note> notes;
        std::vector<Note> displayedNotes;
        int columns = 3;
        QSizeF boardSize;
        double maximumCardHeight = 4000;
        std::set<QUuid> videoIDs;
        std::set<QUuid> saveErrorIDs;
        std::map<QUuid, QSizeF> secureCardSizes;
        std::set<QUuid> dietNoteIDs;
        std::optional<CanvasInlineEditorGeometry> inlineEditorGeometry;
        std::optional<CanvasGeometryResize> resize;
        std::optional<CanvasGeometrySourceRevision> sourceRevision;
        std::optional<CanvasGeometryDrag> drag;
    };

    CanvasGeometrySnapshot snapshot(const Request &request);
    void setDisplayedNotes(const std::vector<Note> &notes);
    std::optional<Note> displayedNote(const QUuid &id) const;

    // --- region table ---
    const std::vector<CanvasCardRegion> &regions(const CanvasGeometrySnapshot &snapshot, const CanvasRegionInputs &inputs);
    std::optional<CanvasCardRegion> region(const CanvasGeometrySnapshot::Card &card, const CanvasGeometrySnapshot &snapshot,
                                           const CanvasRegionInputs &inputs) const;
    const std::unordered_map<QUuid, int> &regionOrder(const std::vector<CanvasCardRegion> &table);

    // --- derived lists ---
    const std::vector<Note> &admittedNotes(const std::set<QUuid> &ids);
    const std::set<QUuid> &cappedIDs(std::int64_t revision, const std::vector<CanvasGeometrySnapshot::Card> &cards);
    // The minimap's marks in card order, coloured with the current skin's note fills.
    const std::vector<CanvasMinimapMarker> &minimapMarkers(const CanvasGeometrySnapshot &snapshot,
                                                          const std::optional<QUuid> &selectedID);
    static std::optional<CanvasMinimapMarker> minimapMarker(const CanvasGeometrySnapshot::Card &card,
                                                           const std::unordered_map<QUuid, QRectF> &frames,
                                                           const std::optional<QUuid> &selectedID);

    // --- in-place move ---
    std::optional<CanvasGeometrySnapshot> moveCard(const QUuid &id, QPointF position);

    const std::vector<Note> &displayedNotes() const { return m_displayedNotes; }
    std::int64_t displayedMembershipRevision() const { return m_displayedMembershipRevision; }

    // Diagnostic counters: work actually done.
    std::int64_t baseBuildCount = 0;
    std::int64_t sizeLookupCount = 0;
    std::int64_t dragProjectionCount = 0;
    std::int64_t regionBuildCount = 0;
    std::int64_t stampedNoteCount = 0;
    std::int64_t admittedNoteLookupCount = 0;
    std::int64_t minimapBuildCount = 0;

    struct Stamp
    {
        QUuid id;
        Date updatedAt;
        Date createdAt;
        std::optional<NoteCanvasPosition> position;
        std::optional<std::int64_t> imageWidth;
        std::optional<std::int64_t> imageHeight;
        bool hasPDF = false;
        NoteColor color = NoteColor::paper;
        std::optional<double> canvasHeight;
        std::optional<double> canvasWidth;
        bool isInbox = false;
        friend bool operator==(const Stamp &, const Stamp &) = default;
    };
    struct StampedContent
    {
        std::vector<Stamp> all;
        std::vector<Stamp> displayed;
        friend bool operator==(const StampedContent &, const StampedContent &) = default;
    };
    struct Input
    {
        std::variant<CanvasGeometrySourceRevision, StampedContent> content;
        int columns = 0;
        QSizeF boardSize;
        std::set<QUuid> videoIDs;
        std::set<QUuid> saveErrorIDs;
        std::optional<CanvasInlineEditorGeometry> inlineEditorGeometry;
        std::map<QUuid, QSizeF> secureCardSizes;
        std::optional<CanvasGeometryResize> resize;
        std::set<QUuid> dietNoteIDs;
        double maximumCardHeight = 0;
        friend bool operator==(const Input &, const Input &) = default;
    };
    struct SizeKey
    {
        Date revision;
        std::optional<double> width;
        std::optional<std::int64_t> imageWidth;
        std::optional<std::int64_t> imageHeight;
        bool hasPDF = false;
        bool video = false;
        bool error = false;
        bool hasDietSummary = false;
        bool isInbox = false;
        friend bool operator==(const SizeKey &, const SizeKey &) = default;
    };
    struct SizedCard
    {
        SizeKey key;
        QSizeF size;
    };
    struct MinimapKey
    {
        std::int64_t revision = 0;
        std::optional<QUuid> selectedID;
        VosselSkin skin;
        friend bool operator==(const MinimapKey &, const MinimapKey &) = default;
    };
    struct RegionKey
    {
        std::int64_t revision = 0;
        CanvasRegionInputs inputs;
        friend bool operator==(const RegionKey &, const RegionKey &) = default;
    };

private:
    CanvasGeometrySnapshot rebuild(const Request &request, Input input);
    CanvasGeometrySnapshot projected(const std::optional<CanvasGeometryDrag> &drag, QSizeF boardSize);

    std::optional<Input> m_input;
    std::optional<CanvasGeometrySnapshot> m_base;
    std::unordered_map<QUuid, SizedCard> m_sizes;
    std::optional<CanvasGeometryDrag> m_lastDrag;
    std::optional<CanvasGeometrySnapshot> m_projected;
    std::optional<RegionKey> m_regionKey;
    std::vector<CanvasCardRegion> m_cachedRegions;
    std::vector<Note> m_displayedNotes;
    std::unordered_map<QUuid, std::size_t> m_displayedIndices;
    std::vector<QUuid> m_displayedNoteIDs;
    std::int64_t m_displayedMembershipRevision = 0;
    std::optional<std::set<QUuid>> m_admittedIDs;
    std::vector<Note> m_admittedNotes;
    std::int64_t m_revision = 0;
    std::int64_t m_frameRevision = 0;
    std::optional<std::int64_t> m_cappedRevision;
    std::set<QUuid> m_cachedCappedIDs;
    std::optional<std::int64_t> m_regionOrderBuild;
    std::unordered_map<QUuid, int> m_regionOrder;
    // The order of a table that is not the cached one; rebuilt on every such request.
    std::unordered_map<QUuid, int> m_foreignRegionOrder;
    std::optional<MinimapKey> m_minimapKey;
    std::vector<CanvasMinimapMarker> m_cachedMinimapMarkers;
};

// The height a text card may take with its top at `y`: the board's room below it when that
// is at least 140 points (else no limit), lowered by a stored height.
double cardHeightCap(double y, double boardHeight, double maximumCardHeight, const std::optional<double> &canvasHeight);

} // namespace vossel
