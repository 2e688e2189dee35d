#include "VosselCore/Note/NoteChecklist.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QChar>
#include <algorithm>
#include <unordered_set>

namespace vossel::NoteChecklist {

namespace {

bool isTrimmableUnit(char16_t unit)
{
    // A surrogate stops the trim: the character it belongs to stays part of the text.
    return !QChar::isSurrogate(unit) && text::isWhiteSpaceScalar(unit);
}

} // namespace

bool isValid(const std::vector<NoteChecklistItem> &items, QStringView body)
{
    std::unordered_set<QUuid> ids;
    std::unordered_set<std::int64_t> offsets;
    for (const NoteChecklistItem &item : items) {
        if (item.offset < 0 || item.offset >= body.size())
            return false;
        const char16_t unit = body[item.offset].unicode();
        if (!isBox(unit) || item.isCompleted != (unit == tickedBox))
            return false;
        if (!ids.insert(item.id).second || !offsets.insert(item.offset).second)
            return false;
    }
    return true;
}

NoteTextRange textRange(const NoteChecklistItem &item, QStringView text)
{
    if (item.offset < 0 || item.offset >= text.size() || !isBox(text[item.offset].unicode()))
        return {notFound, 0};
    qsizetype start = item.offset + 1;
    qsizetype end = start;
    while (end < text.size() && !isStopUnit(text[end].unicode()))
        ++end;
    while (start < end && isTrimmableUnit(text[start].unicode()))
        ++start;
    while (start < end && isTrimmableUnit(text[end - 1].unicode()))
        --end;
    return {start, end - start};
}

QString itemText(const NoteChecklistItem &item, QStringView text)
{
    const NoteTextRange range = textRange(item, text);
    if (range.location == notFound)
        return QString();
    return text.mid(range.location, range.length).toString();
}

bool itemTextMatches(const NoteChecklistItem &item, QStringView text, QStringView expected)
{
    const NoteTextRange range = textRange(item, text);
    if (range.location == notFound)
        return expected.isEmpty();
    return range.length == expected.size() && text.mid(range.location, range.length) == expected;
}

QString unfinishedText(const NoteChecklistDocument &document)
{
    std::vector<NoteChecklistItem> open;
    std::copy_if(document.items.begin(), document.items.end(), std::back_inserter(open),
                 [](const NoteChecklistItem &item) { return !item.isCompleted; });
    std::stable_sort(open.begin(), open.end(),
                     [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
    QStringList lines;
    for (const NoteChecklistItem &item : open) {
        const QString line = text::trimmed(itemText(item, document.body));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace vossel::NoteChecklist
