#pragma once

#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"

#include <QRectF>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// One line between two linked memos. Without `sourceID` the line starts at the canvas's
// thought source card.
struct CanvasThoughtThread
{
    QUuid targetID;
    QRectF sourceRect;
    QRectF targetRect;
    std::optional<QUuid> sourceID;
    std::optional<bool> childIsTarget;
    friend bool operator==(const CanvasThoughtThread &, const CanvasThoughtThread &) = default;
};

// The document's side of the thought threads: the threads the bridge computed (at most
// 100), a thread end that follows a dragged card and stays put while the card lands, and
// the rectangles under which no line is drawn. The overlay exists only while there are
// threads.
class CanvasThoughtThreads
{
public:
    static constexpr std::size_t maximumThreads = 100;

    struct MovingEndpoint
    {
        QUuid id;
        QRectF frame;
        friend bool operator==(const MovingEndpoint &, const MovingEndpoint &) = default;
    };

    // The overlay that draws the lines; a plain painted layer.
    class Overlay final : public CanvasFurnitureLayer
    {
    public:
        std::vector<CanvasThoughtThread> threads;
        std::vector<QRectF> occluders;
        std::optional<QUuid> sourceID;
        std::int64_t refreshCount = 0;
        void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const override;
        void refresh()
        {
            ++refreshCount;
            setNeedsDisplay();
        }
    };

    void updateThoughtThreads(std::vector<CanvasThoughtThread> threads);
    void applyThoughtThreads();
    // A drag step of the memo canvas: the card's thread ends follow `frame`.
    void moveThreadEndpoint(const QUuid &id, const QRectF &frame);
    void endThreadEndpointMove(bool landing);
    void setLineOccluders(std::vector<QRectF> occluders);
    void setThoughtThreadSourceID(std::optional<QUuid> id);

    static CanvasThoughtThread movingEndpointApplied(const CanvasThoughtThread &thread, const MovingEndpoint &endpoint,
                                                     const std::optional<QUuid> &sourceID);

    Overlay *overlay() const { return m_overlay.get(); }
    const std::vector<CanvasThoughtThread> &threads() const { return m_threads; }
    const std::vector<CanvasThoughtThread> &baseThreads() const { return m_baseThreads; }
    const std::optional<MovingEndpoint> &movingThreadEndpoint() const { return m_movingEndpoint; }
    bool endpointIsLanding() const { return m_endpointIsLanding; }
    const std::vector<QRectF> &lineOccluders() const { return m_lineOccluders; }

    // Set by the document view: the overlay appeared (to hook it into the stack) or went.
    std::function<void(Overlay &)> onOverlayCreated;
    std::function<void()> onOverlayRemoved;

private:
    std::vector<CanvasThoughtThread> m_baseThreads;
    std::vector<CanvasThoughtThread> m_threads;
    std::vector<QRectF> m_lineOccluders;
    std::optional<QUuid> m_sourceID;
    std::optional<MovingEndpoint> m_movingEndpoint;
    bool m_endpointIsLanding = false;
    std::unique_ptr<Overlay> m_overlay;
};

} // namespace vossel
