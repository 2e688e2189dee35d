#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CardFaces/CanvasCardFace.h"
#include "vossel/CardFaces/CanvasCardFacePainter.h"

#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// One drawn card: its face, where it is while carried, and how it is shown. Pooled by the
// faces view and painted by it; it follows its card's motion without waiting for the model.
class CanvasCardFaceView
{
public:
    enum class Host { faces, liftPlane, none };

    CanvasCardFaceView(const CanvasCardFace &face, const std::shared_ptr<CanvasCardMotion> &motion);
    CanvasCardFaceView(const CanvasCardFaceView &) = delete;
    CanvasCardFaceView &operator=(const CanvasCardFaceView &) = delete;

    void apply(const CanvasCardFace &face, bool force);
    void reuse(const CanvasCardFace &face, const std::shared_ptr<CanvasCardMotion> &motion);
    void observe(const std::shared_ptr<CanvasCardMotion> &motion);
    void dropObservations();

    const CanvasCardFace &face() const { return m_face; }
    QRectF frame() const { return m_frame; }
    void setFrameOrigin(QPointF origin) { m_frame.moveTopLeft(origin); }
    double alpha() const { return m_alpha; }
    CanvasCardLook look() const { return {m_isSelected, m_isLifted, m_isDimmed, m_alpha == 0}; }
    bool isLifted() const { return m_isLifted; }
    const std::optional<QPointF> &motionOrigin() const { return m_motionOrigin; }
    // Accessibility: the title and "canvas-note-" plus the memo id.
    QString accessibilityLabel() const { return m_face.title.title; }
    QString accessibilityIdentifier() const;

    // After a drop the card stays where it was let go (hidden over the archive) until the
    // model catches up.
    std::optional<QPointF> landingOrigin;
    bool landingHidden = false;
    void writeAlpha();

    bool hidden = false;
    Host host = Host::none;
    bool isCalendarDragging = false;
    bool retiredDuringCalendarDrag = false;
    // Ends a calendar drag; a view retired meanwhile leaves its host.
    void calendarDragEnded();

    std::function<void(CanvasCardFaceView &, bool)> onLiftChange;
    std::function<void(const QUuid &)> onCalendarAction;
    std::function<void()> onCalendarDragStart;
    std::function<void(const QUuid &)> onSelect;

private:
    void motionChanged();

    CanvasCardFace m_face;
    QRectF m_frame;
    std::shared_ptr<CanvasCardMotion> m_motion;
    std::optional<QPointF> m_motionOrigin;
    bool m_isLifted = false;
    bool m_isSelected = false;
    bool m_isDimmed = false;
    bool m_archivePreviewShown = false;
    double m_alpha = 1;
    std::vector<Cancellable> m_observations;
};

} // namespace vossel
