#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// A named folder of archived memos. The base folder is implicit: it has a fixed id, never
// has a row, and holds every archived memo without a filing row.
struct ArchiveFolder
{
    QUuid id;
    QString name;
    Date createdAt;
    std::optional<QUuid> canvasID;
    std::optional<QUuid> goalID;

    static const QUuid &baseID();
    static QString defaultName(); // "새 보관함", localized

    Json toJson() const;
    // "id", "name" and "createdAt" are required; the two links may be missing.
    static ArchiveFolder fromJson(const QJsonObject &o);

    friend bool operator==(const ArchiveFolder &, const ArchiveFolder &) = default;
};

} // namespace vossel
