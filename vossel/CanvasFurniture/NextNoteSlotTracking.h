#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// Everything the next-memo slot depends on, rebuilt by the canvas screen on every pass. The
// viewport origin and zoom are left out, so a scroll in progress never restarts the debounce;
// only the end of one counts, through `viewport`.
struct NextNoteSlotKey
{
    QUuid canvasID;
    quint64 notes = 0;
    qint64 count = 0;
    std::optional<QUuid> selection;
    std::optional<QUuid> editing;
    bool dragging = false;
    QSizeF board;
    qint64 viewport = 0;
    std::optional<QRectF> arrowSlot;
    bool canWrite = false;
    QString inboxSide;

    friend bool operator==(const NextNoteSlotKey &, const NextNoteSlotKey &) = default;
    // Skips the geometry and the flags; equality still compares everything.
    std::size_t hash() const;
};

// Recomputes the next-memo slot 30 ms after the last change of its key, drops the slot when
// a card is selected or the canvas changes, and tells the screen when the user finished
// scrolling or zooming this canvas. Computes nothing itself.
class NextNoteSlotTracking
{
public:
    static constexpr double debounce = 0.03;

    explicit NextNoteSlotTracking(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    std::function<void()> show;
    std::function<void()> viewportEnded;
    std::function<void()> dropArrowSlot;
    // The canvas's scroll view now (compared by identity).
    std::function<const QObject *()> scrollView;

    // The screen's pass: the first call and every unequal key restart the debounce.
    void update(const NextNoteSlotKey &key, const std::optional<QUuid> &selectionID, const QUuid &canvasID);
    // A scroll view finished a live scroll or magnify.
    void liveScrollEnded(const QObject *sender);
    // The screen goes: the pending show goes with it.
    void cancel() { m_task.cancel(); }

    bool isPending() const { return m_task.isActive(); }
    std::int64_t showCount() const { return m_shows; }

private:
    std::shared_ptr<CanvasClock> m_clock;
    std::optional<NextNoteSlotKey> m_key;
    std::optional<std::optional<QUuid>> m_selectionID;
    std::optional<QUuid> m_canvasID;
    Cancellable m_task;
    std::int64_t m_shows = 0;
};

} // namespace vossel
