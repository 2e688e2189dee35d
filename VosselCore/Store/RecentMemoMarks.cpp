#include "VosselCore/Store/RecentMemoMarks.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

bool RecentMemoMarks::waitsForTouch(const Note &note) const
{
    if (touched.count(note.id))
        return false;
    if (untouchedImports.count(note.id))
        return true;
    return note.aiOrigin.has_value();
}

Date RecentMemoMarks::recentDate(const Note &note) const
{
    const auto found = touched.find(note.id);
    if (found == touched.end() || !(note.updatedAt < found->second))
        return note.updatedAt;
    return found->second;
}

} // namespace vossel
