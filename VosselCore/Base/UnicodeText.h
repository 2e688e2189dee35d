#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <unicode/unistr.h>
#include <vector>

namespace vossel::text {

// A read-only ICU view of UTF-16 text, valid while the viewed text lives.
icu::UnicodeString alias(QStringView text);
QString fromICU(const icu::UnicodeString &text);

// --- characters (extended grapheme clusters) ---
// UTF-16 offsets of every grapheme boundary, from 0 through text.size().
std::vector<qsizetype> graphemeBoundaries(QStringView text);
qsizetype graphemeCount(QStringView text);
std::vector<QStringView> graphemes(QStringView text);
// The first `count` characters (all of them when there are fewer).
QString prefixGraphemes(QStringView text, qsizetype count);
bool isGraphemeBoundary(QStringView text, qsizetype utf16Offset);

// --- measures ---
// Whether every surrogate is half of a pair: only such text survives UTF-8 (JSON, SQLite).
bool isWellFormedUTF16(QStringView text);
qsizetype utf8Length(QStringView text);
qsizetype codePointCount(QStringView text);

// --- scalars and classes ---
// Iterates the Unicode scalars; a lone surrogate is reported as U+FFFD.
std::vector<char32_t> scalars(QStringView text);
// Line break scalar: U+000A…U+000D, U+0085, U+2028, U+2029.
bool isLineBreakScalar(char32_t c);
// A character is a line break when its first scalar is one (so CR LF is one break).
bool isLineBreakCharacter(QStringView grapheme);
// White space as trimmed from texts: general category Zs, U+0009…U+000D, U+0085, U+2028, U+2029.
bool isWhiteSpaceScalar(char32_t c);
// The Unicode White_Space property, where a rule names it.
bool hasWhiteSpaceProperty(char32_t c);
// Control: general categories Cc and Cf.
bool isControlScalar(char32_t c);
// ICU general category (UCharCategory value) of a scalar.
int generalCategory(char32_t c);

// Removes leading and trailing white-space scalars (isWhiteSpaceScalar).
QString trimmed(QStringView text);
// Removes leading and trailing scalars with the White_Space property.
QString trimmedWhiteSpaceProperty(QStringView text);

// --- normalisation, case and order ---
QString nfc(QStringView text);
QString nfd(QStringView text);
bool isNFC(QStringView text);
// Canonical equivalence: equal when the NFD forms are equal.
bool canonicallyEqual(QStringView a, QStringView b);
// Canonical, grapheme-aligned prefix/suffix tests.
bool hasPrefix(QStringView text, QStringView prefix);
bool hasSuffix(QStringView text, QStringView suffix);
// Default full case folding, as the fixed "en_US_POSIX" locale folds.
QString foldCase(QStringView text);
// Locale-independent (root) case mapping.
QString lowercased(QStringView text);
QString uppercased(QStringView text);
// <0, 0, >0 in code-point order (QString's operator< is UTF-16 order).
int compareCodePointOrder(QStringView a, QStringView b);
// The localized standard comparison: the current locale's collation, numeric, ignoring case
// and width (0 for "Tag" and "tag").
int localizedStandardCompare(QStringView a, QStringView b);
// Case-insensitive, diacritic-sensitive localized comparison.
int localizedCaseInsensitiveCompare(QStringView a, QStringView b);

} // namespace vossel::text
