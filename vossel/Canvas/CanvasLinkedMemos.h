#pragma once

#include "VosselCore/Note/NoteConnection.h"

#include <QUuid>
#include <map>
#include <vector>

namespace vossel {

// The memos connected to a card, as sending it to the archive or another canvas asks about
// them: those connected directly, and the whole bundle reachable through connections (which
// holds the direct ones). Hidden connections join nothing.
struct CanvasLinkedMemos
{
    std::vector<QUuid> direct;
    std::vector<QUuid> group;

    bool isEmpty() const { return group.empty(); }
    // From the model's stored connections (memo id to the connections it takes part in).
    static CanvasLinkedMemos collect(const QUuid &noteID,
                                     const std::map<QUuid, std::vector<NoteConnection>> &connections);
    friend bool operator==(const CanvasLinkedMemos &, const CanvasLinkedMemos &) = default;
};

} // namespace vossel
