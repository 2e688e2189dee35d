#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

class UserDefaults;
struct Note;

// When each tag key was first seen, kept in the user defaults for the sidebar's
// creation-date sort. Seeded once from the memos' creation dates; afterwards a new key gets
// the time it first shows up. Dates are never removed. Main thread only.
class TagCreationLedger
{
public:
    static inline const QString datesKey = QStringLiteral("Ostrel.tagCreationDates");
    static inline const QString seededKey = QStringLiteral("Ostrel.tagCreationDatesSeeded");

    // Loads the dates; a stored map with any value that is not a number is ignored whole.
    explicit TagCreationLedger(std::shared_ptr<UserDefaults> defaults);
    TagCreationLedger(const TagCreationLedger &) = delete;
    TagCreationLedger &operator=(const TagCreationLedger &) = delete;

    // Seeds each tag key with the earliest creation date of a memo carrying it; runs once,
    // and not before there is at least one memo.
    void seedIfNeeded(const std::vector<Note> &notes);
    // Gives every key (taken literally) that has no date yet the date `now`.
    void noteSeen(const std::vector<QString> &keys, Date now);
    std::optional<Date> date(const QString &key) const;

    bool isSeeded() const { return m_isSeeded; }

private:
    void storeDates();

    std::shared_ptr<UserDefaults> m_defaults;
    std::map<QString, Date> m_dates;
    bool m_isSeeded = false;
};

} // namespace vossel
