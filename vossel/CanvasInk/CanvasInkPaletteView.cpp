#include "vossel/CanvasInk/CanvasInkPaletteView.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace vossel {
namespace {

QString tr_(const char16_t *korean)
{
    return CoreStrings::localized(QString::fromUtf16(korean));
}

QColor swatchColor(CanvasInkColor color)
{
    if (const auto rgb = fixedRGB(color))
        return QColor::fromRgbF(float(rgb->red), float(rgb->green), float(rgb->blue));
    return VosselTheme::accent();
}

QPushButton *roundedButton(const QString &text, const QRect &frame, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(frame);
    button->setFont(VosselFont::system(11, QFont::Medium));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CanvasInkSwatchButton::CanvasInkSwatchButton(CanvasInkColor color, QWidget *parent)
    : QAbstractButton(parent)
    , inkColor(color)
{
    setAccessibleName(title(color));
    setFocusPolicy(Qt::NoFocus);
}

void CanvasInkSwatchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (isChosen) {
        p.setPen(QPen(VosselTheme::ink(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(bounds.adjusted(2, 2, -2, -2)); // inset 1 plus half the ring's width
    }
    p.setPen(Qt::NoPen);
    p.setBrush(swatchColor(inkColor));
    p.drawEllipse(bounds.adjusted(5, 5, -5, -5));
}

CanvasInkPaletteView::CanvasInkPaletteView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-ink-palette"));
    resize(paletteWidth, paletteHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);

    auto *titleLabel = new QLabel(tr_(u"그리기 도구"), this);
    titleLabel->setGeometry(14, 9, 160, 20);
    titleLabel->setFont(VosselFont::system(13, QFont::DemiBold));
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *close = roundedButton(tr_(u"완료"), QRect(203, 6, 45, 25), this);
    close->setObjectName(QStringLiteral("canvas-ink-close"));
    connect(close, &QPushButton::clicked, this, &CanvasInkPaletteView::closePalette);

    // A segmented control: four exclusive buttons side by side.
    tools = new QButtonGroup(this);
    tools->setExclusive(true);
    const QString toolTitles[] = {tr_(u"펜"), tr_(u"연필"), tr_(u"형광펜"), tr_(u"지우개")};
    const int segmentWidth = 236 / 4;
    for (int i = 0; i < 4; ++i) {
        auto *segment = new QToolButton(this);
        segment->setText(toolTitles[i]);
        segment->setCheckable(true);
        segment->setGeometry(12 + i * segmentWidth, 41, i == 3 ? 236 - 3 * segmentWidth : segmentWidth, 29);
        segment->setFont(VosselFont::system(11, QFont::Medium));
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setAccessibleName(tr_(u"펜 종류"));
        tools->addButton(segment, i);
    }
    connect(tools, &QButtonGroup::idClicked, this, [this](int) { toolChanged(); });

    for (CanvasInkColor color : allCases<CanvasInkColor>()) {
        auto *swatch = new CanvasInkSwatchButton(color, this);
        swatch->setGeometry(17 + 39 * int(swatches.size()), 81, 28, 28);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatch] { colorChanged(swatch); });
        swatches.push_back(swatch);
    }

    widthTitle = new QLabel(tr_(u"굵기"), this);
    widthTitle->setGeometry(15, 126, 36, 17);
    widthTitle->setFont(VosselFont::system(11, QFont::Medium));

    thickness = new QSlider(Qt::Horizontal, this);
    thickness->setObjectName(QStringLiteral("canvas-ink-thickness"));
    thickness->setGeometry(57, 119, 135, 26);
    thickness->setRange(1 * sliderScale, 12 * sliderScale);
    thickness->setValue(int(std::lround(2.8 * sliderScale)));
    thickness->setTracking(true);
    thickness->setAccessibleName(tr_(u"선 굵기"));
    thickness->setFocusPolicy(Qt::NoFocus);
    connect(thickness, &QSlider::valueChanged, this, [this](int) { widthChanged(); });

    thicknessLabel = new QLabel(QStringLiteral("3 pt"), this);
    thicknessLabel->setGeometry(197, 125, 49, 18);
    thicknessLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    thicknessLabel->setFont(VosselFont::system(11, QFont::Medium));

    undoButton = roundedButton(tr_(u"마지막 선 지우기"), QRect(12, 159, 141, 25), this);
    undoButton->setObjectName(QStringLiteral("canvas-ink-undo"));
    undoButton->setEnabled(false);
    connect(undoButton, &QPushButton::clicked, this, &CanvasInkPaletteView::undoLastInk);
    clearButton = roundedButton(tr_(u"모두 지우기"), QRect(158, 159, 90, 25), this);
    clearButton->setObjectName(QStringLiteral("canvas-ink-clear"));
    clearButton->setEnabled(false);
    connect(clearButton, &QPushButton::clicked, this, &CanvasInkPaletteView::clearInk);

    QPalette secondary = palette();
    secondary.setColor(QPalette::WindowText, VosselTheme::muted());
    widthTitle->setPalette(secondary);
    thicknessLabel->setPalette(secondary);
    refresh();
}

void CanvasInkPaletteView::refresh()
{
    const auto cases = allCases<CanvasInkTool>();
    int segment = 0;
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == style.tool)
            segment = int(i);
    if (auto *button = tools->button(segment))
        button->setChecked(true);
    {
        const QSignalBlocker block(thickness);
        thickness->setValue(int(std::lround(style.width * sliderScale)));
    }
    const bool eraser = style.tool == CanvasInkTool::eraser;
    widthTitle->setText(eraser ? tr_(u"크기") : tr_(u"굵기"));
    thicknessLabel->setText(eraser ? QString::asprintf("%.0f pt", style.width * widthFactor(CanvasInkTool::eraser))
                                   : QString::asprintf("%.1f pt", style.width));
    for (auto *swatch : swatches) {
        swatch->isChosen = swatch->inkColor == style.color;
        swatch->update();
    }
}

