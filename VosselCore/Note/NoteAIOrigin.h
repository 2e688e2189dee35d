#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>

namespace vossel {

// The AI wrote this memo as a continuation of another memo.
struct NoteAIOrigin
{
    QUuid sourceNoteID{};
    QString sourceSignature{}; // signature of the source memo's content at the time
    QString model{};
    Date createdAt{};

    Json toJson() const;
    // All four keys are required; lengths and the signature's form are not checked here.
    static NoteAIOrigin fromJson(const QJsonObject &o);

    friend bool operator==(const NoteAIOrigin &, const NoteAIOrigin &) = default;
};

} // namespace vossel
