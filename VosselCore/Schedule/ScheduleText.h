#pragma once

#include <QString>
#include <QStringView>

// Text helpers shared by the schedule expressions and the parser.
namespace vossel::ScheduleText {

// The first `count` characters (grapheme clusters), reading no further into the text
// than needed.
QString prefixCharacters(QStringView text, qsizetype count);
// Split at white space (the White_Space property), drop empty parts, join with one space.
QString collapsedWhiteSpace(QStringView text);
// NFC, then white space collapsed: the form texts are compared in.
QString normalized(QStringView text);
// Trims white space, line ends and the given extra characters from both ends.
QString trimmed(QStringView text, QStringView extraCharacters = {});
// Decimal value of ASCII digits; -1 when the text is empty, holds anything else or is too long.
std::int64_t decimalValue(QStringView digits);

} // namespace vossel::ScheduleText
