#include "vossel/CanvasFurniture/CanvasForeignDragGhost.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

namespace vossel {

namespace {
constexpr int pointerLeft = 34;
constexpr int pointerAbove = 14;
} // namespace

CanvasForeignDragGhostView::CanvasForeignDragGhostView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-foreign-drag-ghost"));
    setFixedSize(width, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasForeignDragGhostView::setContent(const QString &title, int count)
{
    m_title = title;
    m_count = count;
    setAccessibleName(shownTitle());
    update();
}

void CanvasForeignDragGhostView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame(0.5, 0.5, width - 1, height - 1);
    QColor line = VosselTheme::accent();
    line.setAlphaF(0.6);
    painter.setBrush(VosselTheme::paper());
    painter.setPen(QPen(line, 1));
    painter.drawRoundedRect(frame, 9, 9);

    // Badge first, so the title takes what is left of the row.
    const QFont badgeFont = VosselFont::system(10, QFont::Bold);
    const QString countText = QString::number(m_count);
    const double badgeWidth = m_count >= 2 ? QFontMetricsF(badgeFont).horizontalAdvance(countText) + 12 : 0;
    const double rowWidth = width - 20;
    const double titleWidth = rowWidth - (badgeWidth > 0 ? badgeWidth + 8 : 0);

    const QFont titleFont = VosselFont::system(11.5, QFont::DemiBold);
    const QFontMetricsF metrics(titleFont);
    // At most two lines; the second is cut with an ellipsis.
    QTextLayout layout(shownTitle(), titleFont);
    QStringList lines;
    layout.beginLayout();
    for (int i = 0; i < 2; ++i) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(titleWidth);
        const QString text = shownTitle().mid(textLine.textStart(), textLine.textLength());
        lines << (i == 1 ? metrics.elidedText(shownTitle().mid(textLine.textStart()), Qt::ElideRight, titleWidth)
                         : text.trimmed());
    }
    layout.endLayout();
    double usedWidth = 0;
    for (const QString &l : lines)
        usedWidth = std::max(usedWidth, metrics.horizontalAdvance(l));
    const double contentWidth = usedWidth + (badgeWidth > 0 ? 8 + badgeWidth : 0);
    double x = (width - contentWidth) / 2;
    const double textHeight = metrics.height() * lines.size();
    double y = (height - textHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(VosselTheme::ink());
    for (const QString &l : lines) {
        painter.drawText(QRectF(x, y, usedWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, l);
        y += metrics.height();
    }
    if (badgeWidth > 0) {
        const QRectF badge(x + usedWidth + 8, (height - 18) / 2.0, badgeWidth, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VosselTheme::accent());
        painter.drawRoundedRect(badge, 9, 9);
        painter.setFont(badgeFont);
        painter.setPen(VosselTheme::paper());
        painter.drawText(badge, Qt::AlignCenter, countText);
    }
}

CanvasForeignDragGhost &CanvasForeignDragGhost::shared()
{
    static CanvasForeignDragGhost ghost;
    return ghost;
}

void CanvasForeignDragGhost::show(const QString &title, int count, QPoint globalPoint)
{
    if (!m_panel) {
        auto *panel = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                               Qt::WindowTransparentForInput);
        panel->setObjectName(QStringLiteral("canvas-foreign-drag-panel"));
        panel->setAttribute(Qt::WA_TranslucentBackground);
        panel->setAttribute(Qt::WA_ShowWithoutActivating);
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->setFixedSize(CanvasForeignDragGhostView::width, CanvasForeignDragGhostView::height);
        m_panel = panel;
    }
    if (!m_shown || m_shown->first != title || m_shown->second != count) {
        m_shown = std::pair{title, count};
        delete m_content;
        m_content = new CanvasForeignDragGhostView(m_panel);
        m_content->setContent(title, count);
        m_content->show();
        ++m_builds;
    }
    m_panel->move(globalPoint.x() - pointerLeft, globalPoint.y() - pointerAbove);
    if (!m_panel->isVisible())
        m_panel->show();
}

void CanvasForeignDragGhost::hide()
{
    if (m_panel)
        m_panel->hide();
    m_shown.reset();
}

} // namespace vossel
