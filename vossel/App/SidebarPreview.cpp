#include "vossel/App/SidebarPreview.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteLinkMarkup.h"

namespace vossel {

namespace {

constexpr qsizetype previewCharacters = 400;
constexpr qsizetype linkTitleCharacters = 200;

bool isFoldedSpace(char32_t c)
{
    return text::hasWhiteSpaceProperty(c) || text::isLineBreakScalar(c);
}

bool containsWhiteSpace(QStringView s)
{
    for (char32_t c : text::scalars(s)) {
        if (isFoldedSpace(c))
            return true;
    }
    return false;
}

// Drops white space at both ends and makes every inner run of it one space.
QString foldedOnOneLine(QStringView s)
{
    QString out;
    out.reserve(s.size());
    bool pendingSpace = false;
    for (char32_t c : text::scalars(s)) {
        if (isFoldedSpace(c)) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out += QLatin1Char(' ');
            pendingSpace = false;
        }
        const char32_t units[1] = {c};
        out += QString::fromUcs4(units, 1);
    }
    return out;
}

// Reads a stored value of any kind as a Boolean, as the preferences system does: numbers
// are true unless zero; a text is true when, after leading blanks, a sign and zeros, it
// starts with Y, T or a digit 1-9; other kinds are false.
bool storedValueAsBool(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString s = value.toString();
        qsizetype i = 0;
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
            ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        while (i < s.size() && s[i] == u'0')
            ++i;
        if (i >= s.size())
            return false;
        const QChar c = s[i];
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    default:
        return false;
    }
}

} // namespace

QString sidebarPreview(const Note &note)
{
    const QString body = text::trimmed(note.body);
    const bool isSingleLink = text::graphemeCount(body) <= previewCharacters && !containsWhiteSpace(body)
        && (body.startsWith(u"http://") || body.startsWith(u"https://"));
    if (isSingleLink) {
        const QString title = text::trimmed(note.title);
        if (!title.isEmpty() && !text::canonicallyEqual(title, body)
            && !text::canonicallyEqual(title, CoreStrings::localized(QStringLiteral("YouTube 영상")))) {
            return text::prefixGraphemes(title, linkTitleCharacters) + QLatin1Char('\n') + body;
        }
    }

    const QString plain = NoteLinkMarkup::plainText(text::prefixGraphemes(note.body, previewCharacters));
    const QString folded = foldedOnOneLine(plain);
    return folded.isEmpty() ? note.displayTitle() : folded;
}

bool storedFlagsAllOn(const QStringList &keys, const UserDefaults &defaults)
{
    for (const QString &key : keys) {
        const std::optional<QVariant> stored = defaults.value(key);
        if (stored && !storedValueAsBool(*stored))
            return false;
    }
    return true;
}

} // namespace vossel
