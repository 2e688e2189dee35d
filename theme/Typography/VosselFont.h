#pragma once

#include <QFont>

namespace vossel {

// The system font of the application (Noto Sans CJK KR) and its monospaced sibling. Sizes
// are in points, which are device-independent pixels here, so they become pixel sizes.
namespace VosselFont {

inline const QString systemFamily = QStringLiteral("Noto Sans CJK KR");
inline const QString monospacedFamily = QStringLiteral("Noto Sans Mono CJK KR");

QFont system(double size, QFont::Weight weight = QFont::Normal);
QFont monospaced(double size, QFont::Weight weight = QFont::Normal);

} // namespace VosselFont
} // namespace vossel
