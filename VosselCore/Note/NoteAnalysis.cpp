#include "VosselCore/Note/NoteAnalysis.h"

namespace vossel {

Json SuggestedLink::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("reason"), Json(reason));
    o.set(QStringLiteral("confidence"), Json(confidence));
    return o;
}

SuggestedLink SuggestedLink::fromJson(const QJsonObject &o)
{
    return SuggestedLink{json::uuid(o, QStringLiteral("noteID")), json::string(o, QStringLiteral("reason")),
                         json::number(o, QStringLiteral("confidence"))};
}

Json NoteContinuation::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("title"), Json(title));
    o.set(QStringLiteral("body"), Json(body));
    o.set(QStringLiteral("reason"), Json(reason));
    return o;
}

NoteContinuation NoteContinuation::fromJson(const QJsonObject &o)
{
    NoteContinuation c;
    c.title = json::string(o, QStringLiteral("title"));
    c.body = json::string(o, QStringLiteral("body"));
    c.reason = json::string(o, QStringLiteral("reason"));
    return c;
}

Json NoteAnalysis::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("tags"), json::strings(tags));
    Json list = Json::array();
    for (const SuggestedLink &link : links)
        list.append(link.toJson());
    o.set(QStringLiteral("links"), list);
    o.set(QStringLiteral("unrelatedNoteIDs"), json::uuids(unrelatedNoteIDs));
    if (continuation)
        o.set(QStringLiteral("continuation"), continuation->toJson());
    o.set(QStringLiteral("namedTags"), json::strings(namedTags));
    o.set(QStringLiteral("fieldTags"), json::strings(fieldTags));
    return o;
}

NoteAnalysis NoteAnalysis::fromJson(const QJsonObject &o)
{
    NoteAnalysis a;
    a.tags = json::stringArray(o, QStringLiteral("tags"));
    for (const QJsonValue &v : json::array(o, QStringLiteral("links")))
        a.links.push_back(SuggestedLink::fromJson(json::objectValue(v, QStringLiteral("links"))));
    if (json::has(o, QStringLiteral("unrelatedNoteIDs")))
        a.unrelatedNoteIDs = json::uuidArray(o, QStringLiteral("unrelatedNoteIDs"));
    if (const auto continuation = json::optionalObject(o, QStringLiteral("continuation")))
        a.continuation = NoteContinuation::fromJson(*continuation);
    a.namedTags = json::optionalStringArray(o, QStringLiteral("namedTags")).value_or(std::vector<QString>{});
    a.fieldTags = json::optionalStringArray(o, QStringLiteral("fieldTags")).value_or(std::vector<QString>{});
    return a;
}

} // namespace vossel
