#pragma once

#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// A memo the analysis suggests linking to.
struct SuggestedLink
{
    QUuid noteID{};
    QString reason{};
    double confidence = 0; // 0…1, checked by the analysis task's contract

    Json toJson() const;
    static SuggestedLink fromJson(const QJsonObject &o);
    friend bool operator==(const SuggestedLink &, const SuggestedLink &) = default;
};

// A proposed follow-up memo.
struct NoteContinuation
{
    QString title{};
    QString body{};
    QString reason{};

    Json toJson() const;
    static NoteContinuation fromJson(const QJsonObject &o);
    friend bool operator==(const NoteContinuation &, const NoteContinuation &) = default;
};

// An AI task's analysis of a memo, kept exactly as given (no de-duplication, trimming or
// bounds; the task's contract checks the answer before this is built).
struct NoteAnalysis
{
    std::vector<QString> tags{};
    std::vector<SuggestedLink> links{};
    std::vector<QUuid> unrelatedNoteIDs{};
    std::optional<NoteContinuation> continuation{};
    std::vector<QString> namedTags{};
    std::vector<QString> fieldTags{};

    Json toJson() const;
    // "tags" and "links" are required; the other lists may be missing or null (empty).
    static NoteAnalysis fromJson(const QJsonObject &o);
    friend bool operator==(const NoteAnalysis &, const NoteAnalysis &) = default;
};

} // namespace vossel
