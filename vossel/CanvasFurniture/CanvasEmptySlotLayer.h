#pragma once

#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"

#include <QRectF>
#include <QString>

namespace vossel {

// The marker of the empty slot where a new memo can be typed (schedule canvas): a rounded
// box in the accent colour with a keyboard symbol and the prompt, centred together.
class CanvasEmptySlotLayer final : public CanvasFurnitureLayer
{
public:
    static inline const QString prompt = QStringLiteral("입력하세요");
    static inline const QString identifier = QStringLiteral("schedule-empty-slot");

    // Shows the slot at `rect`; none hides it (the layer stays for the next slot).
    void showSlot(const std::optional<QRectF> &rect);
    const QRectF &frame() const { return m_frame; }

    // Where the symbol and the prompt go inside `frame` (document coordinates).
    struct Layout
    {
        QRectF icon;
        QRectF label;
    };
    static Layout layout(const QRectF &frame);

    void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const override;

private:
    QRectF m_frame;
};

} // namespace vossel
