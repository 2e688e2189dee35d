#include "vossel/CanvasControls/NoteArchiveAnimation.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>
#include <QWindow>
#include <cmath>
#include <limits>

namespace vossel {

namespace {

struct Particle
{
    double x, y, width, height, delay;
    bool isCloud;
    double restingScale;
    std::array<double, 6> scales;
};

constexpr std::array<double, 6> mainScales{0.24, 0.24, 1.12, 0.93, 1.02, 0.52};
constexpr std::array<double, 6> puffScales{0.12, 0.12, 1.18, 0.88, 0.94, 0.2};
constexpr std::array<double, 6> sparkScales{0.1, 0.1, 1.06, 0.82, 0.92, 0.1};
constexpr std::array<double, 6> drift{0.12, 0.12, 0.34, 0.52, 0.85, 1.0};
constexpr std::array<double, 6> opacities{0, 0, 0.95, 0.9, 0.56, 0};

constexpr std::array<Particle, 7> particles{{
    {0, 9, 58, 46, 0.02, true, 0.52, mainScales},
    {-29, 24, 29, 25, 0.04, true, 0.2, puffScales},
    {29, 27, 31, 26, 0.06, true, 0.2, puffScales},
    {-25, -24, 28, 23, 0.05, true, 0.2, puffScales},
    {27, -22, 27, 23, 0.08, true, 0.2, puffScales},
    {-44, 5, 8, 10, 0.06, false, 0.1, sparkScales},
    {42, -2, 7, 9, 0.08, false, 0.1, sparkScales},
}};

QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// The five segments' timing: linear, ease-out, ease-in-out, ease-in-out, ease-in.
const std::array<QEasingCurve, 5> &segmentTiming()
{
    static const std::array<QEasingCurve, 5> curves{QEasingCurve(QEasingCurve::Linear), bezier(0, 0, 0.58, 1),
                                                    bezier(0.42, 0, 0.58, 1), bezier(0.42, 0, 0.58, 1),
                                                    bezier(0.42, 0, 1, 1)};
    return curves;
}

QColor blend(const QColor &from, double fraction, const QColor &to)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    if (!a.isValid() || !b.isValid())
        return a;
    auto mix = [fraction](double x, double y) { return x * (1 - fraction) + y * fraction; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

} // namespace

ArchivePuffColors ArchivePuffPanel::colors(const QColor &memoColor)
{
    const QColor cream = QColor::fromRgbF(0.98f, 0.96f, 0.88f, 1.0f);
    ArchivePuffColors c;
    c.puffFill = memoColor.isValid() ? blend(cream, 0.45, memoColor) : cream;
    c.stroke = QColor::fromRgbF(0.6f, 0.69f, 0.61f, 0.72f);
    QColor opaqueStroke = c.stroke;
    opaqueStroke.setAlphaF(1);
    c.sparkFill = blend(opaqueStroke, 0.62, c.puffFill);
    return c;
}

QPainterPath ArchivePuffPanel::cloudPath(const QRectF &r)
{
    auto p = [&r](double fx, double fy) { return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()); };
    QPainterPath path;
    path.moveTo(p(0.24, 0.12));
    path.cubicTo(p(0.02, 0.12), p(0.01, 0.45), p(0.11, 0.57));
    path.cubicTo(p(0.04, 0.78), p(0.25, 0.90), p(0.38, 0.77));
    path.cubicTo(p(0.45, 1.00), p(0.70, 1.00), p(0.74, 0.78));
    path.cubicTo(p(0.90, 0.85), p(0.99, 0.71), p(0.91, 0.54));
    path.cubicTo(p(1.00, 0.41), p(0.96, 0.15), p(0.76, 0.14));
    path.cubicTo(p(0.68, 0.05), p(0.57, 0.06), p(0.49, 0.10));
    path.cubicTo(p(0.40, 0.03), p(0.31, 0.04), p(0.24, 0.12));
    path.closeSubpath();
    return path;
}

ArchivePuffParticleState ArchivePuffPanel::particleState(int index, double progress)
{
    const Particle &particle = particles.at(size_t(index));
    const double d = particle.delay;
    const std::array<double, 6> times{0, d, d + 0.23, d + 0.40, d + 0.73, 1.0};
    const double t = std::clamp(progress, 0.0, 1.0);
    size_t segment = 0;
    while (segment < 4 && t > times[segment + 1])
        ++segment;
    const double span = times[segment + 1] - times[segment];
    const double local = span > 0 ? std::clamp((t - times[segment]) / span, 0.0, 1.0) : 1.0;
    const double eased = segmentTiming()[segment].valueForProgress(local);
    auto at = [&](const std::array<double, 6> &values) {
        return values[segment] + (values[segment + 1] - values[segment]) * eased;
    };
    const double f = at(drift);
    return {QPointF(particle.x * f, particle.y * f), at(particle.scales), at(opacities)};
}

ArchivePuffPanel::ArchivePuffPanel(const QColor &memoColor, const ArchivePuffPlacement &placement)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint | Qt::BypassWindowManagerHint),
      m_colors(colors(memoColor))
{
    setObjectName(QStringLiteral("archive-puff"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(QPoint(int(std::lround(placement.center.x() - panelWidth / 2.0)),
                             int(std::lround(placement.center.y() - panelHeight / 2.0))),
                      QSize(panelWidth, panelHeight)));

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
}

void ArchivePuffPanel::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void ArchivePuffPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center(panelWidth / 2.0, panelHeight / 2.0);
    for (const int index : paintOrder) {
        const Particle &particle = particles.at(size_t(index));
        const ArchivePuffParticleState state = particleState(index, m_progress);
        if (state.opacity <= 0 || state.scale <= 0)
            continue;
        painter.save();
        painter.setOpacity(state.opacity);
        // The particle table's y grows upward; the widget's grows downward.
        painter.translate(center.x() + state.offset.x(), center.y() - state.offset.y());
        painter.scale(state.scale, -state.scale);
        const QRectF bounds =
            QRectF(-particle.width / 2, -particle.height / 2, particle.width, particle.height).adjusted(0.6, 0.6, -0.6, -0.6);
        QPainterPath path;
        if (particle.isCloud)
            path = cloudPath(bounds);
        else
            path.addEllipse(bounds);
        QPen pen(m_colors.stroke, 0.9);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(particle.isCloud ? m_colors.puffFill : m_colors.sparkFill);
        painter.drawPath(path);
        painter.restore();
    }
}

