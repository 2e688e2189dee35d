#include "VosselCore/Note/NoteChecklist.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QChar>
#include <QHash>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vossel::NoteChecklist {

namespace {

bool splitsSurrogatePair(QStringView text, qsizetype i)
{
    return i > 0 && i < text.size() && QChar::isHighSurrogate(text[i - 1].unicode())
        && QChar::isLowSurrogate(text[i].unicode());
}

// The changed span: the bodies agree before `start`, and after start + oldLength in the
// old body and start + newLength in the new one (UTF-16 units).
struct Span
{
    qsizetype start = 0;
    qsizetype oldLength = 0;
    qsizetype newLength = 0;
    bool explicitHint = false;
};

std::optional<Span> explicitSpan(QStringView oldBody, QStringView newBody, std::optional<NoteTextRange> range,
                                 const std::optional<QString> &replacement)
{
    if (!range || !replacement)
        return std::nullopt;
    const qsizetype loc = range->location;
    const qsizetype len = range->length;
    if (loc < 0 || len < 0 || loc > oldBody.size() || len > oldBody.size() - loc)
        return std::nullopt;
    if (splitsSurrogatePair(oldBody, loc) || splitsSurrogatePair(oldBody, loc + len))
        return std::nullopt;
    const qsizetype tail = oldBody.size() - loc - len;
    if (loc + replacement->size() + tail != newBody.size())
        return std::nullopt;
    if (newBody.left(loc) != oldBody.left(loc) || newBody.mid(loc, replacement->size()) != QStringView(*replacement)
        || newBody.right(tail) != oldBody.right(tail))
        return std::nullopt;
    return Span{loc, len, replacement->size(), true};
}

Span derivedSpan(QStringView oldBody, QStringView newBody)
{
    const qsizetype oldSize = oldBody.size();
    const qsizetype newSize = newBody.size();
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(oldSize, newSize);
    while (prefix < shorter && oldBody[prefix] == newBody[prefix])
        ++prefix;
    while (splitsSurrogatePair(oldBody, prefix) || splitsSurrogatePair(newBody, prefix))
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter && oldBody[oldSize - 1 - suffix] == newBody[newSize - 1 - suffix])
        ++suffix;
    suffix = std::min(suffix, shorter - prefix);
    while (suffix > 0 && (splitsSurrogatePair(oldBody, oldSize - suffix) || splitsSurrogatePair(newBody, newSize - suffix)))
        --suffix;
    return Span{prefix, oldSize - prefix - suffix, newSize - prefix - suffix, false};
}

