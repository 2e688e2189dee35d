#pragma once

#include "vossel/CardFaces/CanvasCardFace.h"

#include <QImage>
#include <QPainter>

namespace vossel {

// How a card is shown right now, from its motion.
struct CanvasCardLook
{
    bool isSelected = false;
    bool isLifted = false;
    bool isDimmed = false;
    bool isHidden = false; // archive preview
    bool isEditing = false; // the body is edited in the card: the red edit border
    friend bool operator==(const CanvasCardLook &, const CanvasCardLook &) = default;
};

// Draws a card face: shadow, rounded fill, title strip, rules, body preview, diet and
// footer strips and border, in card coordinates (the face's frame size at the origin).
namespace CanvasCardFacePainter {

// The border of a card whose body is edited in place.
inline const QColor editRed = QColor::fromRgbF(0.76f, 0.25f, 0.20f);
inline const QString saveWarningText = QStringLiteral("저장 확인 필요");

inline constexpr double cornerRadius = 10;
// Room around the card for its shadow in a composed image.
inline constexpr double shadowMargin = 24;

void paint(QPainter &painter, const CanvasCardFace &face, const CanvasCardLook &look, double scale);
// The card with its shadow as one premultiplied image (card origin at shadowMargin).
QImage compose(const CanvasCardFace &face, const CanvasCardLook &look, double scale);

} // namespace CanvasCardFacePainter
} // namespace vossel
