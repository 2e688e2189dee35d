#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"

#include <QString>
#include <set>
#include <vector>

namespace vossel {

// One memo offered as related to another, as the related-memo features show it.
struct RelatedNote
{
    Note note{};
    QString reason{};
    double score = 0;
    ConnectionKind kind = ConnectionKind::keyword;
    std::vector<QString> sharedTags{}; // in order; assigned by whoever knows them
    std::set<QString> commonTags{};    // the same, order-free

    RelatedNote() = default;
    RelatedNote(Note note, QString reason, double score, ConnectionKind kind)
        : note(std::move(note)), reason(std::move(reason)), score(score), kind(kind) {}

    const QUuid &id() const { return note.id; }

    friend bool operator==(const RelatedNote &, const RelatedNote &) = default;
};

} // namespace vossel
