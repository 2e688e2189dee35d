#include "VosselCore/Note/NoteTagPayload.h"

#include "VosselCore/Base/UnicodeText.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/Note.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace vossel {

namespace {

std::optional<std::vector<QString>> stringsOf(const QJsonArray &array)
{
    std::vector<QString> out;
    out.reserve(size_t(array.size()));
    for (const QJsonValue &value : array) {
        if (!value.isString())
            return std::nullopt;
        out.push_back(value.toString());
        if (!text::isWellFormedUTF16(out.back()))
            return std::nullopt;
    }
    return out;
}

} // namespace

Json NoteTagPayload::toJson() const
{
    Json object = Json::object();
    object.set(QStringLiteral("values"), json::strings(values));
    if (policy)
        object.set(QStringLiteral("policy"), policy->toJson());
    return object;
}

NoteTagPayload NoteTagPayload::fromJson(const QJsonObject &object)
{
    NoteTagPayload payload{json::stringArray(object, QStringLiteral("values")), std::nullopt};
    if (std::optional<QJsonObject> policy = json::optionalObject(object, QStringLiteral("policy")))
        payload.policy = NoteTagPolicy::fromJson(*policy);
    return payload;
}

QString NoteTagPayload::storedText(const Note &note)
{
    return storedText(note.tags, note.tagPolicy);
}

QString NoteTagPayload::storedText(const std::vector<QString> &tags, const std::optional<NoteTagPolicy> &policy)
{
    const Json form = policy ? NoteTagPayload{tags, policy}.toJson() : json::strings(tags);
    return QString::fromUtf8(form.serialize());
}

NoteTagPayload NoteTagPayload::decodeStored(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw NoteStoreError::invalidStoredData();
    if (document.isArray()) {
        if (std::optional<std::vector<QString>> tags = stringsOf(document.array()))
            return NoteTagPayload{std::move(*tags), std::nullopt};
        throw NoteStoreError::invalidStoredData();
    }
    if (document.isObject()) {
        try {
            NoteTagPayload payload = fromJson(document.object());
            if (payload.policy)
                return payload;
        } catch (const JsonError &) {
        }
    }
    throw NoteStoreError::invalidStoredData();
}

} // namespace vossel
