#include "VosselCore/Note/NoteAIThought.h"

namespace vossel {

Json NoteAIThought::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    o.set(QStringLiteral("suggestion"), Json(suggestion));
    o.setOptional(QStringLiteral("authorState"), authorState);
    o.set(QStringLiteral("model"), Json(model));
    return o;
}

NoteAIThought NoteAIThought::fromJson(const QJsonObject &o)
{
    NoteAIThought thought;
    thought.id = json::uuid(o, QStringLiteral("id"));
    thought.createdAt = json::date(o, QStringLiteral("createdAt"));
    thought.suggestion = json::string(o, QStringLiteral("suggestion"));
    thought.authorState = json::optionalString(o, QStringLiteral("authorState"));
    thought.model = json::string(o, QStringLiteral("model"));
    return thought;
}

} // namespace vossel
