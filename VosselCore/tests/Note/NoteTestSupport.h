#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"

#include <QJsonDocument>

namespace vossel::testing {

inline Note makeNote(QString title = {}, QString body = {})
{
    Note note;
    note.id = newUUID();
    note.title = std::move(title);
    note.body = std::move(body);
    note.createdAt = Date::fromSecondsSince1970(1700000000);
    note.updatedAt = Date::fromSecondsSince1970(1700000100);
    note.canvasID = newUUID();
    return note;
}

inline SecureCardEnvelope validEnvelope(std::int64_t version = 2)
{
    SecureCardEnvelope e;
    e.version = version;
    e.keyID = newUUID();
    e.sealedData = QByteArray(40, 'x');
    if (version == 3)
        e.attachmentAssets = std::vector<SecureCardAttachmentAsset>{};
    return e;
}

inline Note secureNote()
{
    Note note = makeNote(QStringLiteral("Bank"));
    note.secureCard = validEnvelope();
    return note;
}

inline QJsonObject objectOf(const Json &json)
{
    return QJsonDocument::fromJson(json.serialize()).object();
}

inline QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

inline QString keysOf(const Json &json)
{
    QStringList keys;
    for (const auto &member : json.members())
        keys << member.first;
    return keys.join(QLatin1Char(','));
}

} // namespace vossel::testing