NoteArchiveAnimation &NoteArchiveAnimation::shared()
{
    static NoteArchiveAnimation animator;
    return animator;
}

std::optional<ArchivePuffPlacement> NoteArchiveAnimation::screenRect(const QRectF &rect, const QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized() || window->windowOpacity() <= 0)
        return std::nullopt;
    const double largest = std::numeric_limits<double>::max();
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()) || std::abs(rect.width()) > largest || std::abs(rect.height()) > largest
        || rect.width() == 0 || rect.height() == 0)
        return std::nullopt;
    const QRectF frame = window->frameGeometry();
    if (!frame.intersects(rect.normalized()))
        return std::nullopt;
    const QWindow *handle = window->windowHandle();
    return ArchivePuffPlacement{rect.normalized().center(), handle ? handle->devicePixelRatio() : 1.0};
}

void NoteArchiveAnimation::play(const QColor &memoColor, const std::optional<ArchivePuffPlacement> &placement,
                                bool reduceMotion)
{
    dismissPanel();
    if (reduceMotion || !placement)
        return;
    static const bool cleanupRegistered = [] {
        // A puff still showing when the application ends goes with its widgets.
        qAddPostRoutine([] { delete shared().m_panel.data(); });
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    auto *panel = new ArchivePuffPanel(memoColor, *placement);
    m_panel = panel;
    QObject::connect(panel->animation(), &QVariantAnimation::finished, panel, [this, panel] {
        if (m_panel == panel)
            dismissPanel();
    });
    panel->show();
    panel->animation()->start();
}

void NoteArchiveAnimation::dismissPanel()
{
    if (!m_panel)
        return;
    ArchivePuffPanel *panel = m_panel;
    m_panel = nullptr;
    panel->animation()->stop();
    panel->hide();
    panel->close();
}

} // namespace vossel
