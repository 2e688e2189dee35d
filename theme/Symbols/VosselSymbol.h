#pragma once

#include "theme/Symbols/SymbolCatalogue.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QString>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

class QPainter;

namespace vossel {

// A system symbol's name ("xmark", "checkmark.circle.fill" …) known to the catalogue. A
// literal is checked while compiling, so a misspelt or missing name never reaches a screen;
// names that arrive as data go through named().
class SymbolName
{
public:
    consteval SymbolName(const char16_t *literal) : m_index(indexOf(literal)) {}
    static std::optional<SymbolName> named(QStringView name);
    static SymbolName at(size_t index) { return SymbolName(index); }

    char32_t glyph() const { return symbolCatalogue[m_index].glyph; }
    QString name() const;
    friend bool operator==(SymbolName, SymbolName) = default;

private:
    explicit SymbolName(size_t index) : m_index(index) {}
    static consteval size_t indexOf(std::u16string_view literal)
    {
        for (size_t i = 0; i < std::size(symbolCatalogue); ++i)
            if (symbolCatalogue[i].name == literal)
                return i;
        throw "no symbol of that name in the catalogue";
    }
    size_t m_index;
};

// System symbols drawn from glyphs of the Material Icons font in the asked colour, size and
// weight.
namespace VosselSymbol {

// Every name of the catalogue, in table order.
std::vector<SymbolName> allNames();

// The symbol font at a glyph box of about `size` points (a symbol "at 12 points" matches
// text of that size).
QFont font(double size);

// Draws the symbol centred in `rect`. Weights above regular thicken the glyph's outline.
void paint(QPainter &painter, SymbolName name, const QRectF &rect, const QColor &color, double size,
           QFont::Weight weight = QFont::Normal);
// A name that arrives as data: an unknown one draws a question mark and logs a warning.
void paintNamed(QPainter &painter, QStringView name, const QRectF &rect, const QColor &color, double size,
           QFont::Weight weight = QFont::Normal);
void paintGlyph(QPainter &painter, char32_t glyph, const QRectF &rect, const QColor &color, double size,
                QFont::Weight weight = QFont::Normal);
// The symbol alone in a square of `size` points (drawn at `scale` pixels per point).
QImage image(SymbolName name, double size, const QColor &color, QFont::Weight weight = QFont::Normal,
             qreal scale = 2);
QIcon icon(SymbolName name, double size, const QColor &color, QFont::Weight weight = QFont::Normal);

} // namespace VosselSymbol
} // namespace vossel
