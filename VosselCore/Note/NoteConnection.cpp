#include "VosselCore/Note/NoteConnection.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

QString NoteConnection::id() const
{
    return uuidText(sourceID) + QLatin1Char(':') + uuidText(targetID);
}

Json NoteConnection::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("sourceID"), json::uuid(sourceID));
    o.set(QStringLiteral("targetID"), json::uuid(targetID));
    o.set(QStringLiteral("kind"), json::connectionKind(kind));
    o.set(QStringLiteral("reason"), Json(reason));
    o.set(QStringLiteral("score"), Json(score));
    o.set(QStringLiteral("isHidden"), Json(isHidden));
    return o;
}

NoteConnection NoteConnection::fromJson(const QJsonObject &o)
{
    NoteConnection c;
    c.sourceID = json::uuid(o, QStringLiteral("sourceID"));
    c.targetID = json::uuid(o, QStringLiteral("targetID"));
    if (!json::has(o, QStringLiteral("kind")))
        throw JsonError(JsonError::Case::keyNotFound, QStringLiteral("kind"));
    c.kind = json::connectionKindValue(o.value(QStringLiteral("kind")), QStringLiteral("kind"));
    c.reason = json::string(o, QStringLiteral("reason"));
    c.score = json::number(o, QStringLiteral("score"));
    c.isHidden = json::boolean(o, QStringLiteral("isHidden"));
    return c;
}

namespace json {

Json connectionKind(ConnectionKind kind)
{
    return Json(rawValue(kind));
}

ConnectionKind connectionKindValue(const QJsonValue &value, const QString &context)
{
    if (const auto kind = parseRawValue<ConnectionKind>(stringValue(value, context)))
        return *kind;
    throw JsonError(JsonError::Case::dataCorrupted, context);
}

} // namespace json
} // namespace vossel