void CanvasInkPaletteView::setHasInk(bool value)
{
    hasInk = value;
    undoButton->setEnabled(value);
    clearButton->setEnabled(value);
}

void CanvasInkPaletteView::toolChanged()
{
    const int segment = tools->checkedId();
    const auto cases = allCases<CanvasInkTool>();
    if (segment < 0 || segment >= int(cases.size()))
        return;
    style.tool = cases[size_t(segment)];
    refresh();
    if (onStyleChanged)
        onStyleChanged(style);
}

void CanvasInkPaletteView::colorChanged(CanvasInkSwatchButton *sender)
{
    style.color = sender->inkColor;
    refresh();
    if (onStyleChanged)
        onStyleChanged(style);
}

void CanvasInkPaletteView::widthChanged()
{
    const double value = double(thickness->value()) / sliderScale;
    style.width = std::round(value * 10) / 10; // halves away from zero
    refresh();
    if (onStyleChanged)
        onStyleChanged(style);
}

void CanvasInkPaletteView::closePalette()
{
    if (onClose)
        onClose();
}

void CanvasInkPaletteView::undoLastInk()
{
    if (onUndo)
        onUndo();
}

void CanvasInkPaletteView::clearInk()
{
    if (onClear)
        onClear();
}

void CanvasInkPaletteView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(VosselTheme::line(), 1));
    p.setBrush(VosselTheme::paper());
    p.drawRoundedRect(box, 13, 13);
}

void CanvasInkPaletteView::mousePressEvent(QMouseEvent *event)
{
    dragOrigin = onDragOrigin ? onDragOrigin() : pos();
    dragScreenPoint = window() ? std::optional<QPoint>(event->globalPosition().toPoint()) : std::nullopt;
    setCursor(Qt::ClosedHandCursor);
}

void CanvasInkPaletteView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragOrigin || !dragScreenPoint || !window()) {
        setCursor(dragStrip().contains(event->position().toPoint()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    if (onMove)
        onMove(*dragOrigin + (event->globalPosition().toPoint() - *dragScreenPoint));
}

void CanvasInkPaletteView::mouseReleaseEvent(QMouseEvent *)
{
    dragOrigin.reset();
    dragScreenPoint.reset();
    setCursor(Qt::OpenHandCursor);
}

} // namespace vossel
