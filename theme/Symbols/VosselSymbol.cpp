#include "theme/Symbols/VosselSymbol.h"

#include "theme/Symbols/SymbolCatalogue.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vossel {

Q_LOGGING_CATEGORY(logSymbols, "vossel.theme.symbols")

std::optional<SymbolName> SymbolName::named(QStringView name)
{
    for (size_t i = 0; i < std::size(symbolCatalogue); ++i) {
        const auto &e = symbolCatalogue[i];
        if (name == QStringView(e.name.data(), qsizetype(e.name.size())))
            return SymbolName(i);
    }
    return std::nullopt;
}

QString SymbolName::name() const
{
    const auto &n = symbolCatalogue[m_index].name;
    return QString::fromUtf16(n.data(), qsizetype(n.size()));
}

namespace VosselSymbol {


namespace {

constexpr char32_t unknownGlyph = 0xe8fd; // help_outline

const QString &family()
{
    static const QString name = [] {
        const QString wanted = QStringLiteral("Material Icons");
        if (QFontDatabase::families().contains(wanted))
            return wanted;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(
            "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
        if (loaded.isEmpty())
            qCWarning(logSymbols) << "the Material Icons font is not installed (fonts-material-design-icons-iconfont)";
        return loaded.isEmpty() ? wanted : loaded.first();
    }();
    return name;
}

// Material glyphs fill about 20/24 of their em square, system symbols about the cap
// height of text at the same size; this brings the two to a similar visual size.
constexpr double emPerPoint = 1.2;

} // namespace

std::vector<SymbolName> allNames()
{
    std::vector<SymbolName> out;
    for (size_t i = 0; i < std::size(symbolCatalogue); ++i)
        out.push_back(SymbolName::at(i));
    return out;
}

QFont font(double size)
{
    QFont f(family());
    f.setPixelSize(std::max(1, int(std::lround(size * emPerPoint))));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paintNamed(QPainter &painter, QStringView name, const QRectF &rect, const QColor &color, double size,
           QFont::Weight weight)
{
    const auto symbol = SymbolName::named(name);
    if (!symbol)
        qCWarning(logSymbols) << "no symbol named" << name;
    paintGlyph(painter, symbol ? symbol->glyph() : unknownGlyph, rect, color, size, weight);
}

void paint(QPainter &painter, SymbolName name, const QRectF &rect, const QColor &color, double size,
           QFont::Weight weight)
{
    paintGlyph(painter, name.glyph(), rect, color, size, weight);
}

void paintGlyph(QPainter &painter, char32_t code, const QRectF &rect, const QColor &color, double size,
                QFont::Weight weight)
{
    const QFont f = font(size);
    const QString text = QString::fromUcs4(&code, 1);
    const QFontMetricsF metrics(f);
    const double em = f.pixelSize();
    // The em square is the glyph's box: centre it in the rectangle.
    const QPointF baseline(rect.center().x() - metrics.horizontalAdvance(text) / 2, rect.center().y() + em / 2
                                                                                         - metrics.descent());
    QPainterPath path;
    path.addText(baseline, f, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    if (weight > QFont::Normal) {
        // Each step of 100 above regular widens the outline by 2 % of the em.
        const double width = em * 0.02 * (int(weight) - int(QFont::Normal)) / 100.0;
        painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
}

QImage image(SymbolName name, double size, const QColor &color, QFont::Weight weight, qreal scale)
{
    const int pixels = std::max(1, int(std::ceil(size * scale)));
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(scale);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(painter, name, QRectF(0, 0, size, size), color, size, weight);
    return out;
}

QIcon icon(SymbolName name, double size, const QColor &color, QFont::Weight weight)
{
    QIcon out;
    for (qreal scale : {1.0, 2.0})
        out.addPixmap(QPixmap::fromImage(image(name, size, color, weight, scale)));
    return out;
}

} // namespace VosselSymbol
} // namespace vossel
