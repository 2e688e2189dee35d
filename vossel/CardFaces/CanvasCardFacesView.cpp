#include "vossel/CardFaces/CanvasCardFacesView.h"

#include "VosselCore/Base/UUID.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CardFaces/CanvasCardFaceRenderer.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vossel {

CanvasCardFacesView::CanvasCardFacesView(std::shared_ptr<CanvasClock> clock)
    : m_clock(std::move(clock)), m_skinID(VosselTheme::skin().id)
{
}

bool CanvasCardFacesView::hasAnimatingFaces() const
{
    return std::any_of(m_views.begin(), m_views.end(),
                       [](const auto &e) { return !e.second->hidden && e.second->face().isAnalyzing(); });
}

// The three bouncing dots of a diet card whose meal the AI is reading: each rises 2.5 and
// sinks 1.5 points and fades between 0.35 and 1 over 0.9 s, 0.15 s after the one before.
void CanvasCardFacesView::paintAnalyzingDots(QPainter &p, const CanvasCardFaceView &view)
{
    const QRectF frame = view.frame();
    const double body = std::max(frame.height() - 37 - 44, 1.0);
    const QPointF origin(frame.left() + 14 + 40 + 6, frame.top() + 37 + body + 18 - 6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const double t = std::fmod(std::max(m_clock->now() - 0.15 * i, 0.0), 0.9) / 0.9;
        const double on = 0.5 - 0.5 * std::cos(2 * M_PI * t); // ease in and out, there and back
        const double dy = 1.5 - 4.0 * on;
        p.setOpacity(view.alpha() * (0.35 + 0.65 * on));
        p.setBrush(VosselTheme::accent());
        p.drawEllipse(QRectF(origin.x() + 7 * i, origin.y() + 3 + dy, 4, 4));
    }
    p.restore();
}

CanvasCardFaceView *CanvasCardFacesView::faceView(const QUuid &id) const
{
    const auto it = m_views.find(id);
    return it == m_views.end() ? nullptr : it->second.get();
}

std::size_t CanvasCardFacesView::attachedCount() const
{
    std::size_t n = 0;
    for (const auto &[id, v] : m_views)
        n += v->host != CanvasCardFaceView::Host::none;
    for (const auto &v : m_spareViews)
        n += v->host != CanvasCardFaceView::Host::none;
    return n;
}

std::vector<QUuid> CanvasCardFacesView::liftedIDs() const
{
    std::vector<QUuid> ids;
    for (const auto &[id, v] : m_views)
        if (v->host == CanvasCardFaceView::Host::liftPlane)
            ids.push_back(id);
    return ids;
}

void CanvasCardFacesView::update(const std::vector<CanvasCardFace> &faces, CanvasCardMotionStore &motions,
                                 std::function<void(const QUuid &)> onCalendarAction,
                                 std::function<void()> onCalendarDragStart, std::function<void(const QUuid &)> onSelect)
{
    const QString skin = VosselTheme::skin().id;
    if (skin == m_skinID && faces == m_lastFaces) {
        settleLandings();
        return;
    }
    const bool skinChanged = skin != m_skinID;
    m_lastFaces = faces;
    ++updateCount;
    m_skinID = skin;

    std::set<QUuid> ids;
    for (const auto &f : faces)
        ids.insert(f.id);
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        auto view = std::move(it->second);
        it = m_views.erase(it);
        if (view->isCalendarDragging) {
            view->retiredDuringCalendarDrag = true;
            view->hidden = true;
            m_retired.push_back(std::move(view));
        } else if (m_spareViews.size() > spareLimit - 1 || view->host != CanvasCardFaceView::Host::faces
                   || view->isLifted()) {
            view->host = CanvasCardFaceView::Host::none; // discarded
        } else {
            view->hidden = true;
            view->onCalendarAction = nullptr;
            view->onCalendarDragStart = nullptr;
            view->onSelect = nullptr;
            view->onLiftChange = nullptr;
            view->dropObservations();
            m_spareViews.push_back(std::move(view));
        }
    }
    std::erase_if(m_retired, [](const auto &v) { return v->host == CanvasCardFaceView::Host::none; });
    std::erase_if(m_order, [&](const QUuid &id) { return !ids.count(id); });

    for (const auto &face : faces) {
        CanvasCardFaceView *view = faceView(face.id);
        if (view) {
            if (skinChanged)
                view->apply(face, true);
            else if (!(view->face() == face))
                view->apply(face, false);
        } else if (!m_spareViews.empty()) {
            auto spare = std::move(m_spareViews.back());
            m_spareViews.pop_back();
            spare->reuse(face, motions.motion(face.id));
            view = spare.get();
            m_views.emplace(face.id, std::move(spare));
        } else {
            auto made = std::make_unique<CanvasCardFaceView>(face, motions.motion(face.id));
            view = made.get();
            m_views.emplace(face.id, std::move(made));
            ++faceBuildCount;
        }
        view->onCalendarAction = onCalendarAction;
        view->onCalendarDragStart = onCalendarDragStart;
        view->onSelect = onSelect;
        view->onLiftChange = [this](CanvasCardFaceView &v, bool lifted) { liftChanged(v, lifted); };
        if (view->isLifted() && view->host != CanvasCardFaceView::Host::liftPlane)
            view->host = CanvasCardFaceView::Host::liftPlane;
    }

    std::vector<QUuid> desired;
    for (auto it = faces.rbegin(); it != faces.rend(); ++it)
        if (!faceView(it->id)->isLifted())
            desired.push_back(it->id);
    reorder(desired);
    settleLandings();
}

