#include "VosselCore/AI/NotePairThoughtAdoption.h"

#include "VosselCore/Base/UUID.h"

#include <cmath>

namespace vossel {

namespace {

bool isLowercaseHexKey(const QString &key)
{
    if (key.size() != 64) // UTF-16 length equals UTF-8 length for the ASCII this accepts
        return false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

// Seconds since 1970 of the years 0 and 10000.
constexpr double earliestSeconds = -62167219200.0;
constexpr double latestSeconds = 253433923200.0;

} // namespace

bool NotePairThoughtAdoption::isValid() const
{
    if (sourceIDs.size() != 2 || sourceIDs[0] == sourceIDs[1])
        return false;
    // Upper-case UUID texts are ASCII, so a plain comparison is code-point order.
    if (!(uuidText(sourceIDs[0]) < uuidText(sourceIDs[1])))
        return false;
    if (noteID == sourceIDs[0] || noteID == sourceIDs[1])
        return false;
    if (!isLowercaseHexKey(resultKey))
        return false;
    const double s = createdAt.secondsSince1970;
    return std::isfinite(s) && s >= earliestSeconds && s <= latestSeconds;
}

Json NotePairThoughtAdoption::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("resultKey"), Json(resultKey));
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("sourceIDs"), json::uuids(sourceIDs));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    return o;
}

NotePairThoughtAdoption NotePairThoughtAdoption::fromJson(const QJsonObject &o)
{
    NotePairThoughtAdoption a;
    a.resultKey = json::string(o, QStringLiteral("resultKey"));
    a.noteID = json::uuid(o, QStringLiteral("noteID"));
    a.sourceIDs = json::uuidArray(o, QStringLiteral("sourceIDs"));
    a.createdAt = json::date(o, QStringLiteral("createdAt"));
    return a;
}

} // namespace vossel
