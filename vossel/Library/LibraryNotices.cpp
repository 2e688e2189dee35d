#include "vossel/Library/LibraryNotices.h"

#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vossel {

QString LibraryNoticeTexts::archive(int companionCount)
{
    if (companionCount > 0)
        return QStringLiteral("연결된 메모 %1개와 함께 보관했어요").arg(companionCount);
    return QStringLiteral("메모를 보관했어요");
}

QString LibraryNoticeTexts::canvasArchive(const QString &canvasName)
{
    return QStringLiteral("‘%1’ 캔버스의 모든 메모를 보관함으로 이동했어요.").arg(canvasName);
}

QString LibraryNoticeTexts::move(int noteCount, const QString &canvasName)
{
    if (noteCount > 1)
        return QStringLiteral("연결된 메모 %1개와 함께 ‘%2’에 옮겼어요").arg(noteCount - 1).arg(canvasName);
    return QStringLiteral("메모를 ‘%1’에 옮겼어요").arg(canvasName);
}

namespace {

LibraryNotice undoNotice(QString text, QString symbol, QString identifier, QString undoIdentifier, QString closeLabel,
                         std::function<void()> undo, std::function<void()> close)
{
    return {LibraryNotice::Kind::undo, std::move(text), std::move(symbol), std::move(identifier),
            std::move(undoIdentifier), std::move(closeLabel), std::move(undo), std::move(close)};
}

// Room around each notice for its painted shadow; the stack's spacing makes up the rest of
// the 10-pixel gap.
constexpr int shadowSide = 8;
constexpr int shadowTop = 2;
constexpr int shadowBottom = 8;

// One notice: a raised, rounded surface with a soft painted shadow.
class NoticeView : public QWidget
{
public:
    NoticeView(const LibraryNotice &notice, QWidget *parent) : QWidget(parent)
    {
        const VosselSkin &skin = VosselSkin::active();
        setObjectName(notice.identifier);
        auto *row = new QHBoxLayout(this);
        const bool error = notice.kind == LibraryNotice::Kind::error;
        row->setContentsMargins(QMargins(error ? 16 : 18, error ? 16 : 14, error ? 16 : 18, error ? 16 : 14)
                                + QMargins(shadowSide, shadowTop, shadowSide, shadowBottom));
        row->setSpacing(notice.kind == LibraryNotice::Kind::undo ? 14 : (error ? 12 : 10));
        if (notice.kind == LibraryNotice::Kind::progress) {
            auto *busy = new QProgressBar(this);
            busy->setRange(0, 0);
            busy->setFixedSize(16, 16);
            busy->setTextVisible(false);
            row->addWidget(busy);
        }
        if (!notice.symbol.isEmpty()) {
            auto *icon = new QLabel(this);
            icon->setPixmap(QPixmap::fromImage(VosselSymbol::image(
                *SymbolName::named(notice.symbol), 13, error ? QColor(0xff, 0x95, 0x00) : skin.ink)));
            row->addWidget(icon, 0, error ? Qt::AlignTop : Qt::AlignVCenter);
        }
        auto *label = new QLabel(notice.text, this);
        label->setFont(VosselFont::system(error ? 13 : 12));
        label->setStyleSheet(QStringLiteral("color: %1").arg(skin.ink.name()));
        if (error) {
            label->setWordWrap(true);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // The whole sentence shows: one line up to 460 pixels, then wrapped lines.
            const int lineWidth = QFontMetrics(label->font()).horizontalAdvance(notice.text) + 2;
            const int width = std::min(lineWidth, 460);
            label->setFixedWidth(width);
            label->setMinimumHeight(label->heightForWidth(width));
        }
        row->addWidget(label, 1);
        if (notice.undo) {
            auto *undo = new QPushButton(LibraryNoticeTexts::undo, this);
            undo->setObjectName(notice.undoIdentifier);
            undo->setFlat(true);
            undo->setCursor(Qt::PointingHandCursor);
            undo->setFont(VosselFont::system(12, QFont::DemiBold));
            undo->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                    .arg(skin.accent.name()));
            connect(undo, &QPushButton::clicked, this, notice.undo);
            row->addWidget(undo);
        }
        if (notice.close) {
            auto *close = new QToolButton(this);
            close->setAccessibleName(notice.closeLabel);
            close->setAutoRaise(true);
            close->setIcon(VosselSymbol::icon(SymbolName(u"xmark"), 10, skin.muted));
            connect(close, &QToolButton::clicked, this, notice.close);
            row->addWidget(close, 0, error ? Qt::AlignTop : Qt::AlignVCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VosselSkin &skin = VosselSkin::active();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(shadowSide, shadowTop, -shadowSide, -shadowBottom);
        // Widening translucent layers stand in for a blurred shadow (black 8 %, 4 down).
        constexpr int layers = 4;
        for (int i = layers; i > 0; --i) {
            QPainterPath layer;
            layer.addRoundedRect(body.adjusted(-i, -i + 4, i, i + 4), 12 + i, 12 + i);
            p.fillPath(layer, QColor(0, 0, 0, qRound(255 * 0.08 / layers)));
        }
        QPainterPath surface;
        surface.addRoundedRect(body, 12, 12);
        p.fillPath(surface, skin.raisedSurface);
        p.setPen(QPen(withOpacity(skin.line, 0.5), 0.5));
        p.drawPath(surface);
    }
};

} // namespace

LibraryNotice LibraryNotices::archive(int companionCount, std::function<void()> undo, std::function<void()> close)
{
    return undoNotice(LibraryNoticeTexts::archive(companionCount), QStringLiteral("archivebox"),
                      QStringLiteral("archive-notice"), QStringLiteral("undo-archive"), QStringLiteral("보관 안내 닫기"),
                      std::move(undo), std::move(close));
}

LibraryNotice LibraryNotices::canvasArchive(const QString &canvasName, std::function<void()> undo,
                                            std::function<void()> close)
{
    return undoNotice(LibraryNoticeTexts::canvasArchive(canvasName), QStringLiteral("archivebox"),
                      QStringLiteral("canvas-archive-notice"), QStringLiteral("undo-canvas-archive"),
                      QStringLiteral("보관 안내 닫기"), std::move(undo), std::move(close));
}

LibraryNotice LibraryNotices::move(int noteCount, const QString &canvasName, std::function<void()> undo,
                                   std::function<void()> close)
{
    return undoNotice(LibraryNoticeTexts::move(noteCount, canvasName), QStringLiteral("arrow.right.square"),
                      QStringLiteral("move-notice"), QStringLiteral("undo-move"), QStringLiteral("이동 안내 닫기"),
                      std::move(undo), std::move(close));
}

LibraryNotice LibraryNotices::merge(std::function<void()> undo, std::function<void()> close)
{
    return undoNotice(LibraryNoticeTexts::merge, QStringLiteral("square.on.square"), QStringLiteral("merge-notice"),
                      QStringLiteral("undo-merge"), QStringLiteral("합치기 안내 닫기"), std::move(undo),
                      std::move(close));
}

LibraryNotice LibraryNotices::split(std::function<void()> undo, std::function<void()> close)
{
    return undoNotice(LibraryNoticeTexts::split, QStringLiteral("scissors"), QStringLiteral("split-notice"),
                      QStringLiteral("undo-split"), QStringLiteral("분리 안내 닫기"), std::move(undo),
                      std::move(close));
}

LibraryNotice LibraryNotices::photoReading()
{
    LibraryNotice n;
    n.kind = LibraryNotice::Kind::progress;
    n.text = LibraryNoticeTexts::photoReading;
    n.identifier = QStringLiteral("memo-photo-reading");
    return n;
}

LibraryNotice LibraryNotices::error(const QString &text, std::function<void()> close)
{
    LibraryNotice n;
    n.kind = LibraryNotice::Kind::error;
    n.text = text;
    n.symbol = QStringLiteral("exclamationmark.circle");
    n.closeLabel = QStringLiteral("오류 닫기");
    n.close = std::move(close);
    return n;
}

LibraryNoticeStack::LibraryNoticeStack(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("library-notices"));
    auto *column = new QVBoxLayout(this);
    // The notices' own shadow margins make up part of the 10-pixel gap and the 24 padding.
    column->setContentsMargins(24 - shadowSide, 24 - shadowTop, 24 - shadowSide, 24 - shadowBottom);
    column->setSpacing(10 - shadowTop - shadowBottom);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    hide();
}

