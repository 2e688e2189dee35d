#include "vossel/CardFaces/CanvasCardFaceView.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasRect.h"

namespace vossel {

CanvasCardFaceView::CanvasCardFaceView(const CanvasCardFace &face, const std::shared_ptr<CanvasCardMotion> &motion)
    : m_face(face), m_frame(face.frame)
{
    apply(face, true);
    observe(motion);
}

QString CanvasCardFaceView::accessibilityIdentifier() const
{
    return QStringLiteral("canvas-note-") + uuidText(m_face.id);
}

void CanvasCardFaceView::writeAlpha()
{
    const double alpha = m_archivePreviewShown || landingHidden ? 0 : m_isDimmed ? 0.28 : 1;
    if (alpha != m_alpha)
        m_alpha = alpha;
}

void CanvasCardFaceView::apply(const CanvasCardFace &face, bool force)
{
    const CanvasCardFace old = std::exchange(m_face, face);
    if (force || !CanvasRect::exactlyEqual(old.frame, face.frame)) {
        landingOrigin.reset();
        if (landingHidden) {
            landingHidden = false;
            writeAlpha();
        }
        const QRectF frame(m_motionOrigin.value_or(face.frame.topLeft()), face.frame.size());
        if (!CanvasRect::exactlyEqual(frame, m_frame))
            m_frame = frame;
    }
    // Layout, colours and strips are drawn from the face each time it is painted.
}

void CanvasCardFaceView::dropObservations()
{
    m_observations.clear();
}

void CanvasCardFaceView::reuse(const CanvasCardFace &face, const std::shared_ptr<CanvasCardMotion> &motion)
{
    dropObservations();
    m_isDimmed = false;
    m_motionOrigin.reset();
    landingOrigin.reset();
    landingHidden = false;
    m_archivePreviewShown = false;
    m_isSelected = false;
    m_isLifted = false;
    m_alpha = 1;
    retiredDuringCalendarDrag = false;
    isCalendarDragging = false;
    apply(face, true);
    observe(motion);
    hidden = false;
}

void CanvasCardFaceView::observe(const std::shared_ptr<CanvasCardMotion> &motion)
{
    dropObservations();
    m_motion = motion;
    if (!motion)
        return;
    std::weak_ptr<CanvasCardMotion> weak = motion;
    // The four values reach here before they are stored; read them after the store.
    auto later = [this, weak] {
        if (weak.lock())
            motionChanged();
    };
    m_observations.push_back(Cancellable(
        [c = QObject::connect(motion->position.notifier(), &PublishedNotifier::changed, later)] { QObject::disconnect(c); }));
    m_observations.push_back(Cancellable(
        [c = QObject::connect(motion->isLifted.notifier(), &PublishedNotifier::changed, later)] { QObject::disconnect(c); }));
    m_observations.push_back(Cancellable([c = QObject::connect(motion->isArchivePreview.notifier(),
                                                               &PublishedNotifier::changed, later)] { QObject::disconnect(c); }));
    m_observations.push_back(Cancellable(
        [c = QObject::connect(motion->isSelected.notifier(), &PublishedNotifier::changed, later)] { QObject::disconnect(c); }));
    m_observations.push_back(Cancellable([c = QObject::connect(motion->isDimmed.notifier(), &PublishedNotifier::changed,
                                                               [this, weak] {
                                                                   if (auto m = weak.lock(); m && m->isDimmed() != m_isDimmed) {
                                                                       m_isDimmed = m->isDimmed();
                                                                       writeAlpha();
                                                                   }
                                                               })] { QObject::disconnect(c); }));
    if (motion->isDimmed() != m_isDimmed) {
        m_isDimmed = motion->isDimmed();
        writeAlpha();
    }
    motionChanged(); // the current values at once
}

void CanvasCardFaceView::motionChanged()
{
    const auto &m = *m_motion;
    QPointF target;
    if (!m.position()) {
        if (m_motionOrigin) {
            landingOrigin = m_motionOrigin;
            landingHidden = m.isArchivePreview();
        }
        m_motionOrigin.reset();
        target = landingOrigin.value_or(m_face.frame.topLeft());
    } else {
        landingOrigin.reset();
        landingHidden = false;
        m_motionOrigin = *m.position();
        target = *m.position();
    }
    if (m_frame.topLeft() != target)
        m_frame.moveTopLeft(target);
    m_archivePreviewShown = m.isArchivePreview();
    writeAlpha();
    if (m.isLifted() == m_isLifted) {
        m_isSelected = m.isSelected();
        return;
    }
    m_isLifted = m.isLifted();
    m_isSelected = m.isSelected();
    if (onLiftChange)
        onLiftChange(*this, m_isLifted);
}

void CanvasCardFaceView::calendarDragEnded()
{
    isCalendarDragging = false;
    if (retiredDuringCalendarDrag)
        host = Host::none;
}

} // namespace vossel
