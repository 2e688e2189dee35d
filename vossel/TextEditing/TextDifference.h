#pragma once

#include "VosselCore/Note/NoteBodyContent.h"
#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vossel {

// The single replacement that turns one text into another (UTF-16 units).
struct TextDifference
{
    qsizetype location = 0;
    qsizetype length = 0;
    QString replacement;

    NoteTextRange range() const { return {location, length}; }
    friend bool operator==(const TextDifference &, const TextDifference &) = default;
};

// None when the texts are equal. The common prefix and suffix never split a surrogate pair.
std::optional<TextDifference> textDifference(QStringView from, QStringView to);

// Where a change made elsewhere (base → incoming) lands on the text the user produced
// meanwhile (base → user): before the user's edit it keeps its place, after it it moves
// by the user's length change, and where the two collide (overlap, or two insertions at
// one point) the user's edit wins and there is no target.
std::optional<NoteTextRange> replayTarget(const TextDifference &incoming,
                                          const std::optional<TextDifference> &user);

// The user's text with the change base → incoming replayed onto it where it does not
// collide; the user's text unchanged otherwise.
QString mergedText(QStringView incoming, const QString &native, QStringView base);

// The items after an edit that touches no box glyph: later items shift by the length
// change. None when the range is out of bounds, a box is replaced or inserted, or the
// edit does not produce `resultText`.
std::optional<NoteChecklistDocument> checklistDocumentAfterPlainEdit(
    QStringView text, const std::vector<NoteChecklistItem> &items, NoteTextRange range,
    QStringView replacement, const QString &resultText);

} // namespace vossel
