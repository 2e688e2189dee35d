#include "VosselCore/Archive/ArchiveFolder.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

const QUuid &ArchiveFolder::baseID()
{
    static const QUuid id = *parseUUID(u"41524348-4956-4545-8000-000000000001");
    return id;
}

QString ArchiveFolder::defaultName()
{
    return CoreStrings::localized(QStringLiteral("새 보관함"));
}

Json ArchiveFolder::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("name"), Json(name));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    if (canvasID)
        o.set(QStringLiteral("canvasID"), json::uuid(*canvasID));
    if (goalID)
        o.set(QStringLiteral("goalID"), json::uuid(*goalID));
    return o;
}

ArchiveFolder ArchiveFolder::fromJson(const QJsonObject &o)
{
    ArchiveFolder folder;
    folder.id = json::uuid(o, QStringLiteral("id"));
    folder.name = json::string(o, QStringLiteral("name"));
    folder.createdAt = json::date(o, QStringLiteral("createdAt"));
    folder.canvasID = json::optionalUUID(o, QStringLiteral("canvasID"));
    folder.goalID = json::optionalUUID(o, QStringLiteral("goalID"));
    return folder;
}

} // namespace vossel
