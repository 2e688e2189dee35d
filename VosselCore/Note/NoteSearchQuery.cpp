#include "VosselCore/Note/NoteSearchQuery.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <algorithm>

namespace vossel {

namespace {

bool isNumberSign(QStringView character)
{
    return character == u"#" || character == u"\uFF03";
}

bool isWhiteSpaceCharacter(QStringView character)
{
    const auto scalars = text::scalars(character.first(std::min<qsizetype>(character.size(), 2)));
    return !scalars.empty() && text::isWhiteSpaceScalar(scalars.front());
}

QString searchForm(QStringView text)
{
    return text::nfc(text::foldCase(text::nfc(text)));
}

// Case-insensitive search for whole characters of `needle` in `haystack`.
bool containsIgnoringCase(QStringView haystack, QStringView needle)
{
    const QString hay = searchForm(haystack);
    const QString wanted = searchForm(needle);
    if (wanted.isEmpty())
        return true;
    for (qsizetype from = hay.indexOf(wanted); from >= 0; from = hay.indexOf(wanted, from + 1))
        if (text::isGraphemeBoundary(hay, from) && text::isGraphemeBoundary(hay, from + wanted.size()))
            return true;
    return false;
}

} // namespace

NoteSearchQuery::NoteSearchQuery(const QString &raw)
    : text(text::nfc(text::trimmed(raw)))
{
    const auto characters = text::graphemes(text);
    size_t start = 0;
    if (!characters.empty() && isNumberSign(characters.front())) {
        isTagOnly = true;
        while (start < characters.size() && (isNumberSign(characters[start]) || isWhiteSpaceCharacter(characters[start])))
            ++start;
    }
    bool pendingSpace = false;
    for (size_t i = start; i < characters.size(); ++i) {
        if (isWhiteSpaceCharacter(characters[i])) {
            pendingSpace = !tagFragment.isEmpty();
            continue;
        }
        if (pendingSpace)
            tagFragment.append(u' ');
        pendingSpace = false;
        tagFragment.append(characters[i]);
    }
}

bool NoteSearchQuery::matchesTag(const QString &tag) const
{
    const std::optional<QString> normalized = NoteTagRules::normalize(tag);
    if (!normalized)
        return false;
    if (tagFragment.isEmpty())
        return true;
    return containsIgnoringCase(*normalized, tagFragment);
}

bool NoteSearchQuery::matches(const Note &note) const
{
    if (text.isEmpty())
        return true;
    const auto matchesAnyTag = [&](const std::vector<QString> &tags) {
        return std::any_of(tags.begin(), tags.end(), [&](const QString &tag) { return matchesTag(tag); });
    };
    if (matchesAnyTag(note.tags))
        return true;
    if (note.linkedTags && matchesAnyTag(*note.linkedTags))
        return true;
    if (isTagOnly)
        return false;
    return containsIgnoringCase(note.title, text) || containsIgnoringCase(note.body, text);
}

} // namespace vossel
