#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <algorithm>

namespace vossel {

namespace {

// Creation order: earlier first, then the smaller id text; the same id is not before itself.
bool createdBefore(Date a, const QUuid &aID, Date b, const QUuid &bID)
{
    if (a != b)
        return a < b;
    if (aID == bID)
        return false;
    return uuidText(aID) < uuidText(bID);
}

template<typename T, typename Title>
bool inOrder(const T &a, const T &b, NoteCanvasSortOrder order, Title title)
{
    switch (order) {
    case NoteCanvasSortOrder::creation:
        return createdBefore(a.createdAt, a.id, b.createdAt, b.id);
    case NoteCanvasSortOrder::creationNewest:
        return createdBefore(b.createdAt, b.id, a.createdAt, a.id);
    case NoteCanvasSortOrder::title: {
        const int c = text::localizedStandardCompare(title(a), title(b));
        if (c != 0)
            return c < 0;
        return createdBefore(a.createdAt, a.id, b.createdAt, b.id);
    }
    case NoteCanvasSortOrder::titleReversed:
        return inOrder(b, a, NoteCanvasSortOrder::title, title);
    }
    return false;
}

} // namespace

namespace NoteCanvasSort {

std::optional<NoteCanvasSortOrder> fromRawValue(int raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return NoteCanvasSortOrder(raw);
}

bool areInIncreasingOrder(const Note &a, const Note &b, NoteCanvasSortOrder order)
{
    return inOrder(a, b, order, [](const Note &n) { return n.displayTitle(); });
}

bool areInIncreasingOrder(const NoteCanvasMetrics::SortableShelf &a, const NoteCanvasMetrics::SortableShelf &b,
                          NoteCanvasSortOrder order)
{
    return inOrder(a, b, order, [](const NoteCanvasMetrics::SortableShelf &s) { return s.name; });
}

} // namespace NoteCanvasSort

namespace NoteCanvasMetrics {

SortedLayout sortedLayout(const std::vector<Note> &notes, NoteCanvasSortOrder order, const BoardContext &context,
                          const std::vector<SortableShelf> &shelves, const std::vector<QRectF> &avoiding,
                          double width, double height)
{
    // Titles are worked out once per memo rather than once per comparison.
    struct Keyed
    {
        const Note *note;
        QString title;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(notes.size());
    for (const auto &n : notes)
        keyed.push_back({&n, n.displayTitle()});
    struct View
    {
        const Keyed *k;
        QUuid id;
        Date createdAt;
    };
    std::vector<View> views;
    views.reserve(keyed.size());
    for (const auto &k : keyed)
        views.push_back({&k, k.note->id, k.note->createdAt});
    std::sort(views.begin(), views.end(), [order](const View &a, const View &b) {
        return inOrder(a, b, order, [](const View &v) { return v.k->title; });
    });
    auto sortedShelves = shelves;
    std::sort(sortedShelves.begin(), sortedShelves.end(), [order](const SortableShelf &a, const SortableShelf &b) {
        return NoteCanvasSort::areInIncreasingOrder(a, b, order);
    });

    SortedLayout result;
    std::vector<QSizeF> sizes;
    for (const auto &s : sortedShelves)
        sizes.push_back(s.size);
    for (const auto &v : views) {
        result.notes.push_back(*v.k->note);
        sizes.push_back(cardSize(*v.k->note, context));
    }
    const auto origins = packedOrigins(sizes, avoiding, width, height);
    auto stored = [](QPointF p) { return NoteCanvasPosition{sanitizedCoordinate(p.x()), sanitizedCoordinate(p.y())}; };
    std::size_t i = 0;
    for (; i < sortedShelves.size() && i < origins.size(); ++i)
        result.shelfPositions[sortedShelves[i].id] = stored(origins[i]);
    for (std::size_t j = 0; j < result.notes.size() && i < origins.size(); ++j, ++i)
        result.notePositions[result.notes[j].id] = stored(origins[i]);
    return result;
}

} // namespace NoteCanvasMetrics
} // namespace vossel
