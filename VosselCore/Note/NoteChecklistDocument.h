#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Note/NoteChecklistItem.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace vossel {

// A memo body together with the checklist items anchored in it: the unit that every
// checklist edit works on. Bodies compare as UTF-16 units (no normalisation), so two
// bodies that differ only in composition are different documents.
struct NoteChecklistDocument
{
    QString body;
    std::vector<NoteChecklistItem> items;

    // JSON form {"body", "items"}; both keys are required.
    Json toJson() const;
    // Throws JsonError on a missing key or a wrongly typed value.
    static NoteChecklistDocument fromJson(const QJsonObject &object);

    friend bool operator==(const NoteChecklistDocument &, const NoteChecklistDocument &) = default;
};

} // namespace vossel
