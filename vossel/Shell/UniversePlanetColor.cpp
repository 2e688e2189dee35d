#include "vossel/Shell/UniversePlanetColor.h"

#include "theme/Skin/VosselTheme.h"

#include <QPainter>
#include <cmath>

namespace vossel {

QColor UniversePlanetColor::baseColor(NoteColor color, bool dark)
{
    struct Pair
    {
        QRgb light, dark;
    };
    Pair pair{};
    switch (color) {
    case NoteColor::paper:
        pair = {0xDADDD3, 0xE7EAE2};
        break;
    case NoteColor::butter:
        pair = {0xD9A31C, 0xF5C542};
        break;
    case NoteColor::sage:
        pair = {0x559C2C, 0x76D64B};
        break;
    case NoteColor::sky:
        pair = {0x2487CE, 0x4AA9F6};
        break;
    case NoteColor::rose:
        pair = {0xD44870, 0xF46388};
        break;
    case NoteColor::lavender:
        pair = {0x8D55CA, 0xAC7AF4};
        break;
    case NoteColor::peach:
        pair = {0xE2762B, 0xF98A43};
        break;
    case NoteColor::mint:
        pair = {0x159F83, 0x31D6B1};
        break;
    }
    return QColor::fromRgb(dark ? pair.dark : pair.light);
}

UniversePlanetColor UniversePlanetColor::make(NoteColor color, bool dark, const QColor &ink)
{
    const QColor base = baseColor(color, dark);
    const double f = dark ? 0.22 : 0.65;
    const auto mix = [f](double a, double b) { return a * (1 - f) + b * f; };
    const QColor edge = ink.isValid() ? QColor::fromRgbF(float(mix(base.redF(), ink.redF())),
                                                         float(mix(base.greenF(), ink.greenF())),
                                                         float(mix(base.blueF(), ink.blueF())))
                                      : ink;
    UniversePlanetColor planet;
    planet.fill = base;
    planet.border = edge;
    planet.selectionFill = base;
    planet.selectionFill.setAlphaF(0.2f);
    planet.selectionBorder = edge;
    QImage swatch(18, 18, QImage::Format_ARGB32_Premultiplied);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(base);
    painter.setPen(QPen(edge, 1));
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    painter.end();
    planet.menuSwatch = swatch;
    return planet;
}

const std::map<NoteColor, UniversePlanetColor> &UniversePlanetColor::palette()
{
    static const std::map<NoteColor, UniversePlanetColor> table = [] {
        std::map<NoteColor, UniversePlanetColor> t;
        for (NoteColor color : {NoteColor::paper, NoteColor::butter, NoteColor::sage, NoteColor::sky, NoteColor::rose,
                                NoteColor::lavender, NoteColor::peach, NoteColor::mint})
            t[color] = make(color, VosselTheme::isDark(), VosselTheme::ink());
        return t;
    }();
    return table;
}

namespace UniverseTipLine {
QString tip(const QStringList &tips, Date at)
{
    if (tips.isEmpty())
        return QString();
    const double t = at.secondsSince1970 - Date::referenceOffset;
    const auto slot = qint64(std::floor(t / secondsPerTip));
    const qint64 n = tips.size();
    return tips.at(int(((slot % n) + n) % n));
}
} // namespace UniverseTipLine

} // namespace vossel