void LibraryNoticeStack::setNotices(std::vector<LibraryNotice> notices)
{
    // Unchanged notices keep their widgets (and a selection in the error text).
    auto same = [](const LibraryNotice &a, const LibraryNotice &b) {
        return a.kind == b.kind && a.text == b.text && a.identifier == b.identifier;
    };
    if (std::equal(notices.begin(), notices.end(), m_notices.begin(), m_notices.end(), same)) {
        m_notices = std::move(notices);
        return;
    }
    m_notices = std::move(notices);
    auto *column = static_cast<QVBoxLayout *>(layout());
    while (auto *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto &notice : m_notices)
        column->addWidget(new NoticeView(notice, this), 0, Qt::AlignHCenter);
    setVisible(!m_notices.empty());
    reposition();
}

void LibraryNoticeStack::reposition()
{
    if (!parentWidget())
        return;
    adjustSize();
    const QSize s = sizeHint();
    const QRect area = parentWidget()->rect();
    setGeometry(area.center().x() - s.width() / 2, area.bottom() + 1 - s.height(), s.width(), s.height());
    raise();
}

StorageFailurePanel::StorageFailurePanel(QWidget *parent)
    : QWidget(parent), m_message(new QLabel(this)), m_path(new QLabel(this))
{
    setObjectName(QStringLiteral("storage-failure"));
    const VosselSkin &skin = VosselSkin::active();
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(VosselSymbol::image(
        SymbolName(u"externaldrive.badge.exclamationmark"), 38, skin.muted)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new QLabel(QStringLiteral("메모 저장소를 확인해 주세요"), this);
    title->setFont(VosselFont::system(22));
    column->addWidget(title, 0, Qt::AlignHCenter);
    const QString muted = QStringLiteral("color: %1").arg(skin.muted.name());
    m_message->setFont(VosselFont::system(16));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(muted);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_message);
    m_path->setFont(VosselFont::monospaced(10));
    m_path->setStyleSheet(muted);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_path, 0, Qt::AlignHCenter);
    auto *button =
        new VosselButtonStyle(QStringLiteral("다시 시도"), VosselButtonStyle::Variant::primary, 32, 12, 12, this);
    button->setObjectName(QStringLiteral("retry-storage"));
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (retry)
            retry();
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
}

void StorageFailurePanel::setFailure(const QString &message, const QString &dataDirectory)
{
    m_message->setText(message);
    m_path->setText(dataDirectory);
}

void StorageFailurePanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselSkin::active().canvas);
}

} // namespace vossel
