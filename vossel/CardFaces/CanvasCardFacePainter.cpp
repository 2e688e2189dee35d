#include "vossel/CardFaces/CanvasCardFacePainter.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasGeometry/CanvasPainting.h"
#include "theme/Symbols/VosselSymbol.h"
#include "vossel/CardFaces/CanvasTextPreviewRenderer.h"

#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

namespace vossel::CanvasCardFacePainter {

using CanvasPainting::withAlpha;

namespace {

struct ShadowLook
{
    double opacity;
    double radius;
    double offset;
};

// A soft shadow from stacked rounded rects fading outwards.
void drawShadow(QPainter &p, const QRectF &card, const ShadowLook &s)
{
    const QColor base = VosselTheme::skin().cardShadow;
    const int steps = int(s.radius);
    for (int i = steps; i >= 1; --i) {
        const double spread = i;
        const double alpha = s.opacity * (1.0 - double(i) / (steps + 1)) * 2.0 / (steps + 1);
        QPainterPath path;
        path.addRoundedRect(card.adjusted(-spread, -spread, spread, spread).translated(0, s.offset), cornerRadius + spread,
                            cornerRadius + spread);
        p.fillPath(path, withAlpha(base, alpha));
    }
}

void drawPreview(QPainter &p, const CanvasCardFace &face, const QRectF &clip, double scale)
{
    if (clip.height() <= 1 || face.preview.text.isEmpty())
        return;
    // One cached bitmap per text, size and scale; drawn directly when none can be made.
    if (const auto bitmap = CanvasTextPreviewRenderer::image(face.preview, clip.size(), scale)) {
        p.drawImage(clip, *bitmap);
        return;
    }
    CanvasTextPreviewRenderer::draw(p, face.preview, clip);
}

} // namespace

void paint(QPainter &p, const CanvasCardFace &face, const CanvasCardLook &look, double scale)
{
    if (look.isHidden)
        return;
    const double w = face.frame.width();
    const double h = face.frame.height();
    const QRectF card(0, 0, w, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(look.isDimmed ? 0.28 : 1.0);

    const ShadowLook shadow = look.isLifted ? ShadowLook{0.2, 13, 7}
                              : look.isSelected ? ShadowLook{0.13, 9, 3}
                                                : ShadowLook{0.07, 5, 3};
    drawShadow(p, card, shadow);
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    p.fillPath(shape, CanvasCardFaceRenderer::fillColor(face.fill, face.title.isAIOrigin));

    const bool hasDiet = face.dietSummary.has_value();
    const bool hasFooter = face.hasFooter();
    const double body = hasDiet ? std::max(h - 37 - 44, 1.0) : std::max(h - 37 - (hasFooter ? 33 : 0), 1.0);
    const QColorSpace space = QColorSpace::SRgb;
    if (const auto title = CanvasCardFaceRenderer::title(face.title, space, scale))
        p.drawImage(QRectF(0, 0, w, 36), *title);
    const QColor rule = withAlpha(VosselTheme::ink(), 0.07);
    p.fillRect(QRectF(0, 36, w, 1), rule);
    const double saveLine = face.hasSaveError ? 17 : 0;
    const double previewHeight = std::min(std::max(body - 22 - saveLine, 1.0), face.preview.height);
    drawPreview(p, face, QRectF(14, 48, w - 28, previewHeight), scale);
    if (face.hasSaveError) {
        // Only the warning, never the error's own text.
        const QColor orange(QColor::fromRgbF(1.0f, 0.58f, 0.0f));
        const QRectF line(14, 48 + previewHeight, w - 28, 17);
        VosselSymbol::paint(p, u"exclamationmark.circle", QRectF(line.left(), line.top(), 11, line.height()), orange, 9);
        p.setFont(VosselFont::system(9));
        p.setPen(orange);
        p.drawText(line.adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, saveWarningText);
    }
    if (hasDiet) {
        CanvasCardFaceRenderer::DietKey key{*face.dietSummary, w, face.canEditDietMeal};
        if (const auto diet = CanvasCardFaceRenderer::diet(key, space, scale))
            p.drawImage(QRectF(0, 37 + body, w, 44), *diet);
    }
    if (hasFooter) {
        p.fillRect(QRectF(0, 37 + body + (hasDiet ? 44 : 0), w, 1), rule);
        if (const auto footer = CanvasCardFaceRenderer::footer(face.footer, space, scale))
            p.drawImage(QRectF(0, h - 32, w, 32), *footer);
    }

    const double borderWidth = look.isEditing ? 2 : look.isSelected ? 1.5 : 0.75;
    QPen border(look.isEditing    ? editRed
                : look.isSelected ? withAlpha(VosselTheme::accent(), 0.7)
                : face.title.isAIOrigin ? withAlpha(VosselTheme::aiInk(), 0.55)
                                        : withAlpha(VosselTheme::ink(), 0.12),
                borderWidth);
    if (face.title.isAIOrigin && (!look.isSelected || look.isEditing))
        border.setDashPattern({4 / borderWidth, 3 / borderWidth});
    const double inset = borderWidth / 2;
    QPainterPath outline;
    outline.addRoundedRect(card.adjusted(inset, inset, -inset, -inset), cornerRadius - inset, cornerRadius - inset);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

QImage compose(const CanvasCardFace &face, const CanvasCardLook &look, double scale)
{
    const QSizeF size = face.frame.size() + QSizeF(2 * shadowMargin, 2 * shadowMargin);
    QImage image(qRound(size.width() * scale), qRound(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(shadowMargin, shadowMargin);
    paint(p, face, look, scale);
    return image;
}

} // namespace vossel::CanvasCardFacePainter
