#pragma once

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Note/NoteBodyContent.h"

#include <QStringView>
#include <optional>
#include <vector>

namespace vossel {

// Links in memo bodies: bare web addresses and titled links "[title](address)" whose
// opener and "](address)" tail are hidden, so only the title shows. The rules read the
// text itself, which is what the hidden-syntax marks of the view are derived from.
namespace NoteBodyLinks {

struct BareLink
{
    NoteTextRange range;
    URL url;
};

// Bare addresses inside the range ("https?://" up to white space, quotes or closing brackets).
std::vector<BareLink> bareLinks(QStringView text, NoteTextRange range);
// The hidden syntax of the titled links on the lines of the range, adjacent runs joined.
std::vector<NoteTextRange> hiddenRuns(QStringView text, NoteTextRange range);
// The index moved out of hidden syntax (to the run's end going forward, its start otherwise).
qsizetype caretOutsideHiddenLinkSyntax(QStringView text, qsizetype index, bool forward);
// The selection the view should take instead of `proposed`, the old caret being `oldLocation`.
NoteTextRange adjustedSelection(QStringView text, qsizetype oldLocation, NoteTextRange proposed);
// For a deletion that would remove only hidden syntax, the visible character to delete
// instead (length 0: delete nothing); none when the deletion proceeds as asked.
std::optional<NoteTextRange> hiddenLinkDeletionRange(QStringView text, NoteTextRange deletion, qsizetype caret);

} // namespace NoteBodyLinks
} // namespace vossel
