#include "vossel/CardFaces/CanvasCardFaceRenderer.h"

#include "VosselCore/Diet/DietMeal.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasGeometry/CanvasPainting.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <unicode/uchar.h>

namespace vossel {

size_t CanvasCardFaceRenderer::qHash(const TitleKey &k, size_t seed)
{
    return qHashMulti(seed, k.title, k.isCompleted, k.isAIOrigin, k.isThoughtConnected, k.width, k.isLocked, k.titleTrash);
}

size_t CanvasCardFaceRenderer::qHash(const FooterKey &k, size_t seed)
{
    return qHashMulti(seed, k.connectionCount, k.tagCount, k.calendarConnected, k.width, k.hasAI, k.showsCalendar);
}

size_t CanvasCardFaceRenderer::qHash(const DietKey &k, size_t seed)
{
    return qHashMulti(seed, k.summary, k.width, k.canEdit);
}

namespace CanvasCardFaceRenderer {

namespace {

using CanvasPainting::withAlpha;

template<typename Key>
struct Scaled
{
    Key key;
    double scale;
    QString skinID;
    QString space;
    friend bool operator==(const Scaled &, const Scaled &) = default;
};

template<typename Key>
size_t qHash(const Scaled<Key> &s, size_t seed = 0)
{
    return qHashMulti(seed, s.key, s.scale, s.skinID, s.space);
}

template<typename Key>
using ImageCache = QHash<Scaled<Key>, QImage>;

// One process-wide cache per kind of strip; the chrome shares the title's key type.
enum class Strip { title, footer, diet, chrome };
template<Strip kind, typename Key>
ImageCache<Key> &images()
{
    static ImageCache<Key> cache;
    return cache;
}
ImageCache<TitleKey> &titleImages() { return images<Strip::title, TitleKey>(); }
ImageCache<FooterKey> &footerImages() { return images<Strip::footer, FooterKey>(); }
ImageCache<DietKey> &dietImages() { return images<Strip::diet, DietKey>(); }
ImageCache<TitleKey> &chromeImages() { return images<Strip::chrome, TitleKey>(); }

QFont titleFont()
{
    QFont f = VosselFont::system(13, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return f;
}

// A transparent premultiplied canvas of width × height points at `scale`.
QImage blank(double width, double height, double scale, const QColorSpace &space)
{
    QImage image(qMax(1, qRound(width * scale)), qMax(1, qRound(height * scale)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    if (space.isValid())
        image.setColorSpace(space);
    return image;
}

void glyph(QPainter &p, SymbolName name, QPointF centre, double box, const QColor &color, double size,
           QFont::Weight weight = QFont::Normal)
{
    VosselSymbol::paint(p, name, QRectF(centre.x() - box / 2, centre.y() - box / 2, box, box), color, size, weight);
}

// The compact "AI" capsule.
void aiCapsule(QPainter &p, QPointF centre, double fontSize)
{
    QFont f = VosselFont::system(fontSize, QFont::Bold);
    const QFontMetricsF m(f);
    const QSizeF text(m.horizontalAdvance(QStringLiteral("AI")), m.height());
    const QRectF capsule(centre.x() - text.width() / 2 - 5, centre.y() - text.height() / 2 - 2, text.width() + 10,
                         text.height() + 4);
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    p.fillPath(path, withAlpha(VosselTheme::aiInk(), 0.12));
    p.setFont(f);
    p.setPen(VosselTheme::aiInk());
    p.drawText(capsule, Qt::AlignCenter, QStringLiteral("AI"));
}

double titleBaseline()
{
    const QFontMetricsF m(titleFont());
    return (titleHeight - (m.ascent() + m.descent() + m.leading())) / 2 + m.ascent();
}

// The width the title text may take before the marks and the trailing glyph.
double titleRoom(const TitleKey &key)
{
    return std::max(key.width - 12 - 4 - (key.isThoughtConnected ? 14 : 0) - 34, 0.0) - 1;
}

QImage renderTitleStrip(const TitleKey &key, const QColorSpace &space, double scale)
{
    QImage image = blank(key.width, titleHeight, scale, space);
    if (image.isNull())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double midY = titleHeight / 2;
    const double trailing = key.width - 6 - 28;
    double marksRight = trailing - (key.isThoughtConnected ? 14 : 0) - 4;
    // Marks after the title, drawn from the right so the title takes the remaining width.
    double x = marksRight;
    if (key.isAIOrigin) {
        aiCapsule(p, QPointF(x - 11, midY), 8);
        x -= 26;
    }
    if (key.isLocked) {
        glyph(p, u"pin.fill", QPointF(x - 6, midY), 12, withAlpha(VosselTheme::muted(), 0.85), 9, QFont::DemiBold);
        x -= 16;
    }
    if (key.isCompleted) {
        glyph(p, u"checkmark.circle.fill", QPointF(x - 7, midY), 14, withAlpha(VosselTheme::accent(), 0.78), 10,
              QFont::DemiBold);
        x -= 18;
    }
    if (!key.title.isEmpty()) {
        const QFont font = titleFont();
        const QFontMetricsF m(font);
        const double room = std::max(x - 12, 0.0);
        p.setFont(font);
        p.setPen(VosselTheme::ink());
        p.drawText(QPointF(12, titleBaseline()), m.elidedText(key.title, Qt::ElideRight, room));
    }
    if (key.isThoughtConnected) {
        const QRectF dot(trailing - 14, midY - 5, 10, 10);
        p.setBrush(withAlpha(QColor(255, 59, 48), 0.78));
        p.setPen(QPen(withAlpha(VosselTheme::paper(), 0.9), 1));
        p.drawEllipse(dot);
    }
    const SymbolName trailingGlyph = key.isAIOrigin || key.titleTrash ? SymbolName(u"trash") : SymbolName(u"arrow.up.forward.app");
    glyph(p, trailingGlyph, QPointF(trailing + 14, midY), 28, VosselTheme::muted(), 11);
    return image;
}

std::optional<QImage> composeTitle(const TitleKey &key, const QColorSpace &space, double scale)
{
    TitleKey chromeKey = key;
    chromeKey.title.clear();
    chromeKey.isCompleted = chromeKey.isAIOrigin = chromeKey.isLocked = false;
    const Scaled<TitleKey> scaled{chromeKey, scale, VosselTheme::skin().id, colorSpaceName(space)};
    auto &chrome = chromeImages();
    QImage base = chrome.value(scaled);
    if (base.isNull()) {
        base = renderTitleStrip(chromeKey, space, scale);
        if (base.isNull())
            return std::nullopt;
        if (chrome.size() >= chromeLimit)
            chrome.clear();
        chrome.insert(scaled, base);
    }
    QImage image = base.copy();
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QTextLayout line(key.title, titleFont());
    line.beginLayout();
    QTextLine text = line.createLine();
    line.endLayout();
    p.setPen(VosselTheme::ink());
    if (text.isValid())
        text.draw(&p, QPointF(12, titleBaseline() - text.ascent()));
    return image;
}

void drawConnections(QPainter &p, const QString &count, double left, double width)
{
    const QFont f = VosselFont::system(10, QFont::Medium);
    const QFontMetricsF m(f);
    const QString text = QStringLiteral("연결 %1개").arg(count);
    const double total = 12 + 3 + m.horizontalAdvance(text);
    const double x = left + (width - total) / 2;
    glyph(p, u"link", QPointF(x + 6, footerHeight / 2), 12, VosselTheme::muted(), 10, QFont::Medium);
    p.setFont(f);
    p.setPen(VosselTheme::muted());
    p.drawText(QRectF(x + 15, 0, total, footerHeight), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void drawTag(QPainter &p, int count, double centre)
{
    const QColor colour = count < 1 ? VosselTheme::muted() : VosselTheme::accent();
    glyph(p, u"tag", QPointF(centre, footerHeight / 2), 16, colour, 11, QFont::Medium);
    if (count >= 1) {
        const QFont f = VosselFont::system(7.5, QFont::Bold);
        p.setFont(f);
        p.setPen(VosselTheme::accent());
        p.drawText(QPointF(centre + 5, footerHeight / 2 + 10), count < 100 ? QString::number(count) : QStringLiteral("99+"));
    }
}

void drawCalendar(QPainter &p, bool connected, double centre)
{
    glyph(p, u"calendar.badge.plus", QPointF(centre, footerHeight / 2), 16,
          connected ? VosselTheme::accent() : withAlpha(VosselTheme::muted(), 0.72), 11, QFont::Medium);
}

QImage renderFooterStrip(const FooterKey &key, const QColorSpace &space, double scale)
{
    QImage image = blank(key.width, footerHeight, scale, space);
    if (image.isNull())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = key.width;
    const double mid = footerHeight / 2;
    if (key.hasAI) {
        drawConnections(p, key.connectionCount, 8, 56);
        drawTag(p, key.tagCount, NoteCanvasMetrics::footerTagsCenter(true, key.showsCalendar, w));
        aiCapsule(p, QPointF(NoteCanvasMetrics::footerAICenter(key.showsCalendar, w), mid), 9);
        if (key.showsCalendar)
            drawCalendar(p, key.calendarConnected, NoteCanvasMetrics::footerCalendarCenter(true, w));
    } else if (key.showsCalendar) {
        drawConnections(p, key.connectionCount, 8, 56);
        drawTag(p, key.tagCount, NoteCanvasMetrics::footerTagsCenter(false, true, w));
        drawCalendar(p, key.calendarConnected, NoteCanvasMetrics::footerCalendarCenter(false, w));
    }
    glyph(p, u"trash", QPointF(w - 20, mid), 24, VosselTheme::muted(), 11);
    return image;
}

QImage renderDietStrip(const DietKey &key, const QColorSpace &space, double scale)
{
    QImage image = blank(key.width, dietHeight, scale, space);
    if (image.isNull())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, key.width, 1), withAlpha(VosselTheme::ink(), 0.07));
    const double left = 14;
    const double room = key.width - 28;
    const auto &s = key.summary;
    auto text = [&](const QString &t, double x, double baseline, const QFont &f, const QColor &c) {
        p.setFont(f);
        p.setPen(c);
        p.drawText(QPointF(x, baseline), t);
        return QFontMetricsF(f).horizontalAdvance(t);
    };
    const QFont ten = VosselFont::system(10);
    switch (s.state) {
    case CanvasDietMealSummary::State::estimate: {
        struct Cell
        {
            QString label, value, unit;
        };
        const Cell cells[] = {{QStringLiteral("추정 열량"), s.energy, QStringLiteral("kcal")},
                              {title(DietNutrient::protein), s.protein, QStringLiteral("g")},
                              {title(DietNutrient::fat), s.fat, QStringLiteral("g")}};
        const double cellWidth = (room - 20) / 3;
        for (int i = 0; i < 3; ++i) {
            const double x = left + i * (cellWidth + 10);
            text(cells[i].label, x, 17, VosselFont::system(11, QFont::Medium), VosselTheme::muted());
            const double advance = text(cells[i].value, x, 35, VosselFont::system(14, QFont::DemiBold), VosselTheme::ink());
            text(cells[i].unit, x + advance + 2, 35, ten, VosselTheme::ink());
        }
        break;
    }
    case CanvasDietMealSummary::State::analyzing:
        text(QStringLiteral("읽는 중"), left, 18, ten, VosselTheme::muted());
        text(QStringLiteral("AI가 먹은 것을 읽고 있어요"), left, 34, ten, VosselTheme::muted());
        break;
    case CanvasDietMealSummary::State::pending: {
        const double a = text(QStringLiteral("영양 추정"), left, 18, ten, VosselTheme::muted());
        text(QStringLiteral("\u2014 kcal"), left + a + 6, 18, VosselFont::system(10, QFont::DemiBold), VosselTheme::ink());
        text(QStringLiteral("먹은 것을 쓰거나 사진을 넣으면 AI가 읽어요"), left, 34, ten, VosselTheme::muted());
        break;
    }
    case CanvasDietMealSummary::State::choose: {
        const QFont twelve = VosselFont::system(12, QFont::DemiBold);
        const double a = text(QStringLiteral("종류 고르기"), left, 19, twelve, VosselTheme::accent());
        text(s.choiceFood, left + a + 6, 19, twelve, VosselTheme::ink());
        text(s.choiceKinds, left, 36, VosselFont::system(12), VosselTheme::muted());
        break;
    }
    }
    return image;
}

template<typename Key, typename Render>
std::optional<QImage> cached(ImageCache<Key> &cache, int limit, const Key &key, const QColorSpace &space, double scale,
                             Render render)
{
    const Scaled<Key> scaled{key, scale, VosselTheme::skin().id, colorSpaceName(space)};
    if (const auto it = cache.constFind(scaled); it != cache.constEnd())
        return it.value();
    const std::optional<QImage> image = render();
    if (cache.size() >= limit)
        cache.clear();
    if (image && !image->isNull()) {
        cache.insert(scaled, *image);
        return image;
    }
    return std::nullopt;
}

bool allowedScalar(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x7E},     {0xA0, 0x58F},    {0x1100, 0x11FF}, {0x2000, 0x260F}, {0x2612, 0x2BFF},
        {0x3000, 0x9FFF}, {0xAC00, 0xD7AF}, {0xFF00, 0xFFEF}};
    if (c < 0x20 || u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION))
        return false;
    for (const auto &[lo, hi] : ranges)
        if (c >= lo && c <= hi)
            return true;
    return false;
}

} // namespace

QString colorSpaceName(const QColorSpace &space)
{
    if (!space.isValid())
        return QStringLiteral("sRGB");
    if (!space.description().isEmpty())
        return space.description();
    return QStringLiteral("icc-") + QString::number(qHash(space.iccProfile()));
}

bool drawsNativeTitle(const TitleKey &key)
{
    if (key.isCompleted || key.isAIOrigin || key.isLocked || key.title.isEmpty())
        return false;
    for (const char32_t c : key.title.toUcs4())
        if (!allowedScalar(c))
            return false;
    return QFontMetricsF(titleFont()).horizontalAdvance(key.title) <= titleRoom(key);
}

std::optional<QImage> title(const TitleKey &key, const QColorSpace &space, double scale)
{
    return cached(titleImages(), titleLimit, key, space, scale, [&]() -> std::optional<QImage> {
        if (drawsNativeTitle(key))
            return composeTitle(key, space, scale);
        return renderTitleStrip(key, space, scale);
    });
}

std::optional<QImage> footer(const FooterKey &key, const QColorSpace &space, double scale)
{
    return cached(footerImages(), footerLimit, key, space, scale,
                  [&]() -> std::optional<QImage> { return renderFooterStrip(key, space, scale); });
}

std::optional<QImage> diet(const DietKey &key, const QColorSpace &space, double scale)
{
    return cached(dietImages(), dietLimit, key, space, scale,
                  [&]() -> std::optional<QImage> { return renderDietStrip(key, space, scale); });
}

QColor fillColor(NoteColor color, bool isAIOrigin)
{
    const QColor base = fill(color);
    if (!isAIOrigin)
        return base;
    const QColor a = base.toRgb();
    const QColor b = VosselTheme::aiInk().toRgb();
    return QColor::fromRgbF(a.redF() * 0.9f + b.redF() * 0.1f, a.greenF() * 0.9f + b.greenF() * 0.1f,
                            a.blueF() * 0.9f + b.blueF() * 0.1f, a.alphaF());
}

int titleCacheSize()
{
    return int(titleImages().size());
}
int footerCacheSize()
{
    return int(footerImages().size());
}
int chromeCacheSize()
{
    return int(chromeImages().size());
}

void clearCaches()
{
    titleImages().clear();
    footerImages().clear();
    dietImages().clear();
    chromeImages().clear();
}

} // namespace CanvasCardFaceRenderer
} // namespace vossel
