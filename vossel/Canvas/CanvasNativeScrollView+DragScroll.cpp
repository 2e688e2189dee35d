#include "vossel/Canvas/CanvasNativeScrollView.h"

namespace vossel {

// The scroll view as the drag-scroll tick sees it. Window points of the canvas are
// viewport points.
class CanvasNativeScrollViewDragScroll final : public CanvasDragScrollHost
{
public:
    explicit CanvasNativeScrollViewDragScroll(CanvasNativeScrollView &view) : m_view(view) {}

    bool scrollsUnderHeldCard() const override { return m_view.scrollsUnderHeldCard; }
    std::optional<CanvasNativeNoteDrag> &noteDrag() override { return m_view.m_noteDrag; }
    std::optional<QPointF> noteDragWindowPoint() const override { return m_view.noteDragWindowPoint; }
    bool hasDocumentView() const override { return true; }
    QPointF viewPoint(QPointF windowPoint) const override { return windowPoint; }
    QRectF viewBounds() const override { return QRectF(m_view.viewport()->rect()); }
    bool archiveDropVisible() const override { return m_view.archiveDropVisible; }
    QPointF documentPoint(QPointF windowPoint) const override { return m_view.documentPoint(windowPoint); }
    QRectF documentVisibleRect() const override { return m_view.documentVisibleRect(); }
    double magnification() const override { return m_view.magnification(); }
    QPointF clipOrigin() const override { return m_view.documentVisibleRect().topLeft(); }
    void scrollToOrigin(QPointF origin) override { m_view.scrollToOrigin(origin); }
    void reportDragChanged(const QUuid &id, QPointF position) override
    {
        if (m_view.onNoteDrag)
            m_view.onNoteDrag(id, position, CanvasNoteDragPhase::changed);
        m_view.viewport()->update();
    }
    void stopDragScrollTimer() override { m_view.m_dragScrollTimer = {}; }

private:
    CanvasNativeScrollView &m_view;
};

void CanvasNativeScrollView::runDragScrollTick()
{
    CanvasNativeScrollViewDragScroll host(*this);
    CanvasNoteDragTick::run(host);
}

} // namespace vossel
