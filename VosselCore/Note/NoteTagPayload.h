#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Note/NoteTagPolicy.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace vossel {

struct Note;

// The stored form of a memo's tags (the `tags` column of `notes`): a JSON array of the shown
// tags when the memo has no policy, else an object {"values": […], "policy": {…}}.
// Nothing is normalised on writing or reading: tags come back exactly as stored.
struct NoteTagPayload
{
    std::vector<QString> values;
    std::optional<NoteTagPolicy> policy;

    friend bool operator==(const NoteTagPayload &, const NoteTagPayload &) = default;

    // {"values": […], "policy": {…}}, the policy only when present.
    Json toJson() const;
    // "values" required, "policy" optional (missing or null reads as absent). Throws JsonError.
    static NoteTagPayload fromJson(const QJsonObject &object);

    // The column text for a memo: compact JSON in one of the two forms.
    static QString storedText(const Note &note);
    static QString storedText(const std::vector<QString> &tags, const std::optional<NoteTagPolicy> &policy);
    // Reads a column text. The object form is valid only with a policy. Throws NoteStoreError
    // invalidStoredData on anything that is neither form.
    static NoteTagPayload decodeStored(const QString &text);
};

} // namespace vossel
