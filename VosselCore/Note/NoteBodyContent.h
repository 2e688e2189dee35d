#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace vossel {

// A range of UTF-16 code units in a text.
struct NoteTextRange
{
    qsizetype location = 0;
    qsizetype length = 0;
    friend bool operator==(const NoteTextRange &, const NoteTextRange &) = default;
};

// Tests over a memo body.
namespace NoteBodyContent {

// Whether the body holds anything a reader would call text: a scalar that is not white
// space, a line break, a control or format character, a checklist box or an attachment
// placeholder (U+FFFC).
bool hasText(QStringView body);

// The run of blank lines at the end of the body: from the line break that ends the last
// line with text to the end of the body. Absent when there is none.
std::optional<NoteTextRange> trailingBlankLinesRange(QStringView in);

} // namespace NoteBodyContent
} // namespace vossel
