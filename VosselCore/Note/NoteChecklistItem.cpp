#include "VosselCore/Note/NoteChecklistItem.h"

namespace vossel {

Json NoteChecklistItem::toJson() const
{
    Json out = Json::object();
    out.set(QStringLiteral("id"), json::uuid(id));
    out.set(QStringLiteral("offset"), Json(offset));
    out.set(QStringLiteral("isCompleted"), Json(isCompleted));
    return out;
}

NoteChecklistItem NoteChecklistItem::fromJson(const QJsonObject &object)
{
    NoteChecklistItem item;
    item.id = json::uuid(object, QStringLiteral("id"));
    item.offset = json::integer(object, QStringLiteral("offset"));
    item.isCompleted = json::boolean(object, QStringLiteral("isCompleted"));
    return item;
}

} // namespace vossel
