#include "VosselCore/Note/NoteTagPolicy.h"

#include "VosselCore/Base/UnicodeText.h"

namespace vossel {

namespace {

bool sameTexts(const std::vector<QString> &a, const std::vector<QString> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!text::canonicallyEqual(a[i], b[i]))
            return false;
    return true;
}

bool sameTexts(const std::optional<std::vector<QString>> &a, const std::optional<std::vector<QString>> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameTexts(*a, *b);
}

bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || text::canonicallyEqual(*a, *b);
}

void setOptionalList(Json &object, const QString &key, const std::optional<std::vector<QString>> &list)
{
    if (list)
        object.set(key, json::strings(*list));
}

} // namespace

bool operator==(const NoteTagPolicy &a, const NoteTagPolicy &b)
{
    return sameTexts(a.manualTags, b.manualTags) && sameTexts(a.suppressedTags, b.suppressedTags)
        && sameTexts(a.attachmentTags, b.attachmentTags) && sameTexts(a.namedTags, b.namedTags)
        && sameTexts(a.fieldTags, b.fieldTags) && sameTexts(a.climberTags, b.climberTags)
        && sameText(a.representativeTag, b.representativeTag);
}

Json NoteTagPolicy::toJson() const
{
    Json object = Json::object();
    object.set(QStringLiteral("manualTags"), json::strings(manualTags));
    object.set(QStringLiteral("suppressedTags"), json::strings(suppressedTags));
    setOptionalList(object, QStringLiteral("attachmentTags"), attachmentTags);
    setOptionalList(object, QStringLiteral("namedTags"), namedTags);
    setOptionalList(object, QStringLiteral("fieldTags"), fieldTags);
    setOptionalList(object, QStringLiteral("climberTags"), climberTags);
    object.setOptional(QStringLiteral("representativeTag"), representativeTag);
    return object;
}

NoteTagPolicy NoteTagPolicy::fromJson(const QJsonObject &object)
{
    return NoteTagPolicy{
        json::stringArray(object, QStringLiteral("manualTags")),
        json::stringArray(object, QStringLiteral("suppressedTags")),
        json::optionalStringArray(object, QStringLiteral("attachmentTags")),
        json::optionalStringArray(object, QStringLiteral("namedTags")),
        json::optionalStringArray(object, QStringLiteral("fieldTags")),
        json::optionalStringArray(object, QStringLiteral("climberTags")),
        json::optionalString(object, QStringLiteral("representativeTag")),
    };
}

} // namespace vossel
