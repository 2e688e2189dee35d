#include "vossel/TextEditing/TextDifference.h"

#include "VosselCore/Note/NoteChecklist.h"

#include <algorithm>

namespace vossel {

namespace {
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool hasBox(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return NoteChecklist::isBox(c.unicode()); });
}
} // namespace

std::optional<TextDifference> textDifference(QStringView a, QStringView b)
{
    if (a == b)
        return std::nullopt;
    const qsizetype na = a.size(), nb = b.size();
    qsizetype p = 0;
    const qsizetype limit = std::min(na, nb);
    while (p < limit && a[p] == b[p])
        ++p;
    if (p > 0 && p < na && isLowSurrogate(a[p].unicode()))
        --p;
    qsizetype q = 0;
    const qsizetype suffixLimit = std::min(na - p, nb - p);
    while (q < suffixLimit && a[na - 1 - q] == b[nb - 1 - q])
        ++q;
    if (q < na - p && q > 0 && isLowSurrogate(a[na - q].unicode()))
        --q;
    // Decoding repairs any ill-formed unit the cut could leave.
    const QString replacement = QString::fromUtf8(b.mid(p, nb - q - p).toUtf8());
    return TextDifference{p, na - p - q, replacement};
}

std::optional<NoteTextRange> replayTarget(const TextDifference &x, const std::optional<TextDifference> &y)
{
    if (!y)
        return x.range();
    const qsizetype xEnd = x.location + x.length;
    const qsizetype yEnd = y->location + y->length;
    if (x.length == 0 && y->length == 0 && x.location == y->location)
        return std::nullopt;
    if (x.location < yEnd) {
        if (y->location < xEnd)
            return std::nullopt;
        return x.range();
    }
    return NoteTextRange{x.location + (y->replacement.size() - y->length), x.length};
}

QString mergedText(QStringView incoming, const QString &native, QStringView base)
{
    const std::optional<TextDifference> x = textDifference(base, incoming);
    if (!x)
        return native;
    const std::optional<NoteTextRange> target = replayTarget(*x, textDifference(base, native));
    if (!target || target->location < 0 || target->location + target->length > native.size())
        return native;
    QString out = native;
    out.replace(target->location, target->length, x->replacement);
    return out;
}

std::optional<NoteChecklistDocument> checklistDocumentAfterPlainEdit(
    QStringView text, const std::vector<NoteChecklistItem> &items, NoteTextRange range,
    QStringView replacement, const QString &resultText)
{
    const qsizetype l = range.location, k = range.length;
    if (l < 0 || k < 0 || l > text.size() || k > text.size() - l)
        return std::nullopt;
    if (hasBox(text.mid(l, k)) || hasBox(replacement))
        return std::nullopt;
    if (resultText.size() != text.size() - k + replacement.size()
        || QStringView(resultText).left(l) != text.left(l)
        || QStringView(resultText).mid(l, replacement.size()) != replacement
        || QStringView(resultText).mid(l + replacement.size()) != text.mid(l + k))
        return std::nullopt;
    NoteChecklistDocument document{resultText, items};
    if (k != replacement.size()) {
        const qsizetype delta = replacement.size() - k;
        for (NoteChecklistItem &item : document.items)
            if (item.offset >= l + k)
                item.offset += delta;
    }
    return document;
}

} // namespace vossel
