#pragma once

#include "vossel/CanvasView/CanvasDocumentLayer.h"

#include <QPainter>
#include <QRectF>
#include <functional>

namespace vossel {

// A piece of canvas furniture painted as a layer of the canvas document: it lives in canvas
// coordinates, never takes pointer input, and the document view paints it at its place in
// the stack. The painter arrives already scaled by the magnification, in document
// coordinates.
class CanvasFurnitureLayer : public CanvasDocumentLayer
{
public:
    // Draws the part of the layer inside `dirtyRect` (document coordinates; a null rectangle
    // means all of it).
    virtual void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const = 0;

    void paint(QPainter &painter, const QRectF &visibleRect, double zoom) override
    {
        if (!m_hidden)
            draw(painter, visibleRect, zoom);
    }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden)
    {
        if (m_hidden == hidden)
            return;
        m_hidden = hidden;
        setNeedsDisplay();
    }

    // Set by the document's owner: repaints a document rectangle (none: the visible part).
    std::function<void(const QRectF &)> needsDisplay;

protected:
    void setNeedsDisplay(const QRectF &rect = {}) const
    {
        if (needsDisplay)
            needsDisplay(rect);
    }

private:
    bool m_hidden = false;
};

// Lengths that keep their size on screen are divided by the magnification, first raised to
// at least 0.01.
inline double constantScreenZoom(double zoom) { return zoom > 0.01 ? zoom : 0.01; }

} // namespace vossel
