#include "theme/Symbols/VosselSymbol.h"
#include "theme/tests/QtTestApplication.h"

#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return count;
}

using VosselSymbolTest = ::testing::Test;

} // namespace

TEST_F(VosselSymbolTest, EveryCatalogueGlyphExistsInTheFontAndDrawsInk)
{
    const QRawFont raw = QRawFont::fromFont(VosselSymbol::font(24));
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), "Material Icons");
    for (SymbolName symbol : VosselSymbol::allNames()) {
        EXPECT_TRUE(raw.supportsCharacter(symbol.glyph())) << symbol.name().toStdString();
        const QImage image = VosselSymbol::image(symbol, 16, Qt::black);
        EXPECT_GT(inkedPixels(image), 10) << symbol.name().toStdString();
    }
}

TEST_F(VosselSymbolTest, NamesFromDataResolveOnlyWhenCatalogued)
{
    EXPECT_EQ(SymbolName::named(u"xmark"), SymbolName(u"xmark"));
    EXPECT_EQ(SymbolName::named(u"checkmark.circle.fill")->name(), "checkmark.circle.fill");
    for (const char16_t *unknown : {u"", u"XMARK", u"xmark.fill.nothing", u"close"})
        EXPECT_FALSE(SymbolName::named(unknown));
}

TEST_F(VosselSymbolTest, PaintsInTheAskedColourAndHeavierWeightsAddInk)
{
    const QColor accent(0x96, 0xBB, 0xAE);
    const QImage regular = VosselSymbol::image(u"xmark", 20, accent);
    const QImage bold = VosselSymbol::image(u"xmark", 20, accent, QFont::Bold);
    EXPECT_GT(inkedPixels(bold), inkedPixels(regular));
    bool sawAccent = false;
    for (int y = 0; y < regular.height(); ++y)
        for (int x = 0; x < regular.width(); ++x)
            sawAccent = sawAccent || regular.pixelColor(x, y) == accent;
    EXPECT_TRUE(sawAccent);
    // The glyph stays inside its square: the border rows are empty.
    for (int x = 0; x < regular.width(); ++x)
        EXPECT_EQ(regular.pixelColor(x, 0).alpha(), 0);
}

TEST_F(VosselSymbolTest, AnUnknownNameFromDataStillDrawsAVisibleMark)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    VosselSymbol::paintNamed(painter, u"no.such.symbol", QRectF(0, 0, 32, 32), Qt::black, 24);
    painter.end();
    EXPECT_GT(inkedPixels(image), 10);
}
