#include "VosselCore/Daily/DailyReading.h"

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Base/UnicodeText.h"

namespace vossel {

namespace {

bool isASCIILetterOrDigit(char16_t u)
{
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

constexpr qsizetype maximumIdentifierBytes = 100;
constexpr qsizetype maximumSourceURLBytes = 2048;
constexpr qsizetype maximumTags = 12;
constexpr qsizetype maximumTagCharacters = 40;
constexpr qsizetype maximumTagBytes = 160;

bool isValidTag(const QString &tag)
{
    if (tag.isEmpty() || text::trimmed(tag) != tag)
        return false;
    if (text::graphemeCount(tag) > maximumTagCharacters || text::utf8Length(tag) > maximumTagBytes)
        return false;
    for (const char32_t c : text::scalars(tag))
        if (text::isControlScalar(c))
            return false;
    return true;
}

} // namespace

bool DailyReading::hasInvalidIDCharacter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isASCIILetterOrDigit(u) && u != u'.' && u != u'-' && u != u'_')
            return true;
    }
    return false;
}

bool DailyReading::isValidIdentifier(const QString &text)
{
    if (text.isEmpty() || text::utf8Length(text) > maximumIdentifierBytes)
        return false;
    if (!isASCIILetterOrDigit(text.front().unicode()))
        return false;
    return !hasInvalidIDCharacter(text);
}

bool DailyReading::isValidText(const QString &value, qsizetype maximumCharacters, qsizetype maximumBytes,
                               bool allowsLineBreaks)
{
    if (text::trimmed(value) != value || value.isEmpty())
        return false;
    if (text::graphemeCount(value) > maximumCharacters || text::utf8Length(value) > maximumBytes)
        return false;
    for (const char32_t c : text::scalars(value)) {
        if (!text::isControlScalar(c))
            continue;
        if (allowsLineBreaks && (c == U'\t' || c == U'\n'))
            continue;
        return false;
    }
    return true;
}

bool DailyReading::isValidSourceURL(const QString &value)
{
    if (value.isEmpty() || text::trimmed(value) != value || text::utf8Length(value) > maximumSourceURLBytes)
        return false;
    const auto components = URLComponents::parse(value);
    if (!components || !components->scheme())
        return false;
    if (components->scheme()->toLower() != QLatin1String("https"))
        return false;
    const auto host = components->percentEncodedHost();
    if (!host || host->isEmpty())
        return false;
    return !components->percentEncodedUser() && !components->percentEncodedPassword();
}

std::optional<QString> DailyReading::englishText() const
{
    if (english)
        return english;
    for (const char32_t c : text::scalars(original)) {
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF))
            return std::nullopt;
    }
    return original;
}

bool DailyReading::isValid() const
{
    if (!isValidIdentifier(id) || !isValidIdentifier(authorID))
        return false;
    if (!isValidText(author, 160, 640, false) || !isValidText(work, 240, 960, false)
        || !isValidText(reference, 240, 960, false))
        return false;
    if (!isValidSourceURL(sourceURL))
        return false;
    if (!isValidText(original, 2000, 8000, true) || !isValidText(text, 2000, 8000, true))
        return false;
    if (english && !isValidText(*english, 2000, 8000, true))
        return false;
    if (prompt && !isValidText(*prompt, 500, 2000, true))
        return false;
    if (!isValidText(rights, 500, 2000, false) || !isValidText(translationNote, 500, 2000, true))
        return false;
    if (qsizetype(tags.size()) > maximumTags)
        return false;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!isValidTag(tags[i]))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (tags[j] == tags[i])
                return false;
    }
    try {
        return toJson().serialize().size() <= maximumEncodedBytes;
    } catch (const JsonError &) {
        return false;
    }
}

Json DailyReading::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), Json(id));
    o.set(QStringLiteral("authorID"), Json(authorID));
    o.set(QStringLiteral("author"), Json(author));
    o.set(QStringLiteral("work"), Json(work));
    o.set(QStringLiteral("reference"), Json(reference));
    o.set(QStringLiteral("sourceURL"), Json(sourceURL));
    o.set(QStringLiteral("original"), Json(original));
    o.set(QStringLiteral("text"), Json(text));
    o.setOptional(QStringLiteral("english"), english);
    o.setOptional(QStringLiteral("prompt"), prompt);
    o.set(QStringLiteral("rights"), Json(rights));
    o.set(QStringLiteral("translationNote"), Json(translationNote));
    o.set(QStringLiteral("tags"), json::strings(tags));
    return o;
}

DailyReading DailyReading::fromJson(const QJsonObject &o)
{
    DailyReading r;
    r.id = json::string(o, QStringLiteral("id"));
    r.authorID = json::string(o, QStringLiteral("authorID"));
    r.author = json::string(o, QStringLiteral("author"));
    r.work = json::string(o, QStringLiteral("work"));
    r.reference = json::string(o, QStringLiteral("reference"));
    r.sourceURL = json::string(o, QStringLiteral("sourceURL"));
    r.original = json::string(o, QStringLiteral("original"));
    r.text = json::string(o, QStringLiteral("text"));
    r.english = json::optionalString(o, QStringLiteral("english"));
    r.prompt = json::optionalString(o, QStringLiteral("prompt"));
    r.rights = json::string(o, QStringLiteral("rights"));
    r.translationNote = json::string(o, QStringLiteral("translationNote"));
    r.tags = json::stringArray(o, QStringLiteral("tags"));
    return r;
}

} // namespace vossel
