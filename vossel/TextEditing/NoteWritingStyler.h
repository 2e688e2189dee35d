#pragma once

#include "VosselCore/Note/NoteBodyContent.h"

#include <QStringView>
#include <cstdint>
#include <vector>

namespace vossel {

// Reads the light markup of one memo paragraph: "# ", "## ", "### " headings and "> "
// quotes at the line's start (after a checkbox prefix), "**bold**", "_italic_" and
// "`code`" spans. The markers stay in the text; the result says which ranges to style and
// which markers to hide. Ranges are UTF-16 units relative to the paragraph.
class NoteWritingStyler
{
public:
    static constexpr qsizetype maximumParagraphLength = 8192;

    enum class LineKind { plain, heading, quote };
    enum class SpanKind { bold, italic, code };

    struct Span
    {
        SpanKind kind;
        NoteTextRange content;
        NoteTextRange withMarkers; // the code background covers the markers too
        friend bool operator==(const Span &, const Span &) = default;
    };

    struct Paragraph
    {
        bool scanned = false; // held a marker character and some text
        LineKind line = LineKind::plain;
        int headingLevel = 0;
        NoteTextRange lineSpan;
        std::vector<Span> spans;
        std::vector<NoteTextRange> hidden;

        bool isStyled() const { return line != LineKind::plain || !spans.empty(); }
    };

    static bool isMarker(char16_t unit)
    {
        return unit == u'#' || unit == u'*' || unit == u'_' || unit == u'`' || unit == u'>';
    }
    // The box glyph and the spaces after it.
    static qsizetype checkboxPrefixLength(QStringView paragraph);
    // Heading font size for a level: +6, +4, +2 points.
    static double headingFontSize(double fontSize, int level) { return fontSize + 2.0 * (4 - level); }

    Paragraph styleParagraph(QStringView paragraph);

    bool hasStyledText = false;
    std::int64_t scannedUTF16Count = 0;
    std::int64_t updatedParagraphCount = 0;
};

} // namespace vossel
