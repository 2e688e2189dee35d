#pragma once

#include "VosselCore/Base/Json.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace vossel {

// Where a memo's shown tags come from, so that the shown list can be rebuilt whenever
// one source changes without losing the user's own tags or reviving one they removed.
struct NoteTagPolicy
{
    // Tags the user added or moved to the front; always shown unless suppressed.
    std::vector<QString> manualTags;
    // Tags the user removed; no source shows them again until the user adds them back.
    std::vector<QString> suppressedTags;
    // Tags owed to an attachment; only the video tag is in use.
    std::optional<std::vector<QString>> attachmentTags;
    // Shown tags that the last analysis listed as named tags.
    std::optional<std::vector<QString>> namedTags;
    // Shown tags that the last analysis listed as field tags.
    std::optional<std::vector<QString>> fieldTags;
    // Shown, non-manual tags that the climber supplied.
    std::optional<std::vector<QString>> climberTags;
    // The tag the user put first.
    std::optional<QString> representativeTag;

    // Member-wise; texts compare by canonical equivalence, an absent list equals only an
    // absent list (an empty list is not absent).
    friend bool operator==(const NoteTagPolicy &a, const NoteTagPolicy &b);

    // The JSON object: "manualTags" and "suppressedTags" always, the others only when present.
    Json toJson() const;
    // Reads the JSON object; members in any order, unknown ones ignored, the optional ones
    // missing or null read as absent. Throws JsonError on a missing required member or a
    // wrong type anywhere.
    static NoteTagPolicy fromJson(const QJsonObject &object);
};

} // namespace vossel
