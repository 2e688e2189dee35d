#include "VosselCore/Note/MemoCanvas.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

const QUuid &MemoCanvas::defaultID()
{
    static const QUuid id = *parseUUID(u"6D656D6F-4361-4E76-8173-000000000001");
    return id;
}

QString MemoCanvas::displayName(const QString &name)
{
    if (name == defaultName)
        return CoreStrings::localized(defaultName);
    return name;
}

std::optional<QString> MemoCanvas::validatedName(const QString &proposed)
{
    QString name = text::trimmed(proposed);
    if (name.isEmpty() || text::graphemeCount(name) > maximumNameCharacters)
        return std::nullopt;
    for (const char32_t c : text::scalars(name))
        if (text::isControlScalar(c))
            return std::nullopt;
    return name;
}

Json MemoCanvas::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("name"), Json(name));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    if (deletedAt)
        o.set(QStringLiteral("deletedAt"), json::date(*deletedAt));
    o.setOptional(QStringLiteral("sortOrder"), sortOrder);
    if (goalID)
        o.set(QStringLiteral("goalID"), json::uuid(*goalID));
    if (historyID)
        o.set(QStringLiteral("historyID"), json::uuid(*historyID));
    if (hiddenAt)
        o.set(QStringLiteral("hiddenAt"), json::date(*hiddenAt));
    if (noteColor)
        o.set(QStringLiteral("noteColor"), json::noteColor(*noteColor));
    return o;
}

MemoCanvas MemoCanvas::fromJson(const QJsonObject &o)
{
    MemoCanvas canvas;
    canvas.id = json::uuid(o, QStringLiteral("id"));
    canvas.name = json::string(o, QStringLiteral("name"));
    canvas.createdAt = json::date(o, QStringLiteral("createdAt"));
    canvas.deletedAt = json::optionalDate(o, QStringLiteral("deletedAt"));
    canvas.sortOrder = json::optionalInteger(o, QStringLiteral("sortOrder"));
    canvas.goalID = json::optionalUUID(o, QStringLiteral("goalID"));
    canvas.historyID = json::optionalUUID(o, QStringLiteral("historyID"));
    canvas.hiddenAt = json::optionalDate(o, QStringLiteral("hiddenAt"));
    canvas.noteColor = json::optionalNoteColor(o, QStringLiteral("noteColor"));
    return canvas;
}

} // namespace vossel
