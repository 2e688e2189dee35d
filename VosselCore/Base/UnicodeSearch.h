#pragma once

#include <QString>
#include <QStringView>

namespace vossel::text {

// The standard containment test: case, accents and width ignored, matches aligned on whole
// characters, so "가" is not found inside "각".
bool localizedStandardContains(QStringView text, QStringView part);
// The text with case, accents (outside Hangul) and width folded, for substring searches.
QString searchFolded(QStringView text);
// Full-width and half-width forms mapped to their ordinary forms.
QString widthFolded(QStringView text);

} // namespace vossel::text
