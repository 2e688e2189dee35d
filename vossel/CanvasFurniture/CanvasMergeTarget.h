#pragma once

#include "vossel/CanvasFurniture/CanvasArchiveMiniCard.h"
#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"

#include <QString>
#include <optional>

namespace vossel {

// The offer to merge two memos while a dragged card hovers over another: a dashed frame
// around the card under the pointer, a pill above it that reads "놓으면 합치기", and a
// miniature of the dragged card following the pointer inside. Reused for every hover.
class CanvasMergeTarget final : public CanvasFurnitureLayer
{
public:
    static inline const QString label = QStringLiteral("놓으면 합치기");

    explicit CanvasMergeTarget(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    enum class State { hidden, shown, finishing };

    void show(const QString &title, const QColor &color, const QRectF &card, double zoom);
    // The pointer moved (document coordinates); applied while shown and the point is finite.
    void setPreviewPoint(std::optional<QPointF> point);
    void layoutPreview();
    void finish();
    void hide();

    bool reduceMotion = false;

    State state() const;
    // The view's frame: the card grown by 5/zoom, with a 26/zoom band above for the pill.
    const QRectF &frame() const { return m_frame; }
    QRectF cardArea() const;
    const QRectF &card() const { return m_card; }
    double zoom() const { return m_zoom; }
    double alpha() const { return m_alpha; }
    const std::optional<CanvasArchiveMiniCard> &preview() const { return m_preview; }
    std::int64_t redisplayCount() const { return m_redisplays; }

    void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const override;

private:
    void redisplay();

    std::shared_ptr<CanvasClock> m_clock;
    QRectF m_frame;
    QRectF m_card;
    double m_zoom = 1;
    double m_alpha = 1;
    bool m_visible = false;
    std::optional<CanvasArchiveMiniCard> m_preview;
    std::optional<QPointF> m_previewPoint;
    CanvasSwallowAnimation m_swallow;
    QRectF m_swallowFrom;
    std::int64_t m_redisplays = 0;
};

} // namespace vossel
