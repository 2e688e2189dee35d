#include "theme/Controls/VosselProgressBar.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/ThemeStrings.h"
#include "theme/Skin/VosselTheme.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vossel {

VosselProgressBar::VosselProgressBar(double value, double total, double height, QWidget *parent)
    : QWidget(parent), m_value(value), m_total(total), m_height(height)
{
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(themeLocalized("진행률"));
}

double VosselProgressBar::share(double value, double total)
{
    if (!std::isfinite(value) || !std::isfinite(total) || total <= 0)
        return 0;
    return std::clamp(value / total, 0.0, 1.0);
}

QString VosselProgressBar::accessibilityValue() const
{
    return QString::number(qint64(std::trunc(share() * 100))) + u'%';
}

QSize VosselProgressBar::sizeHint() const
{
    return QSize(120, int(std::ceil(m_height)));
}

void VosselProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, width(), m_height);
    painter.fillPath(ControlPainting::capsule(track), VosselTheme::progressTrack());
    const double fill = fillWidth(width());
    if (fill > 0)
        painter.fillPath(ControlPainting::capsule(QRectF(0, 0, fill, m_height)), VosselTheme::progressFill());
}

} // namespace vossel
