#include "theme/Skin/VosselTheme.h"

namespace vossel::VosselTheme {

QColor tabSurface()
{
    return isDark() ? sidebar() : srgb(1, 1, 1);
}

QColor secureCardAccent()
{
    return isDark() ? srgb(0.48, 0.69, 0.91) : srgb(0.20, 0.40, 0.68);
}

const QColor &memoEditingAccent()
{
    static const QColor color = srgb(0.76, 0.25, 0.20);
    return color;
}

QPalette appearance()
{
    return skin().palette();
}

} // namespace vossel::VosselTheme
