#include "VosselCore/Note/NoteTagRules.h"

#include "VosselCore/Base/UnicodeText.h"

#include <QSet>
#include <algorithm>
#include <unicode/uchar.h>

namespace vossel::NoteTagRules {

namespace {

// Longest raw text looked at, in UTF-8 bytes; anything longer is refused before any work.
constexpr qsizetype maximumRawUTF8Bytes = 4096;

bool isWhiteSpaceCharacter(QStringView grapheme)
{
    const auto scalars = text::scalars(grapheme.first(std::min<qsizetype>(grapheme.size(), 2)));
    return !scalars.empty() && text::hasWhiteSpaceProperty(scalars.front());
}

// Drops leading "#" and white space, then joins the words with single spaces.
QString collapse(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool started = false;
    bool pendingSpace = false;
    for (QStringView grapheme : text::graphemes(text)) {
        if (isWhiteSpaceCharacter(grapheme)) {
            pendingSpace = started;
            continue;
        }
        if (!started && grapheme == u"#")
            continue;
        if (pendingSpace)
            out.append(u' ');
        pendingSpace = false;
        started = true;
        out.append(grapheme);
    }
    return out;
}

bool holdsControl(QStringView text)
{
    for (char32_t c : text::scalars(text))
        if (text::generalCategory(c) == U_CONTROL_CHAR)
            return true;
    return false;
}

QSet<QString> keysOf(const std::vector<QString> &tags)
{
    QSet<QString> keys;
    for (const QString &tag : tags)
        keys.insert(key(tag));
    return keys;
}

} // namespace

std::optional<QString> normalize(QStringView raw)
{
    if (text::utf8Length(raw) > maximumRawUTF8Bytes)
        return std::nullopt;
    QString result = collapse(text::nfc(raw));
    // Joining words can glue a space onto a following combining mark, which makes a new
    // white-space character; collapse again until stable so the result normalises to itself.
    for (QString again = collapse(result); again != result; again = collapse(result))
        result = again;
    if (result.isEmpty())
        return std::nullopt;
    if (text::graphemeCount(result) > maximumTagLength)
        return std::nullopt;
    if (holdsControl(result))
        return std::nullopt;
    return result;
}

QString key(QStringView text)
{
    const std::optional<QString> normalized = normalize(text);
    return text::foldCase(normalized ? QStringView(*normalized) : QStringView(text::nfc(text)));
}

std::vector<QString> uniqueNormalizedTags(const std::vector<QString> &tags)
{
    std::vector<QString> out;
    QSet<QString> seen;
    for (const QString &tag : tags) {
        std::optional<QString> normalized = normalize(tag);
        if (!normalized)
            continue;
        const QString k = key(*normalized);
        if (seen.contains(k))
            continue;
        seen.insert(k);
        out.push_back(std::move(*normalized));
    }
    return out;
}

std::vector<QString> tagsReplacingKey(const std::vector<QString> &tags, const QString &oldKey,
                                      const QString &newTag)
{
    std::vector<QString> replaced;
    replaced.reserve(tags.size());
    for (const QString &tag : tags)
        replaced.push_back(key(tag) == oldKey ? newTag : tag);
    return uniqueNormalizedTags(replaced);
}

std::optional<std::vector<QString>> retainedTags(const std::optional<std::vector<QString>> &candidates,
                                                 const std::vector<QString> &shown,
                                                 const std::vector<QString> &excluded)
{
    QSet<QString> allowed = keysOf(shown);
    for (const QString &tag : excluded)
        allowed.remove(key(tag));
    std::vector<QString> kept;
    if (candidates)
        for (QString &tag : uniqueNormalizedTags(*candidates))
            if (allowed.contains(key(tag)))
                kept.push_back(std::move(tag));
    if (kept.empty())
        return std::nullopt;
    return kept;
}

std::vector<QString> representativeFirst(const std::vector<QString> &tags, const NoteTagPolicy &policy)
{
    if (!policy.representativeTag)
        return tags;
    const QString wanted = key(*policy.representativeTag);
    const auto found = std::find_if(tags.begin(), tags.end(), [&](const QString &t) { return key(t) == wanted; });
    if (found == tags.end() || found == tags.begin())
        return tags;
    std::vector<QString> out = tags;
    std::rotate(out.begin(), out.begin() + (found - tags.begin()), out.begin() + (found - tags.begin()) + 1);
    return out;
}

NoteTagPolicy effectivePolicy(const std::vector<QString> &shownTags, const std::optional<NoteTagPolicy> &policy)
{
    const NoteTagPolicy base = policy ? *policy : NoteTagPolicy{shownTags, {}, {}, {}, {}, {}, {}};

    NoteTagPolicy out;
    out.suppressedTags = uniqueNormalizedTags(base.suppressedTags);
    const QSet<QString> suppressedKeys = keysOf(out.suppressedTags);
    for (QString &tag : uniqueNormalizedTags(base.manualTags))
        if (!suppressedKeys.contains(key(tag)))
            out.manualTags.push_back(std::move(tag));

    if (base.attachmentTags) {
        const QString videoKey = key(youtubeTag);
        if (std::any_of(base.attachmentTags->begin(), base.attachmentTags->end(),
                        [&](const QString &t) { return key(t) == videoKey; }))
            out.attachmentTags = std::vector<QString>{youtubeTag};
    }

    std::vector<QString> excluded = out.manualTags;
    excluded.insert(excluded.end(), out.suppressedTags.begin(), out.suppressedTags.end());
    out.climberTags = retainedTags(base.climberTags, shownTags, excluded);

    if (base.representativeTag) {
        const QString wanted = key(*base.representativeTag);
        for (const QString &tag : out.manualTags)
            if (key(tag) == wanted) {
                out.representativeTag = tag;
                break;
            }
    }
    return out;
}

} // namespace vossel::NoteTagRules
