#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QJsonArray>

namespace vossel {

Json NoteChecklistDocument::toJson() const
{
    Json list = Json::array();
    for (const NoteChecklistItem &item : items)
        list.append(item.toJson());
    Json out = Json::object();
    out.set(QStringLiteral("body"), Json(body));
    out.set(QStringLiteral("items"), std::move(list));
    return out;
}

NoteChecklistDocument NoteChecklistDocument::fromJson(const QJsonObject &object)
{
    NoteChecklistDocument document;
    document.body = json::string(object, QStringLiteral("body"));
    const QJsonArray list = json::array(object, QStringLiteral("items"));
    document.items.reserve(size_t(list.size()));
    for (const QJsonValue &value : list)
        document.items.push_back(NoteChecklistItem::fromJson(json::objectValue(value, QStringLiteral("items"))));
    return document;
}

} // namespace vossel
