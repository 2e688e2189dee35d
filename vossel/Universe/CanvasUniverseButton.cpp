#include "vossel/Universe/CanvasUniverseButton.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/Universe/UniverseAttention.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace vossel {

using CoreStrings::localized;

namespace {

const QString universeName = QStringLiteral("Pim Universe");

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor faded(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

} // namespace

CanvasUniverseButton::CanvasUniverseButton(UniverseAttention &attention, double controlSize, bool showsTitle,
                                           QWidget *parent)
    : QAbstractButton(parent)
    , m_attention(&attention)
    , m_controlSize(controlSize)
    , m_showsTitle(showsTitle)
    , m_pulse(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("canvas-goal-universe"));
    setAccessibleName(universeName);
    setCursor(Qt::PointingHandCursor);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(pulseMilliseconds);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_bright = v.toDouble();
        update();
    });
    // Dim → bright → dim: each loop runs forward and then backward.
    connect(m_pulse, &QVariantAnimation::currentLoopChanged, this, [this](int loop) {
        m_pulse->setDirection(loop % 2 == 0 ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    });
    m_subscriptions.push_back(attention.needsAttention.subscribe([this](const bool &) {
        QMetaObject::invokeMethod(this, [this] { updatePulse(); refreshTexts(); }, Qt::QueuedConnection);
    }));
    m_subscriptions.push_back(attention.hasAcknowledgedBlink.subscribe([this](const bool &) {
        QMetaObject::invokeMethod(this, [this] { updatePulse(); }, Qt::QueuedConnection);
    }));
    m_subscriptions.push_back(attention.newGoalCount.subscribe([this](const int &) {
        QMetaObject::invokeMethod(this, [this] { refreshTexts(); update(); }, Qt::QueuedConnection);
    }));
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setAppIsActive(state == Qt::ApplicationActive); });
    setFixedHeight(int(std::lround(controlSize)));
    refreshTexts();
}

CanvasUniverseButton::~CanvasUniverseButton() = default;

bool CanvasUniverseButton::shouldPulse() const
{
    return m_attention && m_attention->needsAttention() && !m_attention->hasAcknowledgedBlink() && m_appIsActive
        && !(reduceMotion && reduceMotion());
}

bool CanvasUniverseButton::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void CanvasUniverseButton::setAppIsActive(bool active)
{
    m_appIsActive = active;
    if (active)
        updatePulse();
    else
        stopPulse();
}

void CanvasUniverseButton::updatePulse()
{
    if (!shouldPulse()) {
        stopPulse();
        return;
    }
    // Always from the dim end.
    m_pulse->stop();
    m_pulse->setDirection(QAbstractAnimation::Forward);
    m_bright = 0;
    m_pulse->start();
}

void CanvasUniverseButton::stopPulse()
{
    m_pulse->stop();
    m_bright = 0;
    update();
}

QString CanvasUniverseButton::accessibilityValue() const
{
    if (!m_attention)
        return QString();
    if (m_attention->newGoalCount() >= 1)
        return localized(QStringLiteral("새 목표 %1개")).arg(qint64(m_attention->newGoalCount()));
    if (m_attention->needsAttention())
        return localized(QStringLiteral("확인할 업데이트 있음"));
    return QString();
}

QString CanvasUniverseButton::hint() const
{
    if (m_attention && m_attention->newGoalCount() >= 1)
        return localized(QStringLiteral("%1 · 새 목표 %2개")).arg(universeName).arg(qint64(m_attention->newGoalCount()));
    return universeName;
}

void CanvasUniverseButton::refreshTexts()
{
    setToolTip(hint());
    setAccessibleDescription(hint());
}

QSize CanvasUniverseButton::sizeHint() const
{
    const int side = int(std::lround(m_controlSize));
    if (!m_showsTitle)
        return {side, side};
    const int title = int(std::ceil(QFontMetricsF(VosselFont::system(11, QFont::Medium)).horizontalAdvance(universeName)));
    return {side + 6 + title + 8, side};
}

void CanvasUniverseButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    m_appIsActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    updatePulse();
}

void CanvasUniverseButton::hideEvent(QHideEvent *event)
{
    stopPulse();
    QAbstractButton::hideEvent(event);
}

void CanvasUniverseButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CanvasUniverseButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CanvasUniverseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = shouldPulse() ? mix(VosselTheme::accent(), VosselTheme::danger(), m_bright) : VosselTheme::accent();
    const QRectF frame = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    QPainterPath shape;
    shape.addRoundedRect(frame, cornerRadius(), cornerRadius());
    painter.fillPath(shape, faded(tint, m_hovered ? 0.13 : 0.065));
    painter.setPen(QPen(faded(tint, m_hovered ? 0.35 : 0.16), 0.8));
    painter.drawPath(shape);

    const double side = m_controlSize;
    const double contentWidth = m_showsTitle ? side + 6 + QFontMetricsF(VosselFont::system(11, QFont::Medium)).horizontalAdvance(universeName) : side;
    const double left = m_showsTitle ? (width() - contentWidth) / 2 : 0;
    const QPointF centre(left + side / 2, height() / 2.0);
    painter.save();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.save();
    painter.rotate(-35);
    painter.setPen(QPen(faded(tint, 0.7), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(-10 + 0.5, -5.5 + 0.5, 19, 10));
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(-3, -3, 6, 6));
    painter.drawEllipse(QRectF(7 - 1.5, -6 - 1.5, 3, 3));
    painter.restore();

    if (m_attention && m_attention->newGoalCount() >= 1) {
        const QRectF square(left, (height() - side) / 2, side, side);
        if (side < 28) {
            const QRectF dot(square.right() - 2 - 5, square.top() + 2, 5, 5);
            painter.setBrush(VosselTheme::warning());
            painter.setPen(QPen(VosselTheme::paper(), 0.8));
            painter.drawEllipse(dot.adjusted(0.4, 0.4, -0.4, -0.4));
        } else {
            const QFont font = VosselFont::system(8, QFont::Bold);
            const QString text = localized(QStringLiteral("new"));
            const double w = QFontMetricsF(font).horizontalAdvance(text) + 8;
            const double h = QFontMetricsF(font).height() + 2;
            const QRectF badge(square.right() - w + 9, square.top() - 6, w, h);
            QPainterPath capsule;
            capsule.addRoundedRect(badge, h / 2, h / 2);
            painter.fillPath(capsule, VosselTheme::highlightSurface());
            painter.setFont(font);
            painter.setPen(VosselTheme::highlightInk());
            painter.drawText(badge, Qt::AlignCenter, text);
        }
    }
    if (m_showsTitle) {
        painter.setFont(VosselFont::system(11, QFont::Medium));
        painter.setPen(VosselTheme::ink());
        painter.drawText(QRectF(left + side + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, universeName);
    }
}

} // namespace vossel
