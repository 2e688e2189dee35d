#include "vossel/CanvasMedia/CanvasPictureInPicture.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

namespace vossel {
namespace {

QToolButton *barButton(SymbolName symbol, const QString &label, const QString &id, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(id);
    button->setFixedSize(22, 22);
    button->setAutoRaise(true);
    button->setIcon(VosselSymbol::icon(symbol, 11, VosselTheme::muted(), QFont::Medium));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CanvasPictureInPicture::CanvasPictureInPicture(std::shared_ptr<UserDefaults> defaults)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_defaults(std::move(defaults))
{
    setObjectName(QStringLiteral("canvas-picture-in-picture"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(panelWidth, panelHeight);
    // Without a compositor the translucent corners would show black: cut them off.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 10, 10);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));

    auto *bar = new QWidget(this);
    bar->setGeometry(0, 0, panelWidth, barHeight);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 4, 0);
    row->setSpacing(4);
    m_title = new QLabel(bar);
    m_title->setFont(VosselFont::system(11, QFont::Medium));
    QPalette ink = m_title->palette();
    ink.setColor(QPalette::WindowText, VosselTheme::ink());
    m_title->setPalette(ink);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 1);
    auto *back = barButton(u"arrow.uturn.backward",
                           CoreStrings::localized(QStringLiteral("캔버스의 카드로 돌아가기")), QStringLiteral("pip-return"), bar);
    auto *close = barButton(u"xmark", CoreStrings::localized(QStringLiteral("영상 닫기")),
                            QStringLiteral("pip-close"), bar);
    row->addWidget(back);
    row->addWidget(close);
    connect(back, &QToolButton::clicked, this, [this] {
        if (onReturn)
            onReturn();
    });
    connect(close, &QToolButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });

    m_videoArea = new QWidget(this);
    m_videoArea->setObjectName(QStringLiteral("pip-video-area"));
    m_videoArea->setGeometry(0, barHeight, panelWidth, panelHeight - barHeight);
    setTitle(QString());
}

void CanvasPictureInPicture::setTitle(const QString &title)
{
    m_titleText = title;
    m_title->setText(shownTitle());
}

QString CanvasPictureInPicture::shownTitle() const
{
    return m_titleText.isEmpty() ? CoreStrings::localized(QStringLiteral("영상")) : m_titleText;
}

void CanvasPictureInPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    p.setClipPath(shape);
    p.fillRect(rect(), Qt::black);
    p.fillRect(QRect(0, 0, panelWidth, barHeight), VosselTheme::paper());
}

std::optional<QPoint> CanvasPictureInPicture::parseOrigin(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\{\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\}$)"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QPoint(int(std::lround(match.captured(1).toDouble())), int(std::lround(match.captured(2).toDouble())));
}

QString CanvasPictureInPicture::originText(QPoint origin)
{
    return QStringLiteral("{%1, %2}").arg(origin.x()).arg(origin.y());
}

bool CanvasPictureInPicture::originIsVisible(QPoint origin, QSize size, const QList<QRect> &screenAreas)
{
    const QRect panel(origin, size);
    for (const QRect &area : screenAreas)
        if (area.intersected(panel).width() >= 80)
            return true;
    return false;
}

void CanvasPictureInPicture::placeOnScreen(QScreen *screen)
{
    if (const auto saved = m_defaults->stringValue(originKey)) {
        // An unreadable value counts as the point 0, 0 and still has to be visible.
        const QPoint origin = parseOrigin(*saved).value_or(QPoint(0, 0));
        QList<QRect> areas;
        for (QScreen *s : QGuiApplication::screens())
            areas << s->availableGeometry();
        if (originIsVisible(origin, size(), areas)) {
            move(origin);
            return;
        }
    }
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + 16, area.bottom() + 1 - 16 - height());
}

void CanvasPictureInPicture::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && at.y() < barHeight && at.x() < width() - buttonsWidth) {
        m_dragOffset = event->globalPosition().toPoint() - pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CanvasPictureInPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragOffset) {
        move(event->globalPosition().toPoint() - *m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CanvasPictureInPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragOffset) {
        m_dragOffset.reset();
        m_defaults->setString(originKey, originText(pos()));
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace vossel
