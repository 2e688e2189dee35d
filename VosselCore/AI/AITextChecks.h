#pragma once

#include <QString>
#include <QStringView>

namespace vossel {

// The small text rules that every AI record store applies the same way: content signatures,
// keys and fingerprints are 64 lowercase hexadecimal characters, and short AI-written texts
// carry no control characters. The tables repeat the hexadecimal rule in their CHECKs.

// True as soon as one UTF-8 byte is neither 0-9 nor a-f (an upper-case digit counts as
// outside); false for the empty text.
bool containsNonLowercaseHex(QStringView text);
// No scalar of general category Cc or Cf; true for the empty text.
bool hasNoControlCharacters(QStringView text);
// As hasNoControlCharacters, but tab (U+0009) and line feed (U+000A) are allowed; a
// carriage return is not.
bool hasNoControlCharactersExceptTabAndNewline(QStringView text);
// Exactly 64 UTF-8 bytes, each 0-9 or a-f: the form of a content signature or result key.
bool isLowercaseHexSignature(QStringView text);

// Stored AI records keep their dates between the start of year 0 and the start of year 10001.
bool isBoundedRecordDate(double secondsSince1970);

} // namespace vossel
