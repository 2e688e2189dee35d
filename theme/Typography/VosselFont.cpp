#include "theme/Typography/VosselFont.h"

#include <cmath>

namespace vossel::VosselFont {

namespace {

QFont make(const QString &family, double size, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(weight);
    return font;
}

} // namespace

QFont system(double size, QFont::Weight weight)
{
    return make(systemFamily, size, weight);
}

QFont monospaced(double size, QFont::Weight weight)
{
    QFont font = make(monospacedFamily, size, weight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace vossel::VosselFont
