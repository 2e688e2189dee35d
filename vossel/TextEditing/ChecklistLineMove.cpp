#include "vossel/TextEditing/ChecklistLineMove.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/TextEditing/TextLines.h"

#include <algorithm>

namespace vossel::ChecklistLineMoves {

namespace {
const NoteChecklistItem *itemWithID(const NoteChecklistDocument &d, const QUuid &id)
{
    auto found = std::find_if(d.items.begin(), d.items.end(), [&](const NoteChecklistItem &i) { return i.id == id; });
    return found == d.items.end() ? nullptr : &*found;
}
bool holdsItem(const NoteChecklistDocument &d, NoteTextRange line)
{
    return std::any_of(d.items.begin(), d.items.end(), [&](const NoteChecklistItem &i) {
        return i.offset >= line.location && i.offset < TextLines::end(line);
    });
}
} // namespace

bool isBlankLine(QStringView text, NoteTextRange line)
{
    for (const char32_t c : text::scalars(text.mid(line.location, line.length)))
        if (!text::isWhiteSpaceScalar(c) && !text::isLineBreakScalar(c))
            return false;
    return true;
}

std::optional<Block> checklistLines(const NoteChecklistDocument &d, const QUuid &itemID)
{
    const NoteChecklistItem *item = itemWithID(d, itemID);
    const QString &text = d.body;
    if (!item || item->offset < 0 || item->offset >= text.size())
        return std::nullopt;
    const NoteTextRange home = TextLines::lineRange(text, item->offset);
    std::vector<NoteTextRange> above;
    for (qsizetype at = home.location; at > 0;) {
        const NoteTextRange line = TextLines::lineRange(text, at - 1);
        if (!holdsItem(d, line) && !isBlankLine(text, line))
            break;
        above.push_back(line);
        at = line.location;
    }
    Block block;
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        if (holdsItem(d, *it))
            block.lines.push_back(*it);
    block.index = qsizetype(block.lines.size());
    block.lines.push_back(home);
    for (qsizetype at = TextLines::end(home); at < text.size();) {
        const NoteTextRange line = TextLines::lineRange(text, at);
        if (line.length == 0 || (!holdsItem(d, line) && !isBlankLine(text, line)))
            break;
        if (holdsItem(d, line))
            block.lines.push_back(line);
        at = TextLines::end(line);
    }
    return block;
}

std::optional<qsizetype> moveTarget(ChecklistLineMove move, qsizetype index, qsizetype count)
{
    qsizetype target = 0;
    switch (move) {
    case ChecklistLineMove::up: target = index - 1; break;
    case ChecklistLineMove::down: target = index + 1; break;
    case ChecklistLineMove::top: target = 0; break;
    case ChecklistLineMove::bottom: target = count - 1; break;
    }
    if (target == index || target < 0 || target >= count)
        return std::nullopt;
    return target;
}

std::optional<NoteChecklistDocument> moving(const NoteChecklistDocument &d, const QUuid &itemID, ChecklistLineMove move)
{
    const std::optional<Block> block = checklistLines(d, itemID);
    if (!block)
        return std::nullopt;
    const std::optional<qsizetype> target = moveTarget(move, block->index, qsizetype(block->lines.size()));
    if (!target)
        return std::nullopt;
    const QString &text = d.body;
    const qsizetype lo = std::min(block->index, *target), hi = std::max(block->index, *target);
    const NoteTextRange u{block->lines[size_t(lo)].location,
                          TextLines::end(block->lines[size_t(hi)]) - block->lines[size_t(lo)].location};
    std::vector<QString> contents;
    for (qsizetype i = lo; i <= hi; ++i) {
        const NoteTextRange c = TextLines::contentsRange(text, block->lines[size_t(i)]);
        contents.push_back(text.mid(c.location, c.length));
    }
    QString moved = contents[size_t(block->index - lo)];
    contents.erase(contents.begin() + (block->index - lo));
    contents.insert(contents.begin() + (*target - lo), moved);

    QString replacement;
    size_t k = 0;
    for (qsizetype at = u.location; at < TextLines::end(u);) {
        const NoteTextRange line = TextLines::lineRange(text, at);
        const bool isItemLine = k < contents.size()
            && std::any_of(block->lines.begin() + lo, block->lines.begin() + hi + 1,
                           [&](const NoteTextRange &r) { return r == line; });
        if (isItemLine) {
            const NoteTextRange c = TextLines::contentsRange(text, line);
            replacement += contents[k++];
            replacement += text.mid(TextLines::end(c), TextLines::end(line) - TextLines::end(c));
        } else {
            replacement += text.mid(line.location, line.length);
        }
        if (line.length == 0)
            break;
        at = TextLines::end(line);
    }
    const QString body = QString(text).replace(u.location, u.length, replacement);
    return NoteChecklist::reconcile(d, body, u, replacement);
}

qsizetype mapPosition(qsizetype x, qsizetype a, qsizetype r, qsizetype n)
{
    if (x < a)
        return x;
    if (x < a + r)
        return a + std::min(n, x - a);
    return x + (n - r);
}

} // namespace vossel::ChecklistLineMoves
