#pragma once

#include "VosselCore/Note/MobileNoteSnapshot.h"

#include <QString>
#include <variant>
#include <vector>

namespace vossel {

// The outcome of a three-way merge: the merged snapshot, or the names of the groups in
// conflict (never a partial merge).
struct MobileNoteMergeResult
{
    enum class Case { merged, conflict };

    Case kind = Case::merged;
    MobileNoteSnapshot snapshot;     // for merged
    std::vector<QString> conflicts;  // for conflict, in merge order

    static MobileNoteMergeResult merged(MobileNoteSnapshot s) { return {Case::merged, std::move(s), {}}; }
    static MobileNoteMergeResult conflict(std::vector<QString> names)
    {
        return {Case::conflict, MobileNoteSnapshot{}, std::move(names)};
    }
    bool isMerged() const { return kind == Case::merged; }

    friend bool operator==(const MobileNoteMergeResult &a, const MobileNoteMergeResult &b)
    {
        if (a.kind != b.kind)
            return false;
        return a.kind == Case::merged ? a.snapshot == b.snapshot : a.conflicts == b.conflicts;
    }
};

namespace MobileNoteMerge {

// Merges base, local and remote field group by field group: a change on one side wins,
// equal changes agree, different changes conflict. Pure; bad input ends in a conflict.
MobileNoteMergeResult merge(const MobileNoteSnapshot &base, const MobileNoteSnapshot &local,
                            const MobileNoteSnapshot &remote);

} // namespace MobileNoteMerge
} // namespace vossel