void CanvasCardFacesView::reorder(const std::vector<QUuid> &desired)
{
    // The stack is the order list itself; a view joins the faces layer as it is placed.
    for (const auto &id : desired)
        faceView(id)->host = CanvasCardFaceView::Host::faces;
    m_order = desired;
}

void CanvasCardFacesView::settleLandings()
{
    for (auto &[id, view] : m_views) {
        if (!view->landingOrigin && !view->landingHidden)
            continue;
        view->landingOrigin.reset();
        if (view->landingHidden) {
            view->landingHidden = false;
            view->writeAlpha();
        }
        if (!view->motionOrigin() && view->frame().topLeft() != view->face().frame.topLeft())
            view->setFrameOrigin(view->face().frame.topLeft());
    }
}

void CanvasCardFacesView::liftChanged(CanvasCardFaceView &view, bool isLifted)
{
    if (isLifted) {
        view.host = CanvasCardFaceView::Host::liftPlane;
        std::erase(m_order, view.face().id);
        return;
    }
    if (view.host == CanvasCardFaceView::Host::faces)
        return;
    view.host = CanvasCardFaceView::Host::faces;
    std::erase(m_order, view.face().id);
    m_order.push_back(view.face().id); // lands on top of every card
}

void CanvasCardFacesView::setFrame(const QRectF &rect, const QUuid &id)
{
    CanvasCardFaceView *view = faceView(id);
    if (!view)
        return;
    for (auto &face : m_lastFaces) {
        if (face.id == id) {
            face.frame = rect;
            view->apply(face, false);
            return;
        }
    }
}

void CanvasCardFacesView::paintView(QPainter &p, CanvasCardFaceView &view, double zoom, double pixelRatio)
{
    const auto look = view.look();
    if (view.hidden || look.isHidden)
        return;
    const QRectF frame = view.frame();
    if (zoom < simplifiedZoom) {
        // Far out: fill, border and title band only.
        p.save();
        p.setOpacity(view.alpha());
        QPainterPath shape;
        shape.addRoundedRect(frame, 10, 10);
        p.fillPath(shape, CanvasCardFaceRenderer::fillColor(view.face().fill, view.face().title.isAIOrigin));
        p.fillRect(QRectF(frame.left(), frame.top() + 36, frame.width(), 1), QColor(0, 0, 0, 18));
        p.setPen(QPen(QColor(0, 0, 0, 30), 0.75 / zoom));
        p.drawPath(shape);
        p.restore();
        return;
    }
    const double bucket = std::pow(2.0, std::ceil(std::log2(std::clamp(zoom, simplifiedZoom, 1.0)) * 2) / 2);
    const double scale = bucket * pixelRatio;
    const auto &f = view.face();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6%7%8|%9")
                            .arg(uuidText(f.id))
                            .arg(qHash(f.title))
                            .arg(qHash(f.footer))
                            .arg(QString::number(f.frame.width()) + QLatin1Char('x') + QString::number(f.frame.height()))
                            .arg(scale)
                            .arg(look.isSelected)
                            .arg(look.isLifted)
                            .arg(int(f.fill))
                            .arg(m_skinID + QString::number(qHash(f.preview.text)) +
                                 (f.dietSummary ? QString::number(qHash(*f.dietSummary)) : QString()) +
                                 QString::number(f.canEditDietMeal));
    QImage *image = m_images.object(key);
    if (!image) {
        auto *composed = new QImage(CanvasCardFacePainter::compose(f, CanvasCardLook{look.isSelected, look.isLifted, false, false}, scale));
        ++composeCount;
        const qsizetype bytes = composed->sizeInBytes();
        m_images.insert(key, composed, bytes);
        image = m_images.object(key);
        if (!image)
            return;
    }
    p.save();
    p.setOpacity(view.alpha());
    const double margin = CanvasCardFacePainter::shadowMargin;
    p.drawImage(QRectF(frame.left() - margin, frame.top() - margin, frame.width() + 2 * margin,
                       frame.height() + 2 * margin),
                *image);
    p.restore();
    if (f.isAnalyzing())
        paintAnalyzingDots(p, view);
}

void CanvasCardFacesView::paint(QPainter &painter, const QRectF &visibleRect, double zoom, double pixelRatio)
{
    const QRectF near = CanvasRect::grown(visibleRect, CanvasCardFacePainter::shadowMargin);
    for (const auto &id : m_order)
        if (auto *view = faceView(id); view && CanvasRect::intersects(view->frame(), near))
            paintView(painter, *view, zoom, pixelRatio);
    for (const auto &[id, view] : m_views)
        if (view->host == CanvasCardFaceView::Host::liftPlane)
            paintView(painter, *view, zoom, pixelRatio);
}

} // namespace vossel
