#pragma once

#include "vossel/Canvas/CanvasScrollViewInputs.h"

#include <QAbstractScrollArea>
#include <optional>

namespace vossel {

// The canvas's scroll view: paints the card faces at their frames, hit-tests the cards and
// forwards clicks, Shift-clicks, double-clicks, drags, scrolling and zoom to the inputs'
// callbacks.
class CanvasNativeScrollView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr double minimumZoom = 0.3;
    static constexpr double maximumZoom = 1.0;

    explicit CanvasNativeScrollView(QWidget *parent = nullptr);

    void setInputs(CanvasScrollViewInputs inputs);
    const CanvasScrollViewInputs &inputs() const { return m_inputs; }
    double magnification() const { return m_zoom; }
    void setMagnification(double zoom, QPointF anchorInViewport);
    // The part of the document on screen, in document coordinates.
    QRectF documentVisibleRect() const;
    QPointF documentPoint(QPointF viewportPoint) const;
    // The card under a document point, topmost first.
    std::optional<QUuid> cardAt(QPointF documentPoint) const;
    void scrollToDocumentPoint(QPointF topLeft);

    // Mouse presses and releases seen by any canvas, so one event is toggled once.
    static int eventNumber() { return s_eventNumber; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    void reportViewport();

    struct Drag
    {
        QUuid id;
        QPointF pressDocument;
        QPointF originalOrigin;
        QPointF offset;
        bool moved = false;
    };

    CanvasScrollViewInputs m_inputs;
    double m_zoom = 1.0;
    std::optional<Drag> m_drag;
    int m_appliedViewportGeneration = 0;
    static inline int s_eventNumber = 0;
};

} // namespace vossel
