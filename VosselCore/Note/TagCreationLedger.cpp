#include "VosselCore/Note/TagCreationLedger.h"

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "platform/Defaults/UserDefaults.h"

#include <QMetaType>
#include <QVariant>

namespace vossel {

namespace {

std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::map<QString, Date> storedDates(const UserDefaults &defaults)
{
    const std::optional<QVariantMap> stored = defaults.dictionaryValue(TagCreationLedger::datesKey);
    if (!stored)
        return {};
    std::map<QString, Date> dates;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        const std::optional<double> seconds = numberOf(it.value());
        if (!seconds)
            return {};
        dates.emplace(it.key(), Date::fromSecondsSince1970(*seconds));
    }
    return dates;
}

} // namespace

TagCreationLedger::TagCreationLedger(std::shared_ptr<UserDefaults> defaults)
    : m_defaults(std::move(defaults)), m_dates(storedDates(*m_defaults)),
      m_isSeeded(m_defaults->boolValue(seededKey).value_or(false))
{
}

void TagCreationLedger::seedIfNeeded(const std::vector<Note> &notes)
{
    if (m_isSeeded || notes.empty())
        return;
    for (const Note &note : notes)
        for (const QString &tag : note.tags) {
            const std::optional<QString> normalized = NoteTagRules::normalize(tag);
            if (!normalized)
                continue;
            const QString k = NoteTagRules::key(*normalized);
            const auto found = m_dates.find(k);
            if (found == m_dates.end())
                m_dates.emplace(k, note.createdAt);
            else if (note.createdAt < found->second)
                found->second = note.createdAt;
        }
    // The dates go first: a crash between the two writes must leave the ledger unseeded
    // (and seeded again next time), never seeded without its dates.
    storeDates();
    m_isSeeded = true;
    m_defaults->setBool(seededKey, true);
}

void TagCreationLedger::noteSeen(const std::vector<QString> &keys, Date now)
{
    bool added = false;
    for (const QString &k : keys)
        if (m_dates.emplace(k, now).second)
            added = true;
    if (added)
        storeDates();
}

std::optional<Date> TagCreationLedger::date(const QString &key) const
{
    const auto found = m_dates.find(key);
    if (found == m_dates.end())
        return std::nullopt;
    return found->second;
}

void TagCreationLedger::storeDates()
{
    QVariantMap stored;
    for (const auto &[k, date] : m_dates)
        stored.insert(k, date.secondsSince1970);
    m_defaults->setValue(datesKey, stored);
}

} // namespace vossel
