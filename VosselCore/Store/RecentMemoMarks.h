#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <map>
#include <set>

namespace vossel {

// Which memos still wait for the user's first touch (imports, AI-made memos) and when the
// touched ones were first touched: what the recency lists need beyond the memos.
struct RecentMemoMarks
{
    std::set<QUuid> untouchedImports;
    std::map<QUuid, Date> touched;

    // Not touched yet, and either an untouched import or made or changed by an AI task.
    bool waitsForTouch(const Note &note) const;
    // The later of the memo's update time and its first touch.
    Date recentDate(const Note &note) const;

    friend bool operator==(const RecentMemoMarks &, const RecentMemoMarks &) = default;
};

} // namespace vossel