// The text of the box at `box`: up to the next stop unit, lone surrogates read as U+FFFD,
// trimmed, and in NFC so that canonically equal texts are the same text.
QString boxText(QStringView body, qsizetype box)
{
    qsizetype end = box + 1;
    while (end < body.size() && !isStopUnit(body[end].unicode()))
        ++end;
    QString raw = body.mid(box + 1, end - box - 1).toString();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t unit = raw[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < raw.size() && QChar::isLowSurrogate(raw[i + 1].unicode())) {
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            raw[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return text::nfc(text::trimmed(raw));
}

std::vector<qsizetype> boxesOf(QStringView body)
{
    std::vector<qsizetype> boxes;
    for (qsizetype i = 0; i < body.size(); ++i)
        if (isBox(body[i].unicode()))
            boxes.push_back(i);
    return boxes;
}

struct OldItem
{
    QUuid id;
    qsizetype offset;
};

std::vector<OldItem> usableItems(const std::vector<NoteChecklistItem> &items, QStringView oldBody)
{
    std::vector<NoteChecklistItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
    std::vector<OldItem> usable;
    std::unordered_set<QUuid> seenIDs;
    std::unordered_set<qsizetype> takenOffsets;
    for (const NoteChecklistItem &item : sorted) {
        if (item.offset < 0 || item.offset >= oldBody.size() || !isBox(oldBody[item.offset].unicode()))
            continue;
        if (!seenIDs.insert(item.id).second)
            continue;
        if (!takenOffsets.insert(qsizetype(item.offset)).second)
            continue;
        usable.push_back({item.id, qsizetype(item.offset)});
    }
    return usable;
}

NoteChecklistDocument withInsertion(const NoteChecklistDocument &document, qsizetype at, const QString &insertion)
{
    QString body = document.body;
    body.insert(at, insertion);
    return reconcile(document, body, NoteTextRange{at, 0}, insertion);
}

// The start and end (after its terminator) of the line holding `position`, as the
// platform's line range of an empty range there: lines end after LF, CR, CR LF, NEL, LS
// and PS.
std::pair<qsizetype, qsizetype> lineRange(QStringView body, qsizetype position)
{
    const auto endsLine = [](char16_t u) {
        return u == 0x000A || u == 0x000D || u == 0x0085 || u == 0x2028 || u == 0x2029;
    };
    qsizetype start = position;
    // Between CR and LF the position belongs to the line that CR LF ends.
    if (start > 0 && start < body.size() && body[start - 1] == u'\r' && body[start] == u'\n')
        --start;
    while (start > 0 && !endsLine(body[start - 1].unicode()))
        --start;
    qsizetype end = std::max(start, position);
    while (end < body.size() && !endsLine(body[end].unicode()))
        ++end;
    if (end < body.size()) {
        if (body[end] == u'\r' && end + 1 < body.size() && body[end + 1] == u'\n')
            end += 2;
        else
            end += 1;
    }
    return {start, end};
}

// The first unit of the line after its indentation: characters whose first scalar has the
// White_Space property and is not a line-break unit.
qsizetype afterIndentation(QStringView body, qsizetype lineStart, qsizetype lineEnd)
{
    const QStringView line = body.mid(lineStart, lineEnd - lineStart);
    qsizetype q = lineStart;
    for (QStringView grapheme : text::graphemes(line)) {
        const std::vector<char32_t> scalars = text::scalars(grapheme.left(2));
        const char32_t first = scalars.empty() ? 0 : scalars.front();
        if (!text::hasWhiteSpaceProperty(first) || (first <= 0xFFFF && isLineBreakUnit(char16_t(first))))
            break;
        q += grapheme.size();
    }
    return q;
}

qsizetype clampPosition(std::int64_t position, qsizetype size)
{
    return qsizetype(std::clamp<std::int64_t>(position, 0, size));
}

} // namespace

NoteChecklistDocument reconcile(const NoteChecklistDocument &old, const QString &newBody,
                                std::optional<NoteTextRange> editRange, const std::optional<QString> &replacement)
{
    const QStringView oldBody = old.body;
    const QStringView body = newBody;
    const Span span = explicitSpan(oldBody, body, editRange, replacement).value_or(derivedSpan(oldBody, body));
    const std::vector<OldItem> usable = usableItems(old.items, oldBody);
    const std::vector<qsizetype> boxes = boxesOf(body);
    const std::unordered_set<qsizetype> boxSet(boxes.begin(), boxes.end());

    std::unordered_map<qsizetype, QUuid> assigned; // new box position -> id
    const auto hasID = [&](qsizetype box) { return assigned.count(box) != 0; };

    // Items outside the span keep their boxes. An item right at an empty span (text
    // inserted just before its box) counts as after it and moves.
    std::vector<OldItem> affected;
    for (const OldItem &item : usable) {
        qsizetype moved;
        if (item.offset < span.start)
            moved = item.offset;
        else if (item.offset >= span.start + span.oldLength)
            moved = item.offset + span.newLength - span.oldLength;
        else {
            affected.push_back(item);
            continue;
        }
        if (boxSet.count(moved))
            assigned[moved] = item.id;
    }

    std::vector<qsizetype> openBoxes;
    for (qsizetype box : boxes)
        if (box >= span.start && box < span.start + span.newLength && !hasID(box))
            openBoxes.push_back(box);

    // Texts are worked out once per box.
    QHash<qsizetype, QString> oldTexts;
    QHash<qsizetype, QString> newTexts;
    const auto oldText = [&](qsizetype offset) -> const QString & {
        auto it = oldTexts.find(offset);
        if (it == oldTexts.end())
            it = oldTexts.insert(offset, boxText(oldBody, offset));
        return *it;
    };
    const auto newText = [&](qsizetype box) -> const QString & {
        auto it = newTexts.find(box);
        if (it == newTexts.end())
            it = newTexts.insert(box, boxText(body, box));
        return *it;
    };

    // A retyped box whose text is unique among the changed items and boxes keeps its id.
    QHash<QString, std::vector<size_t>> affectedByText;
    for (size_t i = 0; i < affected.size(); ++i)
        affectedByText[oldText(affected[i].offset)].push_back(i);
    QHash<QString, int> openBoxesByText;
    for (qsizetype box : openBoxes)
        ++openBoxesByText[newText(box)];
    std::vector<bool> matched(affected.size(), false);
    for (qsizetype box : openBoxes) {
        const QString &t = newText(box);
        const auto it = affectedByText.constFind(t);
        if (it != affectedByText.constEnd() && it->size() == 1 && openBoxesByText.value(t) == 1) {
            assigned[box] = affected[it->front()].id;
            matched[it->front()] = true;
        }
    }

    // The rest pair up by position.
    {
        size_t boxIndex = 0;
        for (size_t i = 0; i < affected.size(); ++i) {
            if (matched[i])
                continue;
            while (boxIndex < openBoxes.size() && hasID(openBoxes[boxIndex]))
                ++boxIndex;
            if (boxIndex == openBoxes.size())
                break;
            assigned[openBoxes[boxIndex++]] = affected[i].id;
        }
    }

    // A change worked out from the bodies may be a move of whole lines: when the texts of
    // all items and all boxes agree as multisets, unique texts find their items again.
    if (!span.explicitHint) {
        QHash<QString, int> itemCounts;
        QHash<QString, QUuid> itemByText;
        for (const OldItem &item : usable) {
            const QString &t = oldText(item.offset);
            ++itemCounts[t];
            itemByText.insert(t, item.id);
        }
        QHash<QString, int> boxCounts;
        for (qsizetype box : boxes)
            ++boxCounts[newText(box)];
        if (itemCounts == boxCounts) {
            std::vector<std::pair<qsizetype, QUuid>> noted;
            for (qsizetype box : boxes) {
                const QString &t = newText(box);
                if (itemCounts.value(t) == 1 && boxCounts.value(t) == 1)
                    noted.emplace_back(box, itemByText.value(t));
            }
            std::unordered_set<qsizetype> notedBoxes;
            std::unordered_set<QUuid> notedIDs;
            for (const auto &[box, id] : noted) {
                notedBoxes.insert(box);
                notedIDs.insert(id);
            }
            for (auto it = assigned.begin(); it != assigned.end();) {
                if (notedBoxes.count(it->first) || notedIDs.count(it->second))
                    it = assigned.erase(it);
                else
                    ++it;
            }
            for (const auto &[box, id] : noted)
                assigned[box] = id;

            std::unordered_set<QUuid> assignedIDs;
            for (const auto &[box, id] : assigned)
                assignedIDs.insert(id);
            size_t boxIndex = 0;
            for (const OldItem &item : usable) {
                if (assignedIDs.count(item.id))
                    continue;
                while (boxIndex < boxes.size() && hasID(boxes[boxIndex]))
                    ++boxIndex;
                if (boxIndex == boxes.size())
                    break;
                assigned[boxes[boxIndex++]] = item.id;
            }
        }
    }

    NoteChecklistDocument result;
    result.body = newBody;
    result.items.reserve(boxes.size());
    for (qsizetype box : boxes) {
        const auto it = assigned.find(box);
        result.items.push_back({it != assigned.end() ? it->second : newUUID(), std::int64_t(box),
                                body[box].unicode() == tickedBox});
    }
    return result;
}

NoteChecklistDocument addingCheckbox(const NoteChecklistDocument &document, std::int64_t utf16Position)
{
    const QStringView body = document.body;
    const qsizetype position = clampPosition(utf16Position, body.size());
    const auto [lineStart, lineEnd] = lineRange(body, position);
    const qsizetype q = afterIndentation(body, lineStart, lineEnd);
    if (q < lineEnd && isBox(body[q].unicode()))
        return reconcile(document, document.body);
    return withInsertion(document, lineStart, QStringLiteral("\u2610 "));
}

NoteChecklistDocument togglingCheckbox(const NoteChecklistDocument &document, std::int64_t utf16Position)
{
    const QStringView body = document.body;
    const qsizetype position = clampPosition(utf16Position, body.size());
    const auto [lineStart, lineEnd] = lineRange(body, position);
    const qsizetype q = afterIndentation(body, lineStart, lineEnd);
    if (q < body.size() && isBox(body[q].unicode())) {
        const qsizetype length = (q + 1 < body.size() && body[q + 1] == u' ') ? 2 : 1;
        QString newBody = document.body;
        newBody.remove(q, length);
        return reconcile(document, newBody, NoteTextRange{q, length}, QString());
    }
    return withInsertion(document, q, QStringLiteral("\u2610 "));
}

NoteChecklistDocument toggling(const QUuid &itemID, const NoteChecklistDocument &document)
{
    const auto item = std::find_if(document.items.begin(), document.items.end(),
                                   [&](const NoteChecklistItem &i) { return i.id == itemID; });
    if (item == document.items.end())
        return document;
    const qsizetype offset = qsizetype(item->offset);
    if (item->offset < 0 || offset >= document.body.size() || !isBox(document.body[offset].unicode()))
        return document;
    const QString glyph(QChar(document.body[offset].unicode() == openBox ? tickedBox : openBox));
    QString newBody = document.body;
    newBody.replace(offset, 1, glyph);
    return reconcile(document, newBody, NoteTextRange{offset, 1}, glyph);
}

} // namespace vossel::NoteChecklist
