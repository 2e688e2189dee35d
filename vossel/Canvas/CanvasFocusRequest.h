#pragma once

#include "vossel/CanvasGeometry/CanvasViewportController.h"

#include <QUuid>
#include <optional>

namespace vossel {

// Asks the memo canvas to bring a card into view; a fresh id per request so that asking
// twice for the same card moves again. No card asks for the first card in reading order.
struct CanvasFocusRequest
{
    QUuid id;
    std::optional<QUuid> noteID;
    CanvasFocusPosition position = CanvasFocusPosition::center;
    friend bool operator==(const CanvasFocusRequest &, const CanvasFocusRequest &) = default;
};

// The bridge's memory of the focus requests it acted on: each request id moves the
// viewport once, however many updates carry it.
class CanvasFocusRequestGate
{
public:
    // True when `request` is new to this gate (a request that appeared, changed its id or
    // disappeared); the caller then navigates, or drops a pending navigation without target.
    bool take(const std::optional<CanvasFocusRequest> &request)
    {
        std::optional<QUuid> id;
        if (request)
            id = request->id;
        if (id == m_lastID)
            return false;
        m_lastID = id;
        return true;
    }

private:
    std::optional<QUuid> m_lastID;
};

} // namespace vossel
