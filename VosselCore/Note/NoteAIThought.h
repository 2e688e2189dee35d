#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// One short thought the AI had about a memo, shown beside it and in the AI inbox.
struct NoteAIThought
{
    QUuid id{};
    Date createdAt{};
    QString suggestion{};
    std::optional<QString> authorState{};
    QString model{};

    Json toJson() const;
    // "authorState" may be missing or null; the other four keys are required.
    static NoteAIThought fromJson(const QJsonObject &o);

    friend bool operator==(const NoteAIThought &, const NoteAIThought &) = default;
};

} // namespace vossel
