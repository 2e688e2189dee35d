#include "vossel/Inbox/InboxCanvasView.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxPinState.h"
#include "vossel/Inbox/InboxQuickSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace vossel {

namespace {

constexpr int headerHeight = 38;
constexpr double cornerRadius = 14;

// A 22-point button that paints one symbol in the asked colour.
class InboxHeaderButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    std::function<QString()> symbol;
    std::function<QColor()> colour;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            QColor hover = VosselTheme::muted();
            hover.setAlphaF(0.15f);
            QPainterPath back;
            back.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
            painter.fillPath(back, hover);
        }
        if (!symbol || !colour)
            return;
        VosselSymbol::paintNamed(painter, symbol(), rect(), colour(), 11, QFont::Medium);
    }
};

QPainterPath panelShape(const QRectF &bounds)
{
    // Rounded on the side away from the screen edge only.
    QPainterPath path;
    path.addRoundedRect(bounds.adjusted(0, 0, cornerRadius, 0), cornerRadius, cornerRadius);
    QPainterPath clip;
    clip.addRect(bounds);
    return path.intersected(clip);
}

} // namespace

InboxCanvasView::InboxCanvasView(InboxCanvasController *controller, InboxPinState *pin, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_pin(pin)
{
    setObjectName(QStringLiteral("inbox-canvas"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("inbox-header"));
    header->setFixedHeight(headerHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);

    auto *title = new QLabel(QStringLiteral("Inbox"), header);
    title->setObjectName(QStringLiteral("inbox-title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, VosselTheme::ink());
    title->setPalette(palette);

    m_count = new QLabel(QStringLiteral("0"), header);
    m_count->setObjectName(QStringLiteral("inbox-count"));
    QFont countFont = m_count->font();
    countFont.setPixelSize(11);
    m_count->setFont(countFont);
    palette.setColor(QPalette::WindowText, VosselTheme::muted());
    m_count->setPalette(palette);

    row->addWidget(title);
    row->addWidget(m_count);
    row->addStretch(1);

    m_openVossel = makeButton(QStringLiteral("inbox-open-vossel"), QStringLiteral("Vossel 열기"));
    m_newMemo = makeButton(QStringLiteral("inbox-new-memo"),
                           QStringLiteral("새 메모 (Inbox를 열고 바로 쳐도 돼요, ")
                               + (controller ? controller->newMemoKeyText() : QString()) + QStringLiteral(")"));
    m_newMemo->setAccessibleName(QStringLiteral("새 메모"));
    m_pinButton = makeButton(QStringLiteral("inbox-pin"), pinTitle(false));
    m_settings = makeButton(QStringLiteral("inbox-settings"), QStringLiteral("Inbox 설정"));
    for (QToolButton *button : {m_openVossel, m_newMemo, m_pinButton, m_settings})
        row->addWidget(button);

    auto *openVossel = static_cast<InboxHeaderButton *>(m_openVossel);
    openVossel->symbol = [] { return QStringLiteral("macwindow"); };
    openVossel->colour = [] { return VosselTheme::muted(); };
    auto *newMemo = static_cast<InboxHeaderButton *>(m_newMemo);
    newMemo->symbol = [] { return QStringLiteral("plus"); };
    newMemo->colour = [] { return VosselTheme::muted(); };
    auto *pinButton = static_cast<InboxHeaderButton *>(m_pinButton);
    pinButton->symbol = [this] {
        return m_pin && m_pin->isPinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin");
    };
    pinButton->colour = [this] { return m_pin && m_pin->isPinned() ? VosselTheme::accent() : VosselTheme::muted(); };
    auto *settings = static_cast<InboxHeaderButton *>(m_settings);
    settings->symbol = [] { return QStringLiteral("gearshape"); };
    settings->colour = [this] {
        return m_pin && m_pin->showsSettings() ? VosselTheme::accent() : VosselTheme::muted();
    };

    connect(m_openVossel, &QToolButton::clicked, this, [this] {
        if (m_controller && m_controller->showLibraryWindow)
            m_controller->showLibraryWindow();
    });
    connect(m_newMemo, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->writeNewMemoFromAnywhere();
    });
    connect(m_pinButton, &QToolButton::clicked, this, [this] {
        if (m_controller && m_pin)
            m_controller->setPinned(!m_pin->isPinned());
    });
    connect(m_settings, &QToolButton::clicked, this, [this] {
        if (m_pin)
            m_pin->setShowsSettings(!m_pin->showsSettings());
    });
    if (m_pin) {
        connect(m_pin, &InboxPinState::changed, this, &InboxCanvasView::refreshButtons);
        connect(m_pin, &InboxPinState::showsSettingsChanged, this, &InboxCanvasView::showSettings);
    }

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    row->setSizeConstraint(QLayout::SetNoConstraint);
    header->setMinimumWidth(1);
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_layout->addWidget(header);
    auto *rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("inbox-rule"));
    rule->setFixedHeight(1);
    m_layout->addWidget(rule);
    m_layout->addStretch(1);
}

QToolButton *InboxCanvasView::makeButton(const QString &objectName, const QString &title)
{
    auto *button = new InboxHeaderButton(this);
    button->setObjectName(objectName);
    button->setToolTip(title);
    button->setAccessibleName(title);
    button->setFixedSize(22, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void InboxCanvasView::refreshButtons()
{
    if (!m_pin)
        return;
    const QString title = pinTitle(m_pin->isPinned());
    m_pinButton->setToolTip(title);
    m_pinButton->setAccessibleName(title);
    m_pinButton->update();
    m_settings->update();
}

void InboxCanvasView::showSettings(bool shows)
{
    if (!shows) {
        if (m_quickSettings)
            m_quickSettings->hide();
        return;
    }
    if (!m_quickSettings) {
        m_quickSettings = new InboxQuickSettings(m_controller, this);
        // A click elsewhere closes the popup; the pin state follows.
        m_quickSettings->installEventFilter(this);
    }
    m_quickSettings->adjustSize();
    const QPoint below = m_settings->mapToGlobal(QPoint(m_settings->width() / 2, m_settings->height() + 4));
    m_quickSettings->move(below.x() - m_quickSettings->width() + m_settings->width() / 2 + 4, below.y());
    m_quickSettings->show();
}

bool InboxCanvasView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_quickSettings && event->type() == QEvent::Hide && m_pin)
        m_pin->setShowsSettings(false);
    return QWidget::eventFilter(watched, event);
}

void InboxCanvasView::setCount(int count)
{
    m_count->setText(QString::number(count));
}

void InboxCanvasView::setCanvasWidget(QWidget *canvas)
{
    if (m_canvas) {
        m_layout->removeWidget(m_canvas);
        m_canvas->deleteLater();
    } else {
        delete m_layout->takeAt(m_layout->count() - 1);
    }
    m_canvas = canvas;
    if (canvas) {
        canvas->setParent(this);
        m_layout->addWidget(canvas, 1);
    } else {
        m_layout->addStretch(1);
    }
}

void InboxCanvasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a compositor the transparent corners would show black: cut them off.
    if (QWidget *panel = window(); panel && panel != this)
        panel->setMask(QRegion(panelShape(QRectF(rect()).translated(mapTo(panel, QPoint(0, 0))))
                                   .toFillPolygon()
                                   .toPolygon()));
}

void InboxCanvasView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath shape = panelShape(bounds);
    painter.fillPath(shape, VosselTheme::canvas());
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, bounds.width(), headerHeight), VosselTheme::sidebar());
    painter.fillRect(QRectF(0, headerHeight, bounds.width(), 1), VosselTheme::line());
    painter.restore();
    QColor border = VosselTheme::muted();
    border.setAlphaF(0.6f);
    painter.strokePath(panelShape(bounds.adjusted(0.5, 0.5, 0, -0.5)), QPen(border, 1));
}

} // namespace vossel
