#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"

namespace vossel {

namespace {

template<typename T>
Json listJson(const std::vector<T> &items)
{
    Json list = Json::array();
    for (const T &item : items)
        list.append(item.toJson());
    return list;
}

template<typename T>
std::optional<std::vector<T>> optionalList(const QJsonObject &o, const QString &key)
{
    const auto array = json::optionalArray(o, key);
    if (!array)
        return std::nullopt;
    std::vector<T> items;
    items.reserve(size_t(array->size()));
    for (const QJsonValue &v : *array)
        items.push_back(T::fromJson(json::objectValue(v, key)));
    return items;
}

template<typename T>
std::optional<T> optionalRecord(const QJsonObject &o, const QString &key)
{
    if (const auto object = json::optionalObject(o, key))
        return T::fromJson(*object);
    return std::nullopt;
}

} // namespace

Json Note::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("title"), Json(title));
    o.set(QStringLiteral("body"), Json(body));
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    o.set(QStringLiteral("updatedAt"), json::date(updatedAt));
    o.set(QStringLiteral("color"), json::noteColor(color));
    o.set(QStringLiteral("isPinned"), Json(isPinned));
    o.set(QStringLiteral("tags"), json::strings(tags));
    if (canvasPosition)
        o.set(QStringLiteral("canvasPosition"), canvasPosition->toJson());
    if (tagPolicy)
        o.set(QStringLiteral("tagPolicy"), tagPolicy->toJson());
    if (checklist)
        o.set(QStringLiteral("checklist"), listJson(*checklist));
    if (archivedAt)
        o.set(QStringLiteral("archivedAt"), json::date(*archivedAt));
    if (images)
        o.set(QStringLiteral("images"), listJson(*images));
    if (pdf)
        o.set(QStringLiteral("pdf"), pdf->toJson());
    if (file)
        o.set(QStringLiteral("file"), file->toJson());
    if (aiOrigin)
        o.set(QStringLiteral("aiOrigin"), aiOrigin->toJson());
    if (pairThoughtAdoption)
        o.set(QStringLiteral("pairThoughtAdoption"), pairThoughtAdoption->toJson());
    if (readingOrigin)
        o.set(QStringLiteral("readingOrigin"), readingOrigin->toJson());
    if (aiThoughts)
        o.set(QStringLiteral("aiThoughts"), listJson(*aiThoughts));
    o.set(QStringLiteral("canvasID"), json::uuid(canvasID));
    o.setOptional(QStringLiteral("canvasWidth"), canvasWidth);
    o.setOptional(QStringLiteral("canvasHeight"), canvasHeight);
    if (secureCard)
        o.set(QStringLiteral("secureCard"), secureCard->toJson());
    return o;
}

Note Note::fromJson(const QJsonObject &o)
{
    Note note;
    note.id = json::uuid(o, QStringLiteral("id"));
    note.title = json::string(o, QStringLiteral("title"));
    note.body = json::string(o, QStringLiteral("body"));
    note.createdAt = json::date(o, QStringLiteral("createdAt"));
    note.updatedAt = json::date(o, QStringLiteral("updatedAt"));
    note.color = json::noteColor(o, QStringLiteral("color"));
    note.isPinned = json::boolean(o, QStringLiteral("isPinned"));
    note.tags = json::stringArray(o, QStringLiteral("tags"));

    note.canvasPosition = optionalRecord<NoteCanvasPosition>(o, QStringLiteral("canvasPosition"));
    note.tagPolicy = optionalRecord<NoteTagPolicy>(o, QStringLiteral("tagPolicy"));
    note.checklist = optionalList<NoteChecklistItem>(o, QStringLiteral("checklist"));
    note.archivedAt = json::optionalDate(o, QStringLiteral("archivedAt"));
    note.images = optionalList<NoteImageAttachment>(o, QStringLiteral("images"));
    note.pdf = optionalRecord<CanvasPDF>(o, QStringLiteral("pdf"));
    note.file = optionalRecord<CanvasFile>(o, QStringLiteral("file"));
    note.aiOrigin = optionalRecord<NoteAIOrigin>(o, QStringLiteral("aiOrigin"));
    note.pairThoughtAdoption = optionalRecord<NotePairThoughtAdoption>(o, QStringLiteral("pairThoughtAdoption"));
    note.readingOrigin = optionalRecord<NoteReadingOrigin>(o, QStringLiteral("readingOrigin"));

    note.canvasID = json::optionalUUID(o, QStringLiteral("canvasID")).value_or(MemoCanvas::defaultID());
    note.canvasWidth = json::optionalNumber(o, QStringLiteral("canvasWidth"));
    note.canvasHeight = json::optionalNumber(o, QStringLiteral("canvasHeight"));
    note.secureCard = optionalRecord<SecureCardEnvelope>(o, QStringLiteral("secureCard"));

    // AI thoughts travel in this form only for secure cards, whose check below refuses
    // any that are not empty; for other memos the key is not read at all.
    if (note.secureCard)
        note.aiThoughts = optionalList<NoteAIThought>(o, QStringLiteral("aiThoughts"));

    note.validateSecureCardMetadata();
    return note;
}

} // namespace vossel
