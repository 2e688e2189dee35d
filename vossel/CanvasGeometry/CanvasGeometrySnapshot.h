#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteColor.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vossel {

// The card geometry of one canvas at one moment. `revision` changes with every new value;
// `frameRevision` only when a frame or the set of cards changed.
struct CanvasGeometrySnapshot
{
    struct Card
    {
        QUuid id;
        bool isVideo = false;
        bool isImage = false;
        bool isPDF = false;
        NoteColor color = NoteColor::paper;
        bool isAIReply = false;
        bool isSecureCard = false;
        bool hasDietSummary = false;
        double mediaCaptionHeight = 0;
        bool isInbox = false;
        bool withoutAIReply = false;
        bool isCapped = false;
        bool isVideoFile = false;
        friend bool operator==(const Card &, const Card &) = default;
    };

    std::int64_t revision = 0;
    std::int64_t frameRevision = 0;
    // Every memo of the canvas, before clamping into the board.
    std::unordered_map<QUuid, NoteCanvasPosition> positions;
    // Every displayed card.
    std::unordered_map<QUuid, QRectF> frames;
    // The frames in card order.
    std::vector<QRectF> rects;
    std::vector<Card> cards;

    friend bool operator==(const CanvasGeometrySnapshot &, const CanvasGeometrySnapshot &) = default;
};

} // namespace vossel
