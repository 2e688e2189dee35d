#include "vossel/CanvasFurniture/NextNoteSlotTracking.h"

#include <QHashFunctions>

namespace vossel {

std::size_t NextNoteSlotKey::hash() const
{
    std::size_t seed = qHash(canvasID);
    auto combine = [&seed](std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<quint64>{}(notes));
    combine(std::hash<qint64>{}(count));
    combine(selection.has_value());
    if (selection)
        combine(qHash(*selection));
    combine(editing.has_value());
    if (editing)
        combine(qHash(*editing));
    combine(std::hash<qint64>{}(viewport));
    combine(qHash(inboxSide));
    return seed;
}

NextNoteSlotTracking::NextNoteSlotTracking(std::shared_ptr<CanvasClock> clock) : m_clock(std::move(clock)) {}

void NextNoteSlotTracking::update(const NextNoteSlotKey &key, const std::optional<QUuid> &selectionID,
                                  const QUuid &canvasID)
{
    if (m_selectionID && *m_selectionID != selectionID && selectionID && dropArrowSlot)
        dropArrowSlot();
    if (m_canvasID && *m_canvasID != canvasID && dropArrowSlot)
        dropArrowSlot();
    m_selectionID = selectionID;
    m_canvasID = canvasID;

    if (m_key && *m_key == key)
        return;
    m_key = key;
    m_task = m_clock->schedule(debounce, [this] {
        m_task.cancel();
        ++m_shows;
        if (show)
            show();
    });
}

void NextNoteSlotTracking::liveScrollEnded(const QObject *sender)
{
    if (sender && scrollView && scrollView() == sender && viewportEnded)
        viewportEnded();
}

} // namespace vossel
