#pragma once

#include "VosselCore/AI/NotePairThoughtAdoption.h"
#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"
#include "VosselCore/Daily/NoteReadingOrigin.h"
#include "VosselCore/Note/NoteAIOrigin.h"
#include "VosselCore/Note/NoteAIThought.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteChecklistItem.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Note/NoteImageAttachment.h"
#include "VosselCore/Note/NoteTagPolicy.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "VosselCore/SecureCard/SecureCardEnvelope.h"
#include "VosselCore/Sync/CanvasFile.h"
#include "VosselCore/Sync/CanvasPDF.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// A closed range of canvas points.
struct NoteSizeRange
{
    double lowerBound{};
    double upperBound{};
    constexpr bool contains(double v) const { return v >= lowerBound && v <= upperBound; }
};

// One memo: the card the user writes and places on a canvas. A plain value: built from
// its fields (designated initializers; `linkedTags` is left absent), compared field by
// field, identified by `id`. Nothing is validated on construction.
struct Note
{
    QUuid id{};
    QString title{};
    QString body{}; // checklist box characters and link markup inline
    Date createdAt{};
    Date updatedAt{};
    NoteColor color = NoteColor::paper;
    bool isPinned = false;
    std::vector<QString> tags{};
    std::optional<NoteCanvasPosition> canvasPosition{};
    std::optional<NoteTagPolicy> tagPolicy{};
    std::optional<std::vector<NoteChecklistItem>> checklist{};
    std::optional<Date> archivedAt{};
    std::optional<std::vector<NoteImageAttachment>> images{};
    std::optional<CanvasPDF> pdf{};
    std::optional<CanvasFile> file{};
    // A second tag list that the memo search matches like tags; never in the JSON form.
    std::optional<std::vector<QString>> linkedTags{};
    std::optional<NoteAIOrigin> aiOrigin{};
    std::optional<NotePairThoughtAdoption> pairThoughtAdoption{};
    std::optional<NoteReadingOrigin> readingOrigin{};
    std::optional<std::vector<NoteAIThought>> aiThoughts{};
    QUuid canvasID{};
    std::optional<double> canvasWidth{};
    std::optional<double> canvasHeight{};
    std::optional<SecureCardEnvelope> secureCard{};

    // Card sizes that code setting a size keeps to; the record itself stores any value.
    static constexpr NoteSizeRange canvasWidthRange{240, 960};
    static constexpr NoteSizeRange canvasHeightRange{120, 4000};

    // The name shown wherever a title is needed: the trimmed title, else the first body
    // line (at most 60 characters), else the first attachment's file name, else the
    // localised default title.
    QString displayTitle() const;
    bool isArchived() const { return archivedAt.has_value(); }
    bool isSecureCard() const { return secureCard.has_value(); }
    // A PDF or file card; images do not count.
    bool hasAttachment() const { return pdf.has_value() || file.has_value(); }
    bool isVideoFile() const;
    bool isAudioFile() const;
    // The first accepted video link in the body.
    std::optional<YouTubeVideo> youtubeVideo() const { return YouTubeVideo::first(body); }

    // What a memo carrying a secure-card envelope may still hold in the clear; does nothing
    // for other memos. Throws SecureCardError.
    void validateSecureCardMetadata() const;

    // The keyed JSON form; optional members are omitted, `linkedTags` is never written.
    Json toJson() const;
    // Reads the keyed form; a missing canvas falls back to the default canvas, AI thoughts
    // are read only for secure cards, and a secure card must pass its metadata check.
    // Throws JsonError or SecureCardError.
    static Note fromJson(const QJsonObject &o);

    friend bool operator==(const Note &, const Note &) = default;
};

} // namespace vossel
