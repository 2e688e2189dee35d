#include "theme/Controls/VosselSelectBox.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

namespace vossel {

using namespace ControlPainting;

namespace {
constexpr double chevronSize = 9;
constexpr int widgetMax = QWIDGETSIZE_MAX;
} // namespace

VosselSelectBox::VosselSelectBox(QString title, QVariant selection, QString display, std::optional<double> width,
                                 double maxWidth, double height, std::vector<Row> options, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_selection(std::move(selection)), m_display(std::move(display)),
      m_width(width), m_maxWidth(maxWidth), m_height(height), m_options(std::move(options))
{
    setAccessibleName(m_title);
    setFont(VosselFont::system(12.5));
    setFixedHeight(int(std::ceil(height)));
    setFocusPolicy(Qt::TabFocus);
    if (m_width) {
        setFixedWidth(int(std::ceil(*m_width)));
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMaximumWidth(std::isfinite(maxWidth) ? int(std::min<double>(maxWidth, widgetMax)) : widgetMax);
    }
}

void VosselSelectBox::setDisplay(const QString &display)
{
    m_display = display;
    updateGeometry();
    update();
}

QSize VosselSelectBox::sizeHint() const
{
    const double natural = 2 * horizontalPadding + textWidth(font(), m_display) + spacing + chevronSize;
    const double width = m_width ? *m_width : std::min(natural, m_maxWidth);
    return QSize(int(std::ceil(width)), int(std::ceil(m_height)));
}

QMenu *VosselSelectBox::makeMenu()
{
    auto *menu = new QMenu(this);
    menu->setTitle(m_title);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const Row &row : m_options) {
        if (!row.value) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(row.text);
        action->setCheckable(true);
        action->setChecked(*row.value == m_selection);
        group->addAction(action);
        const QVariant value = *row.value;
        connect(action, &QAction::triggered, this, [this, value] {
            m_selection = value;
            emit selectionChanged(value);
        });
    }
    return menu;
}

void VosselSelectBox::openMenu()
{
    if (!isEnabled())
        return;
    QMenu *menu = makeMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(width());
    menu->popup(mapToGlobal(QPoint(0, height())));
}

void VosselSelectBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        openMenu();
}

void VosselSelectBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Down)
        openMenu();
    else
        QWidget::keyPressEvent(event);
}

void VosselSelectBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(enabledOpacity(this, disabledOpacity));
    fillAndStrokeInside(painter, rect(), VosselTheme::controlCornerRadius(), VosselTheme::controlSurface(),
                        VosselTheme::controlBorder(), 1);
    const QRectF content = QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QRectF chevron(content.right() - chevronSize, 0, chevronSize, height());
    VosselSymbol::paint(painter, u"chevron.up.chevron.down", chevron, VosselTheme::muted(), chevronSize,
                        QFont::DemiBold);
    const double textSpace = std::max(0.0, content.width() - chevronSize - spacing);
    painter.setFont(font());
    painter.setPen(VosselTheme::controlForeground());
    painter.drawText(QRectF(content.left(), 0, textSpace, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     elided(font(), m_display, textSpace));
}

} // namespace vossel
