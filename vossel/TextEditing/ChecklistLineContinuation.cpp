#include "vossel/TextEditing/ChecklistLineContinuation.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/TextEditing/TextDifference.h"
#include "vossel/TextEditing/TextLines.h"

#include <QUuid>
#include <algorithm>
#include <map>
#include <unicode/uchar.h>

namespace vossel {

namespace {
bool isBlankUnit(char16_t unit)
{
    return unit == u'\t' || u_charType(UChar32(unit)) == U_SPACE_SEPARATOR;
}
bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
} // namespace

std::optional<ChecklistLineContinuation> ChecklistLineContinuation::forReturn(
    const QString &text, const std::vector<NoteChecklistItem> &items, NoteTextRange selection)
{
    const qsizetype n = text.size(), l = selection.location, k = selection.length;
    if (l < 0 || k < 0 || l > n || n - l < k)
        return std::nullopt;
    const NoteTextRange line = TextLines::lineRange(text, l);
    const qsizetype s = line.location;
    if (s >= n || !NoteChecklist::isBox(text[s].unicode()))
        return std::nullopt;
    if (std::none_of(items.begin(), items.end(), [&](const NoteChecklistItem &i) { return i.offset == s; }))
        return std::nullopt;
    qsizetype e = TextLines::end(line);
    while (e > s && NoteChecklist::isLineBreakUnit(text[e - 1].unicode()) && !isSurrogate(text[e - 1].unicode()))
        --e;
    if (!(s < l && e >= l + k))
        return std::nullopt;
    if (std::any_of(items.begin(), items.end(),
                    [&](const NoteChecklistItem &i) { return i.offset >= l && i.offset < l + k; }))
        return std::nullopt;

    bool empty = true;
    for (qsizetype i = s + 1; i < e; ++i) {
        const char16_t unit = text[i].unicode();
        if (isSurrogate(unit) || !isBlankUnit(unit)) {
            empty = false;
            break;
        }
    }

    ChecklistLineContinuation result;
    if (empty) {
        result.range = {s, e - s};
        result.exitsChecklist = true;
        result.document.body = QString(text).remove(s, e - s);
        for (const NoteChecklistItem &item : items) {
            if (item.offset == s)
                continue;
            NoteChecklistItem moved = item;
            if (moved.offset >= e)
                moved.offset -= e - s;
            result.document.items.push_back(moved);
        }
        return result;
    }
    result.replacement = QStringLiteral("\n\u2610 ");
    result.range = {l, k};
    result.document.body = QString(text).replace(l, k, result.replacement);
    const qsizetype delta = 3 - k;
    for (const NoteChecklistItem &item : items) {
        NoteChecklistItem moved = item;
        if (moved.offset >= l + k)
            moved.offset += delta;
        result.document.items.push_back(moved);
    }
    const NoteChecklistItem fresh{QUuid::createUuid(), l + 1, false};
    auto at = std::find_if(result.document.items.begin(), result.document.items.end(),
                           [&](const NoteChecklistItem &i) { return i.offset > l + 1; });
    result.document.items.insert(at, fresh);
    return result;
}

NoteChecklistDocument ChecklistPendingExternalEdit::merged(NoteChecklistDocument c) const
{
    if (const std::optional<TextDifference> x = textDifference(baseline.body, document.body)) {
        const std::optional<NoteTextRange> target = replayTarget(*x, textDifference(baseline.body, c.body));
        if (target && c.body.size() >= target->location + target->length) {
            const QString body = QString(c.body).replace(target->location, target->length, x->replacement);
            c = NoteChecklist::reconcile(c, body, *target, x->replacement);
        }
    }
    std::map<QUuid, bool> before;
    for (const NoteChecklistItem &item : baseline.items)
        before.emplace(item.id, item.isCompleted);
    for (const NoteChecklistItem &z : document.items) {
        const auto found = before.find(z.id);
        if (found == before.end() || found->second == z.isCompleted)
            continue;
        const auto mine = std::find_if(c.items.begin(), c.items.end(),
                                       [&](const NoteChecklistItem &i) { return i.id == z.id; });
        if (mine == c.items.end() || mine->isCompleted == z.isCompleted)
            continue;
        c = NoteChecklist::toggling(z.id, c);
    }
    return c;
}

} // namespace vossel
