#include "vossel/Library/LibraryPanes.h"

#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace vossel {

NoteSidebarPane::NoteSidebarPane(AppModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("note-sidebar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 12, 10, 10);
    auto *create = new QPushButton(QStringLiteral("새 메모"), this);
    create->setObjectName(QStringLiteral("sidebar-new-memo"));
    create->setFlat(true);
    connect(create, &QPushButton::clicked, this, [this] {
        if (onCreate)
            onCreate();
    });
    column->addWidget(create, 0, Qt::AlignLeft);
    m_list->setObjectName(QStringLiteral("note-sidebar-list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(VosselFont::system(13));
    column->addWidget(m_list, 1);
    // A click selects the card, a double-click reveals it, the row's menu opens its window.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_model.selectNote(item->data(Qt::UserRole).toUuid()); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QListWidgetItem *item = m_list->itemAt(at);
        if (!item || !onEdit)
            return;
        QMenu menu(this);
        const QUuid id = item->data(Qt::UserRole).toUuid();
        menu.addAction(QStringLiteral("메모창에서 열기"), this, [this, id] { onEdit(id); });
        menu.exec(m_list->viewport()->mapToGlobal(at));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (onReveal)
            onReveal(item->data(Qt::UserRole).toUuid());
    });
    refresh();
}

void NoteSidebarPane::refresh()
{
    // The rows follow the skin (the list's own palette would stay light in a dark skin).
    const VosselSkin &skin = VosselSkin::active();
    const QString style = QStringLiteral("QListWidget { background: transparent; color: %1; }"
                                         "QListWidget::item:selected { background: %2; color: %3; }"
                                         "QPushButton { color: %4; border: none; text-align: left; }")
                              .arg(skin.ink.name(), skin.selection.name(QColor::HexArgb),
                                   skin.selectionText.name(), skin.accent.name());
    if (styleSheet() != style)
        setStyleSheet(style);
    const auto &notes = m_model.activeCanvasNotes().notes;
    m_list->clear();
    for (const Note &note : notes) {
        const QString title = note.title.isEmpty() ? note.body.section(QLatin1Char('\n'), 0, 0) : note.title;
        auto *item = new QListWidgetItem(title.isEmpty() ? QStringLiteral("빈 메모") : title, m_list);
        item->setData(Qt::UserRole, note.id);
        if (m_model.canvasSelection.id() == note.id)
            item->setSelected(true);
    }
}

void NoteSidebarPane::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselSkin::active().sidebar);
}

BoardSidebarPane::BoardSidebarPane(AppModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_board(new QWidget(this)), m_title(new QLabel(m_board))
{
    setObjectName(QStringLiteral("board-sidebar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_board);
    auto *column = new QVBoxLayout(m_board);
    column->setContentsMargins(16, 16, 16, 16);
    m_title->setFont(VosselFont::system(15, QFont::DemiBold));
    column->addWidget(m_title, 0, Qt::AlignTop | Qt::AlignLeft);
    column->addStretch(1);
    refresh();
}

std::optional<QString> BoardSidebarPane::linkedCalendarEventID(const std::optional<AppModelBoardLink> &link)
{
    if (link && link->source.kind == AppModelBoardLink::Source::Kind::event)
        return link->source.eventID;
    return std::nullopt;
}

std::optional<BoardSidebarPane::AnchorRole> BoardSidebarPane::calendarAnchorRole(const std::optional<AppModelBoardLink> &link)
{
    if (link && link->source.kind == AppModelBoardLink::Source::Kind::event)
        return AnchorRole::pane;
    return std::nullopt;
}

std::optional<BoardSidebarPane::AnchorRole> BoardSidebarPane::todoAnchorRole(const std::optional<AppModelBoardLink> &link)
{
    if (link && link->source.kind == AppModelBoardLink::Source::Kind::task)
        return AnchorRole::pane;
    return std::nullopt;
}

QString BoardSidebarPane::boardIdentifier(BoardSidebarMode mode)
{
    switch (mode) {
    case BoardSidebarMode::calendar: return QStringLiteral("calendar-sidebar");
    case BoardSidebarMode::todos: return QStringLiteral("todo-sidebar");
    case BoardSidebarMode::today: return QString();
    }
    return QString();
}

void BoardSidebarPane::refresh()
{
    m_title->setStyleSheet(QStringLiteral("color: %1").arg(VosselSkin::active().ink.name()));
    const BoardSidebarMode mode = m_model.boardSidebarMode();
    m_board->setObjectName(boardIdentifier(mode));
    switch (mode) {
    case BoardSidebarMode::calendar: m_title->setText(QStringLiteral("캘린더")); break;
    case BoardSidebarMode::todos: m_title->setText(QStringLiteral("해야할 일")); break;
    case BoardSidebarMode::today: m_title->setText(QStringLiteral("Today")); break;
    }
}

void BoardSidebarPane::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselSkin::active().sidebar);
}

AllCanvasesHiddenState::AllCanvasesHiddenState(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas-all-hidden"));
    setAccessibleName(title);
}

void AllCanvasesHiddenState::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), skin.canvas);
    // Icon, title and hint stacked 12 apart, centred as one block.
    const QFont titleFont = VosselFont::system(18, QFont::DemiBold);
    const QFont hintFont = VosselFont::system(14);
    const double iconHeight = 30, titleHeight = QFontMetricsF(titleFont).height(),
                 hintHeight = QFontMetricsF(hintFont).height();
    double y = (height() - (iconHeight + titleHeight + hintHeight + 24)) / 2;
    VosselSymbol::paint(p, SymbolName(u"square.stack"), QRectF(0, y, width(), iconHeight), skin.muted, 30);
    y += iconHeight + 12;
    p.setPen(skin.muted);
    p.setFont(titleFont);
    p.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignCenter, title);
    y += titleHeight + 12;
    p.setFont(hintFont);
    p.drawText(QRectF(0, y, width(), hintHeight), Qt::AlignCenter, hint);
}

CentrePlaceholderPane::CentrePlaceholderPane(QWidget *parent) : QWidget(parent) {}

void CentrePlaceholderPane::setScreen(const QString &identifier, const QString &title)
{
    setObjectName(identifier);
    setAccessibleName(title);
    m_title = title;
    update();
}

void CentrePlaceholderPane::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.fillRect(rect(), skin.canvas);
    p.setPen(skin.muted);
    p.setFont(VosselFont::system(15, QFont::Medium));
    p.drawText(rect(), Qt::AlignCenter, m_title);
}

NoteSidebarEdgeHandle::NoteSidebarEdgeHandle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("note-sidebar-handle"));
    setAccessibleName(QStringLiteral("메모 목록"));
    setFixedSize(14, handleHeight);
    setCursor(Qt::PointingHandCursor);
}

void NoteSidebarEdgeHandle::setOpen(bool open)
{
    m_open = open;
    setToolTip(open ? QStringLiteral("메모 목록 닫기") : QStringLiteral("메모 목록 열기"));
    update();
}

void NoteSidebarEdgeHandle::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.fillPath(shape, skin.raisedSurface);
    p.setPen(QPen(skin.line, 0.8));
    p.drawPath(shape);
    VosselSymbol::paint(p, m_open ? SymbolName(u"chevron.left") : SymbolName(u"chevron.right"),
                        QRectF(0, height() / 2.0 - 6, width(), 12), skin.muted, 10);
}

void NoteSidebarEdgeHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) && action)
        action();
}

} // namespace vossel
