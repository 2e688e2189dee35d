#pragma once

#include "VosselCore/Base/Json.h"

#include <QJsonObject>
#include <QUuid>
#include <cstdint>

namespace vossel {

// One checkbox of a memo body: the box character at `offset` (UTF-16 units) carries the
// item's state; the item adds the identity that survives edits, moves and storage.
struct NoteChecklistItem
{
    QUuid id;
    std::int64_t offset = 0; // UTF-16 units from the start of the body
    bool isCompleted = false;

    // JSON form {"id", "offset", "isCompleted"}; all three keys are required.
    Json toJson() const;
    // Throws JsonError on a missing key or a wrongly typed value.
    static NoteChecklistItem fromJson(const QJsonObject &object);

    friend bool operator==(const NoteChecklistItem &, const NoteChecklistItem &) = default;
};

} // namespace vossel
