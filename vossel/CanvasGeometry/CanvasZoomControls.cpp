#include "vossel/CanvasGeometry/CanvasZoomControls.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasGeometry/CanvasPainting.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vossel {

namespace {

// The percentage between the buttons; painted, with equal digit cells.
class PercentLabel final : public QWidget
{
public:
    explicit PercentLabel(CanvasZoomControls *bar) : QWidget(bar), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        CanvasPainting::drawTabularText(p, rect(), QStringLiteral("%1%").arg(CanvasZoomControls::percent(m_bar->zoom())),
                                        VosselFont::system(11, QFont::DemiBold), VosselTheme::ink());
    }

private:
    CanvasZoomControls *m_bar;
};

} // namespace

CanvasSymbolButton::CanvasSymbolButton(SymbolName symbol, double symbolSize, QFont::Weight weight, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol), m_symbolSize(symbolSize), m_weight(weight)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CanvasSymbolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    if (m_disc) {
        const QRectF circle = r.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(CanvasPainting::withAlpha(VosselTheme::line(), 0.9), 1));
        p.setBrush(CanvasPainting::withAlpha(VosselTheme::paper(), 0.94));
        p.drawEllipse(circle);
    }
    QColor tint = m_tint.isValid() ? m_tint : VosselTheme::accent();
    if (!isEnabled())
        tint = CanvasPainting::withAlpha(tint, 0.35);
    else if (isDown())
        tint = CanvasPainting::withAlpha(tint, 0.6);
    VosselSymbol::paint(p, m_symbol, r, tint, m_symbolSize, m_weight);
}

CanvasZoomControls::CanvasZoomControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-zoom-controls"));
    setFixedSize(132, 40);
    setAttribute(Qt::WA_TranslucentBackground);
    m_out = new CanvasSymbolButton(u"minus", 11, QFont::DemiBold, this);
    m_out->setObjectName(QStringLiteral("canvas-zoom-out"));
    m_out->setToolTip(QStringLiteral("캔버스 축소"));
    m_out->setAccessibleName(QStringLiteral("캔버스 축소"));
    m_in = new CanvasSymbolButton(u"plus", 11, QFont::DemiBold, this);
    m_in->setObjectName(QStringLiteral("canvas-zoom-in"));
    m_in->setToolTip(QStringLiteral("캔버스 확대"));
    m_in->setAccessibleName(QStringLiteral("캔버스 확대"));
    m_label = new PercentLabel(this);
    m_label->setObjectName(QStringLiteral("canvas-zoom-percent"));
    // Inset 5, row spacing 2: 26 + 2 + 68 + 2 + 26 across 122 points.
    m_out->setGeometry(5, 7, 26, 26);
    m_label->setGeometry(33, 7, 66, 26);
    m_in->setGeometry(101, 7, 26, 26);
    connect(m_out, &QAbstractButton::clicked, this, [this] {
        if (onZoomOut)
            onZoomOut();
    });
    connect(m_in, &QAbstractButton::clicked, this, [this] {
        if (onZoomIn)
            onZoomIn();
    });
    CanvasPainting::addShadow(this, CanvasPainting::withAlpha(VosselTheme::ink(), 0.06), 5, QPointF(0, 2));
    setZoom(1);
}

int CanvasZoomControls::percent(double zoom)
{
    if (!std::isfinite(zoom))
        return 100;
    if (zoom < 0.3)
        return 30;
    return int(std::round(std::min(zoom, 1.0) * 100));
}

void CanvasZoomControls::setZoom(double zoom)
{
    m_zoom = zoom;
    const QString shown = QString::number(percent(zoom)) + QLatin1Char('%');
    m_out->setEnabled(!(zoom <= 0.3001));
    m_in->setEnabled(!(zoom >= 0.9999));
    m_label->setAccessibleName(QStringLiteral("캔버스 확대 비율 ") + shown);
    setToolTip(QStringLiteral("확대 비율 ") + shown);
    setAccessibleName(QStringLiteral("캔버스 확대 비율 ") + shown);
    setAccessibleDescription(QStringLiteral("캔버스 확대 비율 ") + shown);
    update();
    m_label->update();
}

void CanvasZoomControls::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    p.fillPath(shape, CanvasPainting::withAlpha(VosselTheme::paper(), 0.97));
    p.setPen(QPen(VosselTheme::line(), 1));
    p.drawPath(shape);
}

void CanvasZoomControls::enterEvent(QEnterEvent *)
{
    emit hoverChanged(true);
}

void CanvasZoomControls::leaveEvent(QEvent *)
{
    emit hoverChanged(false);
}

} // namespace vossel
