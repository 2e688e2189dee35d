#include "VosselCore/Note/NoteKind.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/NoteRecordReading.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace vossel {

namespace {

// Characters whose first scalar is Alphabetic.
qsizetype letterCount(QStringView value)
{
    qsizetype count = 0;
    for (const QStringView character : text::graphemes(value)) {
        const auto scalars = text::scalars(character);
        if (!scalars.empty() && u_hasBinaryProperty(UChar32(scalars.front()), UCHAR_ALPHABETIC))
            ++count;
    }
    return count;
}

bool isLineTrimScalar(QChar c)
{
    return c == u'\t' || text::generalCategory(c.unicode()) == U_SPACE_SEPARATOR;
}

// The non-empty lines of a body, each trimmed of spaces and tabs.
std::vector<QString> bodyLines(QStringView body)
{
    std::vector<QString> lines;
    QString current;
    const auto flush = [&] {
        qsizetype begin = 0, end = current.size();
        while (begin < end && isLineTrimScalar(current[begin]))
            ++begin;
        while (end > begin && isLineTrimScalar(current[end - 1]))
            --end;
        if (end > begin)
            lines.push_back(current.mid(begin, end - begin));
        current.clear();
    };
    for (const QStringView character : text::graphemes(body)) {
        if (text::isLineBreakCharacter(character))
            flush();
        else
            current += character;
    }
    flush();
    return lines;
}

bool isTaskLine(const QString &line)
{
    return text::hasPrefix(line, u"\u2610") || text::hasPrefix(line, u"\u2611") || text::hasPrefix(line, u"- [");
}

bool isLinkLine(const QString &line)
{
    const QString lower = text::lowercased(line);
    return lower.contains(QLatin1String("http://")) || lower.contains(QLatin1String("https://"))
        || text::hasPrefix(lower, u"www.");
}

bool containsText(const QString &haystack, const QString &needle)
{
    return text::nfc(haystack).contains(text::nfc(needle));
}

const IcuRegex &citationPattern()
{
    static const IcuRegex regex =
        IcuRegex::constant(QString::fromUtf16(uR"re((p\.?\s*\d{1,4}|\d{1,4}\s*(쪽|페이지)))re"), IcuRegex::caseInsensitive);
    return regex;
}

} // namespace

namespace NoteKinds {

bool offersGoal(NoteKind kind)
{
    switch (kind) {
    case NoteKind::photo:
    case NoteKind::reference:
    case NoteKind::schedule:
        return false;
    default:
        return true;
    }
}

bool isDiary(const Note &note)
{
    const QString diary = QString::fromUtf16(u"일기");
    const QString diaryKey = NoteTagRules::key(diary);
    for (const QString &tag : note.tags)
        if (NoteTagRules::key(tag) == diaryKey)
            return true;
    return text::hasSuffix(text::trimmed(note.title), diary);
}

std::optional<QString> quotedBook(const Note &note, const std::vector<QString> &bookTitles)
{
    const QString text = note.title + QLatin1Char('\n') + note.body;
    static const char16_t marks[] = {u'"', u'\u201C', u'\u201D', u'\u300C', u'\u300D', u'\u300E', u'\u300F', u'\''};
    const bool quotes = std::any_of(std::begin(marks), std::end(marks), [&](char16_t m) { return text.contains(QChar(m)); });
    if (!quotes && !citationPattern().contains(text))
        return std::nullopt;

    struct Candidate
    {
        QString title;
        qsizetype characters;
    };
    std::vector<Candidate> candidates;
    for (const QString &given : bookTitles) {
        QString title = text::trimmed(given);
        const qsizetype characters = text::graphemeCount(title);
        if (characters > 1)
            candidates.push_back({std::move(title), characters});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.characters > b.characters; });
    for (const Candidate &c : candidates)
        if (containsText(text, c.title))
            return c.title;
    return std::nullopt;
}

NoteKind of(const Note &note, const Signals &noteSignals)
{
    if (noteSignals.isBook)
        return NoteKind::book;
    if (isDiary(note))
        return NoteKind::diary;
    if (note.images && !note.images->empty() && letterCount(note.body) == 0)
        return NoteKind::photo;
    if (note.checklist && !note.checklist->empty())
        return NoteKind::tasks;
    const std::vector<QString> lines = bodyLines(note.body);
    if (std::any_of(lines.begin(), lines.end(), isTaskLine))
        return NoteKind::tasks;
    const auto links = std::count_if(lines.begin(), lines.end(), isLinkLine);
    if (links > 0 && 2 * size_t(links) >= lines.size())
        return NoteKind::reference;
    if (NoteRecordReading::read(note.title, note.body))
        return NoteKind::record;
    if (quotedBook(note, noteSignals.bookTitles))
        return NoteKind::quote;
    if (noteSignals.hasSchedule && letterCount(note.title) + letterCount(note.body) <= scheduleMaximumWrittenCharacters)
        return NoteKind::schedule;
    if (noteSignals.aiKind && std::find(modelHints.begin(), modelHints.end(), *noteSignals.aiKind) != modelHints.end())
        return *noteSignals.aiKind;
    return NoteKind::memo;
}

} // namespace NoteKinds

namespace json {

Json noteKind(NoteKind kind)
{
    return Json(rawValue(kind));
}

NoteKind noteKindValue(const QJsonValue &value, const QString &context)
{
    if (const auto kind = parseRawValue<NoteKind>(stringValue(value, context)))
        return *kind;
    throw JsonError(JsonError::Case::dataCorrupted, context);
}

} // namespace json
} // namespace vossel
