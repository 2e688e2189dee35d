#include "VosselCore/Note/MobileNoteSnapshot.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/SecureCard/SecureCardError.h"

namespace vossel {

namespace {

bool equalTexts(const std::vector<QString> &a, const std::vector<QString> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!text::canonicallyEqual(a[i], b[i]))
            return false;
    return true;
}

} // namespace

bool operator==(const MobileNoteTags &a, const MobileNoteTags &b)
{
    return equalTexts(a.values, b.values) && a.policy == b.policy;
}

Json MobileNoteTags::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("values"), json::strings(values));
    if (policy)
        o.set(QStringLiteral("policy"), policy->toJson());
    return o;
}

MobileNoteTags MobileNoteTags::fromJson(const QJsonObject &o)
{
    MobileNoteTags tags;
    tags.values = json::stringArray(o, QStringLiteral("values"));
    if (const auto policy = json::optionalObject(o, QStringLiteral("policy")))
        tags.policy = NoteTagPolicy::fromJson(*policy);
    return tags;
}

bool operator==(const MobileNoteSnapshot &a, const MobileNoteSnapshot &b)
{
    return a.id == b.id && a.canvasID == b.canvasID && text::canonicallyEqual(a.title, b.title)
        && text::canonicallyEqual(a.body, b.body) && a.checklist == b.checklist && a.color == b.color
        && a.isPinned == b.isPinned && a.canvasPosition == b.canvasPosition && a.archivedAt == b.archivedAt
        && a.tagSelection == b.tagSelection && a.secureCard == b.secureCard && a.createdAt == b.createdAt;
}

MobileNoteSnapshot MobileNoteSnapshot::of(const Note &note)
{
    MobileNoteSnapshot s;
    s.id = note.id;
    s.canvasID = note.canvasID;
    s.title = note.title;
    s.body = note.body;
    s.checklist = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    s.color = note.color;
    s.isPinned = note.isPinned;
    s.canvasPosition = note.canvasPosition;
    s.archivedAt = note.archivedAt;
    s.tagSelection = MobileNoteTags{note.tags, note.tagPolicy};
    s.secureCard = note.secureCard;
    s.createdAt = note.createdAt;
    return s;
}

void MobileNoteSnapshot::validateSecureCardMetadata() const
{
    if (!secureCard)
        return;
    secureCard->validate();
    if (tagSelection)
        SecureCardEnvelope::validatePublicTags(tagSelection->values, tagSelection->policy);
    else
        SecureCardEnvelope::validatePublicTags({}, std::nullopt);
    if (!body.isEmpty() || !checklist.empty())
        throw SecureCardError(SecureCardError::Case::invalidMetadata);
}

Note MobileNoteSnapshot::applying(const std::optional<Note> &existing, Date date) const
{
    if (existing) {
        if (existing->secureCard.has_value() != secureCard.has_value())
            return *existing;
        if (secureCard && existing->secureCard && secureCard->version < existing->secureCard->version)
            return *existing;
    }
    Note note;
    if (existing) {
        note = *existing;
    } else {
        note.id = id;
        note.createdAt = createdAt;
        note.updatedAt = Date::now();
        note.canvasID = canvasID;
    }
    note.secureCard = secureCard;
    note.canvasID = canvasID;
    note.title = title;
    note.body = body;
    note.checklist = checklist;
    note.color = color;
    note.isPinned = isPinned;
    note.canvasPosition = canvasPosition;
    note.archivedAt = archivedAt;
    if (tagSelection) {
        note.tags = tagSelection->values;
        note.tagPolicy = tagSelection->policy;
    }
    if (secureCard) {
        note.body.clear();
        note.checklist.reset();
        note.images.reset();
        note.pdf.reset();
        note.file.reset();
        note.aiOrigin.reset();
        note.aiThoughts.reset();
        note.pairThoughtAdoption.reset();
        note.readingOrigin.reset();
    }
    note.updatedAt = date;
    return note;
}

Json MobileNoteSnapshot::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("canvasID"), json::uuid(canvasID));
    o.set(QStringLiteral("title"), Json(title));
    o.set(QStringLiteral("body"), Json(body));
    Json items = Json::array();
    for (const NoteChecklistItem &item : checklist)
        items.append(item.toJson());
    o.set(QStringLiteral("checklist"), items);
    o.set(QStringLiteral("color"), json::noteColor(color));
    o.set(QStringLiteral("isPinned"), Json(isPinned));
    if (canvasPosition)
        o.set(QStringLiteral("canvasPosition"), canvasPosition->toJson());
    if (archivedAt)
        o.set(QStringLiteral("archivedAt"), json::date(*archivedAt));
    if (tagSelection)
        o.set(QStringLiteral("tagSelection"), tagSelection->toJson());
    o.set(QStringLiteral("createdAt"), json::date(createdAt));
    if (secureCard)
        o.set(QStringLiteral("secureCard"), secureCard->toJson());
    return o;
}

MobileNoteSnapshot MobileNoteSnapshot::fromJson(const QJsonObject &o)
{
    MobileNoteSnapshot s;
    s.id = json::uuid(o, QStringLiteral("id"));
    s.canvasID = json::uuid(o, QStringLiteral("canvasID"));
    s.title = json::string(o, QStringLiteral("title"));
    s.body = json::string(o, QStringLiteral("body"));
    for (const QJsonValue &v : json::array(o, QStringLiteral("checklist")))
        s.checklist.push_back(NoteChecklistItem::fromJson(json::objectValue(v, QStringLiteral("checklist"))));
    s.color = json::noteColor(o, QStringLiteral("color"));
    s.isPinned = json::boolean(o, QStringLiteral("isPinned"));
    if (const auto position = json::optionalObject(o, QStringLiteral("canvasPosition")))
        s.canvasPosition = NoteCanvasPosition::fromJson(*position);
    s.archivedAt = json::optionalDate(o, QStringLiteral("archivedAt"));
    if (const auto tags = json::optionalObject(o, QStringLiteral("tagSelection")))
        s.tagSelection = MobileNoteTags::fromJson(*tags);
    s.createdAt = json::date(o, QStringLiteral("createdAt"));
    if (const auto envelope = json::optionalObject(o, QStringLiteral("secureCard")))
        s.secureCard = SecureCardEnvelope::fromJson(*envelope);
    return s;
}

} // namespace vossel
