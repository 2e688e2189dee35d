#include "VosselCore/Note/NoteAIOrigin.h"

namespace vossel {

Json NoteAIOrigin::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("sourceNoteID"), json::uuid(sourceNoteID));
    o.set(QStringLiteral("sourceSignature"), Json(sourceSignature));
    o.set(QStringLiteral("model"), Json(model));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    return o;
}

NoteAIOrigin NoteAIOrigin::fromJson(const QJsonObject &o)
{
    NoteAIOrigin origin;
    origin.sourceNoteID = json::uuid(o, QStringLiteral("sourceNoteID"));
    origin.sourceSignature = json::string(o, QStringLiteral("sourceSignature"));
    origin.model = json::string(o, QStringLiteral("model"));
    origin.createdAt = json::date(o, QStringLiteral("createdAt"));
    return origin;
}

} // namespace vossel
