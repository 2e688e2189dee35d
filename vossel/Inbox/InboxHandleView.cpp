#include "vossel/Inbox/InboxHandleView.h"

#include "theme/Skin/VosselTheme.h"
#include "vossel/Inbox/InboxCanvasController.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace vossel {

namespace {

// The body: rounded on the left only; the right corners lie beyond the screen edge.
QPainterPath bodyPath(const QRectF &bounds)
{
    const QRectF inner = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(inner.united(inner.translated(8, 0)), 8, 8);
    return path;
}

} // namespace

InboxHandleView::InboxHandleView(InboxCanvasController *controller)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_controller(controller)
{
    setObjectName(QStringLiteral("vossel-inbox-handle"));
    setWindowTitle(QStringLiteral("Inbox"));
    setAccessibleName(QStringLiteral("Inbox 열기"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    resize(int(InboxPlacement::handleWidth), int(InboxPlacement::handleHeight));
    setToolTip(tooltipText(controller ? controller->toggleKeyText() : QString()));
}

InboxHandleView::~InboxHandleView() = default;

QString InboxHandleView::tooltipText(const QString &toggleKeyText)
{
    return QStringLiteral("Inbox · 클릭하면 열어요 (") + toggleKeyText
           + QStringLiteral("). 닫힌 채 끌어 다른 모니터 벽에 놓으면 그쪽으로 옮기고, 열린 채 옆으로 끌면 폭을 정해요");
}

void InboxHandleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a compositor the transparent corners would show black: cut them off.
    setMask(QRegion(bodyPath(rect()).toFillPolygon().toPolygon()));
}

void InboxHandleView::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    update();
}

void InboxHandleView::setGlows(bool glows)
{
    if (m_glows == glows)
        return;
    m_glows = glows;
    updateGlow();
    update();
}

bool InboxHandleView::isPulsing() const
{
    return m_pulse && m_pulse->state() == QAbstractAnimation::Running;
}

void InboxHandleView::updateGlow()
{
    if (m_pulse) {
        m_pulse->stop();
        m_pulse->deleteLater();
        m_pulse = nullptr;
    }
    m_pulseOpacity = 0;
    if (!m_glows || (m_controller && m_controller->reduceMotion))
        return;
    // 0.1 → 0.8 over 1.1 s and back, for ever.
    m_pulse = new QVariantAnimation(this);
    m_pulse->setDuration(2200);
    m_pulse->setStartValue(0.1);
    m_pulse->setKeyValueAt(0.5, 0.8);
    m_pulse->setEndValue(0.1);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pulseOpacity = value.toDouble();
        update();
    });
    m_pulse->start();
}

void InboxHandleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath body = bodyPath(bounds);
    const QColor accent = VosselTheme::accent();
    painter.fillPath(body, VosselTheme::sidebar());
    if (m_glows) {
        QColor tint = accent;
        tint.setAlphaF(0.22f);
        painter.fillPath(body, tint);
    }
    if (m_pulseOpacity > 0) {
        QColor pulse = accent;
        pulse.setAlphaF(float(0.35 * m_pulseOpacity));
        painter.fillPath(body, pulse);
    }
    QColor outline = m_glows ? accent : VosselTheme::muted();
    if (!m_glows)
        outline.setAlphaF(0.6f);
    painter.strokePath(body, QPen(outline, m_glows ? 1.5 : 1));

    // The grip stands centred in what the badge leaves free.
    const double badgeSpace = (m_count > 0 ? 24 : 0) + 8;
    const double free = bounds.height() - badgeSpace;
    const double gripHeight = std::min(free - 12, 30.0);
    const double gripTop = badgeSpace + (free - gripHeight) * 0.5 - 2;
    QColor grip = accent;
    grip.setAlphaF(m_glows ? 1.0f : 0.85f);
    QPainterPath gripPath;
    gripPath.addRoundedRect(QRectF(bounds.center().x() - 1.75, gripTop, 3.5, gripHeight), 1.75, 1.75);
    painter.fillPath(gripPath, grip);

    const QString badge = InboxHandleRules::badgeText(m_count);
    if (badge.isEmpty())
        return;
    QFont font = painter.font();
    font.setWeight(QFont::DemiBold);
    double size = 10;
    font.setPixelSize(int(size));
    while (QFontMetricsF(font).horizontalAdvance(badge) > bounds.width() - 4 && size - 0.5 >= 6) {
        size -= 0.5;
        font.setPixelSize(std::max(1, int(std::lround(size))));
    }
    painter.setFont(font);
    painter.setPen(m_glows ? VosselTheme::ink() : accent);
    const QFontMetricsF metrics(font);
    painter.drawText(QRectF(0, 8, bounds.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, badge);
}

void InboxHandleView::enterEvent(QEnterEvent *)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton || !m_controller)
        return;
    m_controller->handleHovered();
}

void InboxHandleView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->globalPosition();
    m_axis.reset();
}

void InboxHandleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressPoint)
        return;
    const QPointF point = event->globalPosition();
    if (!m_axis) {
        const bool open = m_controller && m_controller->isOpen();
        m_axis = InboxHandleRules::chooseAxis(*m_pressPoint, point, open);
        if (!m_axis)
            return;
    }
    if (m_controller)
        m_controller->handleDrag({*m_axis, false}, point);
}

void InboxHandleView::mouseReleaseEvent(QMouseEvent *event)
{
    const auto axis = m_axis;
    m_pressPoint.reset();
    m_axis.reset();
    if (!m_controller)
        return;
    if (!axis) {
        m_controller->handleClicked();
        return;
    }
    m_controller->handleDrag({*axis, true}, event->globalPosition());
}

void InboxHandleView::dragEnterEvent(QDragEnterEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_dropTimerPending || !m_controller)
        return;
    m_dropTimerPending = true;
    m_dropTimer = m_controller->clock()->schedule(InboxHandleRules::dropOpenDelay, [this] {
        m_dropTimerPending = false;
        if (m_controller && !m_controller->isOpen())
            m_controller->open(false);
    });
}

void InboxHandleView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropTimer.cancel();
    m_dropTimerPending = false;
}

void InboxHandleView::dropEvent(QDropEvent *event)
{
    m_dropTimer.cancel();
    m_dropTimerPending = false;
    // The handle never takes the content itself: the user drops it into the open panel.
    event->ignore();
    if (m_controller && !m_controller->isOpen())
        m_controller->open(false);
}

} // namespace vossel
