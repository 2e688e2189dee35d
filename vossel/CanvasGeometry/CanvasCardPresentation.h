#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/RelatedNote.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "theme/Skin/VosselSkin.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"
#include "vossel/CardFaces/CanvasDietMealSummary.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// A footer action the canvas asked a card to carry out.
struct CanvasCardFooterRequest
{
    QUuid id;
    QUuid noteID;
    CanvasCardFooterAction action = CanvasCardFooterAction::connections;
    bool closes = false;
    friend bool operator==(const CanvasCardFooterRequest &, const CanvasCardFooterRequest &) = default;
};

// Where the AI follow-up bar of a reply card stands.
struct CanvasAIFollowUpPlacement
{
    QUuid replyID;
    QRectF rect;
    friend bool operator==(const CanvasAIFollowUpPlacement &, const CanvasAIFollowUpPlacement &) = default;
};

// A memo file conversion in progress, shown as a placeholder card.
struct PendingConversion
{
    QUuid id;
    QUuid canvasID;
    QPointF origin;
    QString title;
    friend bool operator==(const PendingConversion &, const PendingConversion &) = default;
};

// Everything beside geometry that the card views need; the canvas refreshes them only when
// a new value compares unequal.
struct CanvasCardPresentation
{
    std::int64_t geometryRevision = 0;
    const void *owner = nullptr;
    std::vector<Note> notes;
    std::map<QUuid, YouTubeVideo> videos;
    bool canWrite = false;
    std::map<QUuid, QString> saveErrors;
    std::set<QUuid> visibleImages;
    std::map<QUuid, std::vector<RelatedNote>> relatedNotes;
    std::set<QUuid> calendarConnectedIDs;
    std::map<QUuid, int> playRequests;
    std::optional<CanvasCardFooterRequest> footerRequest;
    std::optional<QUuid> inlineEditingID;
    std::optional<CanvasInlineEditorGeometry> inlineEditorGeometry;
    VosselSkin skin = VosselSkin::active();
    std::optional<CanvasAIFollowUpPlacement> followUpBar;
    std::map<QUuid, CanvasDietMealSummary> dietSummaries;
    bool canEditDietMeals = false;
    std::vector<PendingConversion> pendingConversions;
    friend bool operator==(const CanvasCardPresentation &, const CanvasCardPresentation &) = default;
};

} // namespace vossel
