#pragma once

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Note/NoteBodyContent.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vossel {

// Titled links written inline in memo text: "[title](https://address)". Ranges are
// UTF-16 units of the text.
namespace NoteLinkMarkup {

// Longest title the builder writes, in characters (grapheme clusters); longer ones are
// cut and end in "…".
inline constexpr qsizetype maximumTitleCharacters = 200;

// One titled link found in a text.
struct Match
{
    NoteTextRange range;      // the whole markup
    NoteTextRange titleRange; // the title between the brackets
    URL url;                  // the address, parsed

    // The opening "[".
    NoteTextRange opener() const { return {range.location, 1}; }
    // From the end of the title to the end of the markup: "](address)".
    NoteTextRange tail() const
    {
        const qsizetype start = titleRange.location + titleRange.length;
        return {start, range.location + range.length - start};
    }

    friend bool operator==(const Match &, const Match &) = default;
};

// The markup for a title and an address; the bare address when the cleaned title is
// empty. The title loses brackets and line breaks; the address escapes "(", ")" and " ".
QString markup(const QString &title, const URL &url);
// The titled links within the range (the whole text without one), in text order. A range
// that is empty or reaches past the end gives none; an address that does not parse is no
// link.
std::vector<Match> matches(QStringView text, std::optional<NoteTextRange> range = std::nullopt);
// The text with every titled link replaced by its title.
QString plainText(const QString &text);
// A cheap test before the others: whether the text holds "](http" at all.
bool mightContain(QStringView text);

} // namespace NoteLinkMarkup
} // namespace vossel
