#include "vossel/CanvasTabs/MemoCanvasTabsView.h"

#include "VosselCore/Base/UUID.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace vossel {

namespace {

constexpr int rowHeight = 41;
constexpr int inactiveHeight = 34;
constexpr int tabSpacing = 4;
constexpr int contentSpacing = 7;
constexpr int horizontalPadding = 12;
constexpr int maximumNameWidth = 200;
constexpr int dragStartDistance = 6;

QString localized(const char *text)
{
    return QCoreApplication::translate("CanvasTabs", text);
}

// The tab shape: top corners rounded by 8, bottom corners square.
QPainterPath tabShape(const QRectF &r)
{
    QPainterPath path;
    const double radius = 8;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

// Fill, border and the strip that opens the tab's bottom edge.
void paintTabSurface(QPainter &p, const QRectF &r, bool active, const QColor &activeFill)
{
    const QColor fill = active ? activeFill : VosselTheme::tabSurface();
    const QPainterPath shape = tabShape(r);
    p.fillPath(shape, fill);
    p.setPen(QPen(active ? VosselTheme::line() : withAlpha(VosselTheme::line(), 0.9), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tabShape(r.adjusted(0.5, 0.5, -0.5, 0)));
    if (active)
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 2), fill);
    else
        p.fillRect(QRectF(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), fill);
}

} // namespace

CanvasTabLiveState &CanvasTabLiveState::shared()
{
    static CanvasTabLiveState *const state = new CanvasTabLiveState;
    return *state;
}

// --- popover ---

CanvasTabPopover::CanvasTabPopover(QWidget *parent, int width) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(width);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VosselTheme::paper());
    pal.setColor(QPalette::WindowText, VosselTheme::ink());
    setPalette(pal);
    setAutoFillBackground(false);
}

void CanvasTabPopover::showBelow(const QRect &anchor)
{
    adjustSize();
    QPoint at(anchor.center().x() - width() / 2, anchor.bottom() + 6);
    if (const QScreen *screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(at);
    show();
}

void CanvasTabPopover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(VosselTheme::line(), 1));
    p.setBrush(VosselTheme::paper());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void CanvasTabPopover::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit dismissed();
}

// --- the tab row ---

class CanvasTabRow : public QWidget
{
public:
    explicit CanvasTabRow(MemoCanvasTabsView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("canvas-tab-row"));
        setMouseTracking(false);
        m_gap = new QVariantAnimation(this);
        m_gap->setDuration(160);
        m_gap->setEasingCurve(QEasingCurve::OutCubic);
        m_gap->setStartValue(0.0);
        m_gap->setEndValue(1.0);
        connect(m_gap, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    CanvasTabStripState &state() { return m_view->m_state; }

    struct Tab
    {
        QUuid id;
        QRectF frame; // natural place, bottom-aligned
    };

    void relayout()
    {
        m_tabs.clear();
        double x = 0;
        for (const auto &c : state().inputs.canvases) {
            const double w = tabWidth(c);
            const bool active = state().isActive(c.id);
            const double h = active ? rowHeight : inactiveHeight;
            m_tabs.push_back({c.id, QRectF(x, rowHeight - h, w, h)});
            x += w + tabSpacing;
        }
        const int width = m_tabs.empty() ? 0 : int(std::ceil(x - tabSpacing));
        setFixedSize(std::max(width, 1), rowHeight);
        std::map<QUuid, QRectF> frames;
        for (const auto &t : m_tabs)
            frames[t.id] = t.frame;
        state().framesMeasured(frames);
        update();
    }

    double tabWidth(const MemoCanvas &c)
    {
        const bool active = state().isActive(c.id);
        double w = 2 * horizontalPadding;
        int parts = 0;
        const auto add = [&](double part) {
            w += part + (parts++ > 0 ? contentSpacing : 0);
        };
        if (!state().kindSymbol(c).isEmpty()) {
            add(12);
            if (c.historyID && !state().inputs.scheduleCanvasIDs.contains(c.id) && !state().inputs.diaryCanvasIDs.contains(c.id) && !c.goalID)
                w += 3 + QFontMetricsF(VosselFont::system(10, QFont::DemiBold)).horizontalAdvance(localized("과거의 일"));
        }
        if (state().inputs.shelfCanvasIDs.contains(c.id))
            add(12);
        const QFontMetricsF name(VosselFont::system(12, active ? QFont::DemiBold : QFont::Medium));
        add(std::min<double>(maximumNameWidth, std::ceil(name.horizontalAdvance(state().name(c)))));
        if (CanvasTabLiveState::shared().playingCanvasIDs().contains(c.id))
            add(12);
        if (state().inputs.noteCounts)
            add(countWidth(state().count(c.id)));
        return std::ceil(w);
    }

    static double countWidth(int n)
    {
        const QFontMetricsF m(VosselFont::system(11, QFont::Medium));
        double digit = 0;
        for (char d = '0'; d <= '9'; ++d)
            digit = std::max(digit, m.horizontalAdvance(QChar(d)));
        return digit * QString::number(n).size();
    }

    std::optional<QUuid> tabAt(const QPoint &pos) const
    {
        for (const auto &t : m_tabs) {
            QRectF hit = t.frame;
            hit.setTop(0);
            if (hit.contains(pos))
                return t.id;
        }
        return std::nullopt;
    }

    QRectF frameOf(const QUuid &id) const
    {
        for (const auto &t : m_tabs) {
            if (t.id == id)
                return t.frame;
        }
        return {};
    }

    // The displayed offset, eased from where the tab stood to where it goes.
    double shownOffset(const QUuid &id) const
    {
        const double target = state_().dragOffset(id);
        if (state_().drag.draggingID == id)
            return target;
        const auto from = m_offsetFrom.find(id);
        const double start = from == m_offsetFrom.end() ? 0 : from->second;
        const double t = m_gap->state() == QAbstractAnimation::Running ? m_gap->currentValue().toDouble() : 1.0;
        return start + (target - start) * t;
    }
    const CanvasTabStripState &state_() const { return m_view->m_state; }

    void dropTargetMayHaveChanged(const std::optional<int> &before)
    {
        if (before == state().drag.dropTarget)
            return;
        // Every tab eases from where it is shown now.
        for (const auto &t : m_tabs)
            m_offsetFrom[t.id] = m_lastShown[t.id];
        m_gap->stop();
        if (m_view->reduceMotion)
            m_offsetFrom.clear();
        else
            m_gap->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &live = CanvasTabLiveState::shared();
        m_playingMarks.clear();
        std::optional<QUuid> dragged;
        for (const auto &t : m_tabs) {
            if (state().drag.draggingID == t.id) {
                dragged = t.id;
                continue;
            }
            paintTab(p, t, live);
        }
        if (dragged) {
            for (const auto &t : m_tabs) {
                if (t.id == *dragged) {
                    p.setOpacity(0.85);
                    paintTab(p, t, live);
                    p.setOpacity(1);
                }
            }
        }
    }

    void paintTab(QPainter &p, const Tab &t, const CanvasTabLiveState &live)
    {
        const MemoCanvas *c = state().canvas(t.id);
        if (!c)
            return;
        const double offset = shownOffset(t.id);
        m_lastShown[t.id] = offset;
        const QRectF r = t.frame.translated(offset, 0);
        const bool active = state().isActive(t.id);
        const bool canvasWords = state().vocabulary.identifierPrefix == QStringLiteral("canvas");
        paintTabSurface(p, r, active, canvasWords ? VosselTheme::canvas() : VosselTheme::paper());

        const QColor content = active ? VosselTheme::ink() : VosselTheme::muted();
        double x = r.left() + horizontalPadding;
        const double mid = r.center().y();
        const auto advance = [&](double w) { x += w + contentSpacing; };
        const QString kind = state().kindSymbol(*c);
        if (!kind.isEmpty()) {
            VosselSymbol::paintNamed(p, kind, QRectF(x, mid - 6, 12, 12), VosselTheme::accent(), 10, QFont::DemiBold);
            double w = 12;
            if (kind == QStringLiteral("clock.arrow.circlepath")) {
                p.setFont(VosselFont::system(10, QFont::DemiBold));
                p.setPen(VosselTheme::accent());
                const double tw = QFontMetricsF(p.font()).horizontalAdvance(localized("과거의 일"));
                p.drawText(QRectF(x + 15, r.top(), tw, r.height()), Qt::AlignVCenter | Qt::AlignLeft, localized("과거의 일"));
                w += 3 + tw;
            }
            advance(w);
        }
        if (state().inputs.shelfCanvasIDs.contains(c->id)) {
            VosselSymbol::paint(p, u"books.vertical", QRectF(x, mid - 6, 12, 12), VosselTheme::accent(), 10,
                                QFont::DemiBold);
            advance(12);
        }
        const QFont nameFont = VosselFont::system(12, active ? QFont::DemiBold : QFont::Medium);
        p.setFont(nameFont);
        p.setPen(content);
        const QFontMetricsF fm(nameFont);
        const double nameWidth = std::min<double>(maximumNameWidth, std::ceil(fm.horizontalAdvance(state().name(*c))));
        p.drawText(QRectF(x, r.top(), nameWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(state().name(*c), Qt::ElideRight, nameWidth + 1));
        advance(nameWidth);
        if (live.playingCanvasIDs().contains(c->id)) {
            VosselSymbol::paint(p, u"speaker.wave.2.fill", QRectF(x, mid - 6, 12, 12), VosselTheme::accent(), 10,
                                QFont::DemiBold);
            m_playingMarks[c->id] = QRectF(x, mid - 6, 12, 12);
            advance(12);
        }
        if (state().inputs.noteCounts) {
            const int n = state().count(c->id);
            p.setFont(VosselFont::system(11, QFont::Medium));
            p.setPen(withAlpha(VosselTheme::muted(), active ? 1.0 : 0.8));
            // Digits of equal width: each in a cell of the widest digit.
            const double cell = countWidth(1);
            const QString digits = QString::number(n);
            for (int i = 0; i < digits.size(); ++i)
                p.drawText(QRectF(x + i * cell, r.top(), cell, r.height()), Qt::AlignCenter, digits.mid(i, 1));
        }
        if (canvasWords && live.targetID() == c->id) {
            const QPainterPath shape = tabShape(r);
            p.fillPath(shape, withAlpha(VosselTheme::accent(), 0.14));
            p.setPen(QPen(VosselTheme::accent(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tabShape(r.adjusted(1, 1, -1, 0)));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        m_pressAt = event->position();
        m_pressed = tabAt(event->pos());
        m_dragging = false;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_pressed || !(event->buttons() & Qt::LeftButton))
            return;
        const double dx = event->position().x() - m_pressAt.x();
        if (!m_dragging && QLineF(event->position(), m_pressAt).length() < dragStartDistance)
            return;
        m_dragging = true;
        const auto before = state().drag.dropTarget;
        state().dragChanged(*m_pressed, dx);
        dropTargetMayHaveChanged(before);
        update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !m_pressed)
            return;
        const QUuid id = *m_pressed;
        m_pressed.reset();
        if (m_dragging) {
            m_dragging = false;
            m_gap->stop();
            m_offsetFrom.clear();
            state().dragEnded(id, event->position().x() - m_pressAt.x());
            m_view->refresh();
            return;
        }
        state().click(id);
        m_view->refresh();
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (const auto id = tabAt(event->pos()))
            m_view->openTabMenu(*id, mapTo(m_view, event->pos()));
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            if (const auto id = tabAt(help->pos())) {
                const auto mark = m_playingMarks.find(*id);
                if (mark != m_playingMarks.end() && mark->second.contains(help->pos())
                    && CanvasTabLiveState::shared().playingCanvasIDs().contains(*id))
                    QToolTip::showText(help->globalPos(), localized("이 캔버스에서 영상이 재생 중이에요"), this);
                else if (const MemoCanvas *c = state().canvas(*id))
                    QToolTip::showText(help->globalPos(), state().toolTip(*c), this);
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        return QWidget::event(event);
    }

private:
    MemoCanvasTabsView *m_view;
    std::vector<Tab> m_tabs;
    // Where each tab's playback mark was last painted, for its tooltip.
    std::map<QUuid, QRectF> m_playingMarks;
    QVariantAnimation *m_gap;
    std::map<QUuid, double> m_offsetFrom;
    std::map<QUuid, double> m_lastShown;
    QPointF m_pressAt;
    std::optional<QUuid> m_pressed;
    bool m_dragging = false;
};

// The add button: an inactive tab with a "plus" in the accent colour.
class CanvasTabAddButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.5);
        paintTabSurface(p, QRectF(rect()), false, VosselTheme::canvas());
        if (isDown())
            p.fillPath(tabShape(QRectF(rect())), withAlpha(VosselTheme::accent(), 0.1));
        VosselSymbol::paint(p, u"plus", QRectF(rect()), VosselTheme::accent(), 11, QFont::DemiBold);
    }
};

// --- the strip ---

MemoCanvasTabsView::MemoCanvasTabsView(QWidget *parent)
    : QWidget(parent), m_state([this](double seconds, std::function<void()> step) {
          runLater(int(std::lround(seconds * 1000)), std::move(step));
      })
{
    setObjectName(QStringLiteral("canvas-tabs"));
    setAccessibleName(localized("캔버스 탭"));
    runLater = [this](int ms, std::function<void()> step) {
        QTimer::singleShot(ms, this, [this, step = std::move(step)] {
            step();
            refresh();
        });
    };
    confirmDestructive = [this](const DestructiveConfirmation &c) {
        QMessageBox box(QMessageBox::Warning, c.message, c.message, QMessageBox::NoButton, window());
        box.setInformativeText(c.information);
        QPushButton *confirm = box.addButton(c.confirmTitle, QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(localized("취소"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == confirm;
    };

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(tabSpacing);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFixedHeight(rowHeight);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_row = new CanvasTabRow(this);
    m_scroll->setWidget(m_row);
    m_scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_scroll, 0, Qt::AlignBottom);

    m_add = new CanvasTabAddButton(this);
    m_add->setObjectName(QStringLiteral("canvas-add"));
    m_add->setFixedSize(41, 34);
    m_add->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(m_add, 0, Qt::AlignBottom);
    layout->addStretch(1);
    setFixedHeight(rowHeight);

    m_liveSubscription = CanvasTabLiveState::shared().objectWillChange.subscribe([this] {
        QTimer::singleShot(0, this, [this] { refresh(); });
    });
}

MemoCanvasTabsView::~MemoCanvasTabsView() = default;

QWidget *MemoCanvasTabsView::row() const
{
    return m_row;
}

QSize MemoCanvasTabsView::sizeHint() const
{
    return {m_row->width() + tabSpacing + 41, rowHeight};
}

void MemoCanvasTabsView::setInputs(CanvasTabStripInputs inputs)
{
    const QUuid before = m_state.inputs.selectedCanvasID;
    m_state.inputs = std::move(inputs);
    rebuildAddMenu();
    refresh();
    if (before != m_state.inputs.selectedCanvasID)
        QTimer::singleShot(0, this, [this] { keepSelectionInView(); });
}

void MemoCanvasTabsView::refresh()
{
    m_row->relayout();
    fitStripWidth();
    updateGeometry();
    syncPopovers();
    update();
}

void MemoCanvasTabsView::fitStripWidth()
{
    const int room = std::max(120, width() - m_add->width() - tabSpacing);
    m_scroll->setFixedWidth(std::min(m_row->width(), room));
    // Lay out now, so a scroll made right after sees the strip's new width.
    layout()->activate();
}

void MemoCanvasTabsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitStripWidth();
    keepSelectionInView();
}

void MemoCanvasTabsView::keepSelectionInView()
{
    if (m_row->width() <= m_scroll->viewport()->width()) {
        m_scroll->horizontalScrollBar()->setValue(0);
        return;
    }
    const QRectF frame = m_row->frameOf(m_state.inputs.selectedCanvasID);
    if (!frame.isValid())
        return;
    m_scroll->horizontalScrollBar()->setValue(int(frame.center().x() - m_scroll->viewport()->width() / 2.0));
}

void MemoCanvasTabsView::rebuildAddMenu()
{
    const auto menuState = m_state.addMenu();
    m_add->setEnabled(menuState.enabled);
    const QColor accent = VosselTheme::accent();
    m_add->setIcon(QIcon());
    if (!m_state.hasArchive()) {
        m_add->setMenu(nullptr);
        m_add->setToolTip(m_state.vocabulary.add);
        m_add->setAccessibleName(m_state.vocabulary.add);
        m_add->disconnect(this);
        connect(m_add, &QToolButton::clicked, this, [this] {
            m_state.createCanvas();
            refresh();
        });
        return;
    }
    m_add->disconnect(this);
    m_add->setToolTip(localized("새 메모 캔버스, 새 목표 캔버스, 새 일자 캔버스 또는 캔버스 보관함"));
    m_add->setAccessibleName(localized("캔버스 추가 및 보관함"));
    QMenu *menu = m_add->menu();
    if (!menu) {
        menu = new QMenu(m_add);
        menu->setObjectName(QStringLiteral("canvas-add-menu"));
        m_add->setMenu(menu);
    }
    menu->clear();
    const auto item = [&](const QString &title, const char16_t *id, SymbolName symbol, bool enabled,
                          std::function<void()> run) {
        QAction *action = menu->addAction(VosselSymbol::icon(symbol, 14, VosselTheme::ink()), title);
        action->setObjectName(QString::fromUtf16(id));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
            run();
            refresh();
        });
    };
    item(localized("새 메모 캔버스"), u"canvas-create", u"note.text", menuState.enabled, [this] { m_state.createCanvas(); });
    item(localized("새 목표 캔버스"), u"canvas-create-goal", u"scope", menuState.goalEnabled,
         [this] { m_state.createGoalCanvas(); });
    item(localized("새 일자 캔버스"), u"canvas-create-schedule", u"calendar", menuState.scheduleEnabled,
         [this] { m_state.createScheduleCanvas(); });
    menu->addSeparator();
    item(localized("캔버스 보관함"), u"canvas-open-archive", u"archivebox", menuState.enabled, [this] { showArchive(); });
    (void)accent;
}

QRect MemoCanvasTabsView::tabRect(const QUuid &id) const
{
    const QRectF frame = m_row->frameOf(id);
    return QRect(m_row->mapTo(this, frame.topLeft().toPoint()), frame.size().toSize());
}

QRect MemoCanvasTabsView::globalTabRect(const QUuid &id) const
{
    const QRect r = tabRect(id);
    return QRect(mapToGlobal(r.topLeft()), r.size());
}

void MemoCanvasTabsView::openTabMenu(const QUuid &id, const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("canvas-tab-menu"));
    for (const auto &entry : m_state.menuEntries(id)) {
        switch (entry.kind) {
        case TabMenuEntry::Kind::divider:
            menu.addSeparator();
            break;
        case TabMenuEntry::Kind::label:
        case TabMenuEntry::Kind::note: {
            QAction *a = menu.addAction(entry.title);
            if (!entry.symbol.isEmpty()) {
                if (const auto name = SymbolName::named(entry.symbol))
                    a->setIcon(VosselSymbol::icon(*name, 14, VosselTheme::muted()));
            }
            a->setEnabled(false);
            break;
        }
        case TabMenuEntry::Kind::action: {
            QAction *a = menu.addAction(entry.title);
            a->setObjectName(entry.identifier);
            a->setToolTip(entry.tooltip);
            a->setEnabled(entry.enabled);
            connect(a, &QAction::triggered, this, [this, entry, id] { performMenuAction(entry, id); });
            break;
        }
        }
    }
    menu.setToolTipsVisible(true);
    menu.exec(mapToGlobal(at));
}

void MemoCanvasTabsView::performMenuAction(const TabMenuEntry &entry, const QUuid &id)
{
    using A = TabMenuEntry::Action;
    const MemoCanvas *c = m_state.canvas(id);
    switch (entry.action) {
    case A::editGoal:
        if (c && c->goalID && m_state.inputs.editGoal)
            m_state.inputs.editGoal(*c->goalID);
        break;
    case A::rename:
        startRename(id);
        break;
    case A::convertToGoal:
        if (m_state.inputs.convertToGoal)
            m_state.inputs.convertToGoal(id);
        break;
    case A::share:
        if (m_state.inputs.shareCanvas)
            m_state.inputs.shareCanvas(id);
        break;
    case A::archive:
        archive(id);
        break;
    case A::deleteGoal:
        if (m_state.inputs.canWrite) {
            const auto question = m_state.goalDeletion(id);
            runLater(0, [this, question, id] {
                if (confirmDestructive(question) && m_state.inputs.deleteGoal)
                    m_state.inputs.deleteGoal(id);
            });
        }
        break;
    case A::deleteCanvas:
        requestDelete(id);
        break;
    case A::none:
        break;
    }
    refresh();
}

void MemoCanvasTabsView::archive(const QUuid &id)
{
    const QRect screenRect = globalTabRect(id);
    if (!m_state.archive(id))
        return;
    const QWidget *w = window();
    if (playArchivePuff && w && w->isVisible() && !w->isMinimized() && screenRect.isValid() && !screenRect.isEmpty())
        playArchivePuff(screenRect);
}

void MemoCanvasTabsView::startRename(const QUuid &id)
{
    m_state.startRename(id);
    syncPopovers();
}

void MemoCanvasTabsView::requestDelete(const QUuid &id)
{
    m_state.requestDelete(id);
    syncPopovers();
}

void MemoCanvasTabsView::showArchive()
{
    m_state.openArchive();
    syncPopovers();
}

void MemoCanvasTabsView::syncPopovers()
{
    if (m_state.renameCanvasID && !m_renamePopover)
        showRenamePopover(*m_state.renameCanvasID);
    else if (!m_state.renameCanvasID && m_renamePopover)
        m_renamePopover->close();
    if (m_state.deleteCanvasID && !m_deletePopover)
        showDeletePopover(*m_state.deleteCanvasID);
    else if (!m_state.deleteCanvasID && m_deletePopover)
        m_deletePopover->close();

    if (m_state.archivePresented && !m_archivePopover) {
        auto *pop = new CanvasTabPopover(this, 340);
        pop->setObjectName(QStringLiteral("canvas-archive-popover"));
        auto *box = new QVBoxLayout(pop);
        box->setContentsMargins(16, 16, 16, 16);
        box->setSpacing(12);
        auto *header = new QHBoxLayout;
        auto *title = new QLabel(localized("캔버스 보관함"), pop);
        title->setFont(VosselFont::system(14, QFont::DemiBold));
        header->addWidget(title);
        header->addStretch(1);
        auto *close = new QToolButton(pop);
        close->setObjectName(QStringLiteral("canvas-archive-close"));
        close->setIcon(VosselSymbol::icon(u"xmark", 12, VosselTheme::muted()));
        close->setFixedSize(24, 24);
        close->setAutoRaise(true);
        close->setToolTip(localized("닫기"));
        close->setAccessibleName(localized("캔버스 보관함 닫기"));
        connect(close, &QToolButton::clicked, pop, [this] {
            m_state.archivePresented = false;
            syncPopovers();
        });
        header->addWidget(close);
        box->addLayout(header);
        auto *note = new QLabel(localized("캔버스를 선택하면 탭으로 돌아옵니다."), pop);
        note->setFont(VosselFont::system(12));
        note->setStyleSheet(QStringLiteral("color: %1").arg(VosselTheme::muted().name()));
        box->addWidget(note);

        auto *scroll = new QScrollArea(pop);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setMaximumHeight(360);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto *content = new QWidget;
        auto *sections = new QVBoxLayout(content);
        sections->setContentsMargins(0, 0, 6, 0);
        sections->setSpacing(14);
        bool first = true;
        for (const auto &section : m_state.archiveSections()) {
            if (!first) {
                auto *line = new QFrame(content);
                line->setFrameShape(QFrame::HLine);
                line->setStyleSheet(QStringLiteral("color: %1").arg(VosselTheme::line().name()));
                sections->addWidget(line);
            }
            first = false;
            auto *group = new QWidget(content);
            group->setObjectName(QStringLiteral("canvas-archive-") + section.scope);
            auto *column = new QVBoxLayout(group);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            auto *heading = new QLabel(section.title, group);
            heading->setFont(VosselFont::system(12, QFont::DemiBold));
            heading->setStyleSheet(QStringLiteral("color: %1").arg(VosselTheme::accent().name()));
            auto *headingRow = new QHBoxLayout;
            auto *icon = new QLabel(group);
            if (const auto symbol = SymbolName::named(section.symbol))
                icon->setPixmap(VosselSymbol::icon(*symbol, 12, VosselTheme::accent()).pixmap(14, 14));
            headingRow->addWidget(icon);
            headingRow->addWidget(heading, 1);
            column->addLayout(headingRow);
            if (section.canvases.empty()) {
                auto *empty = new QLabel(localized("보관된 캔버스가 없습니다."), group);
                empty->setObjectName(QStringLiteral("canvas-archive-") + section.scope + QStringLiteral("-empty"));
                empty->setFont(VosselFont::system(12));
                empty->setContentsMargins(0, 4, 0, 4);
                empty->setStyleSheet(QStringLiteral("color: %1").arg(VosselTheme::muted().name()));
                column->addWidget(empty);
            }
            for (const auto &c : section.canvases) {
                auto *rowButton = new QPushButton(group);
                rowButton->setObjectName(QStringLiteral("canvas-restore-") + uuidText(c.id));
                rowButton->setToolTip(c.displayName() + localized(" · 탭으로 복원하고 엽니다"));
                rowButton->setAccessibleName(c.displayName() + QStringLiteral(" · ") + section.title);
                rowButton->setAccessibleDescription(localized("탭으로 복원하고 엽니다"));
                rowButton->setEnabled(m_state.canRestore());
                rowButton->setMinimumHeight(36);
                rowButton->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 6px; background: %1; }")
                                             .arg(VosselTheme::tabSurface().name()));
                // The name fills the row; the restore arrow stands at its end.
                auto *inner = new QHBoxLayout(rowButton);
                inner->setContentsMargins(10, 9, 10, 9);
                inner->setSpacing(10);
                auto *label = new QLabel(c.displayName(), rowButton);
                label->setFont(VosselFont::system(12, QFont::Medium));
                label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(VosselTheme::ink().name()));
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                auto *arrow = new QLabel(rowButton);
                arrow->setPixmap(VosselSymbol::icon(u"arrow.uturn.backward", 11, VosselTheme::muted()).pixmap(13, 13));
                arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
                inner->addWidget(label, 1);
                inner->addWidget(arrow);
                const QUuid id = c.id;
                connect(rowButton, &QPushButton::clicked, this, [this, id] {
                    m_state.restore(id);
                    refresh();
                });
                column->addWidget(rowButton);
            }
            sections->addWidget(group);
        }
        sections->addStretch(1);
        scroll->setWidget(content);
        box->addWidget(scroll);
        connect(pop, &CanvasTabPopover::dismissed, this, [this] {
            m_state.archivePresented = false;
        });
        m_archivePopover = pop;
        pop->showBelow(QRect(m_add->mapToGlobal(QPoint(0, 0)), m_add->size()));
    } else if (!m_state.archivePresented && m_archivePopover) {
        m_archivePopover->close();
    }
}

void MemoCanvasTabsView::showRenamePopover(const QUuid &id)
{
    auto *pop = new CanvasTabPopover(this, 272);
    pop->setObjectName(QStringLiteral("canvas-rename-popover"));
    auto *box = new QVBoxLayout(pop);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);
    auto *title = new QLabel(m_state.vocabulary.renameTitle, pop);
    title->setFont(VosselFont::system(13, QFont::DemiBold));
    box->addWidget(title);
    m_renameField = new QLineEdit(m_state.renameDraft, pop);
    m_renameField->setObjectName(m_state.vocabulary.identifierPrefix + QStringLiteral("-rename-field"));
    m_renameField->setPlaceholderText(m_state.vocabulary.renameField);
    m_renameField->setFixedWidth(240);
    box->addWidget(m_renameField);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(localized("취소"), pop);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    m_renameSave = new QPushButton(localized("저장"), pop);
    m_renameSave->setObjectName(m_state.vocabulary.identifierPrefix + QStringLiteral("-rename-save"));
    m_renameSave->setDefault(true);
    for (auto *b : {cancel, m_renameSave}) {
        b->setMinimumHeight(32);
        b->setFont(VosselFont::system(12));
        buttons->addWidget(b);
    }
    box->addLayout(buttons);
    m_renameSave->setEnabled(m_state.canSaveRename());
    connect(m_renameField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.renameDraft = text;
        m_renameSave->setEnabled(m_state.canSaveRename());
    });
    const auto commit = [this] {
        m_state.commitRename();
        refresh();
    };
    connect(m_renameField, &QLineEdit::returnPressed, this, commit);
    connect(m_renameSave, &QPushButton::clicked, this, commit);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_state.renameCanvasID.reset();
        syncPopovers();
    });
    connect(pop, &CanvasTabPopover::dismissed, this, [this, id] { m_state.renameDismissed(id); });
    m_renamePopover = pop;
    pop->showBelow(globalTabRect(id));
    m_renameField->setFocus();
    m_renameField->selectAll();
}

void MemoCanvasTabsView::showDeletePopover(const QUuid &id)
{
    auto *pop = new CanvasTabPopover(this, 300);
    pop->setObjectName(m_state.vocabulary.identifierPrefix + QStringLiteral("-delete-popover"));
    auto *box = new QVBoxLayout(pop);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(10);
    auto *question = new QLabel(m_state.deleteQuestion(id), pop);
    question->setFont(VosselFont::system(13, QFont::DemiBold));
    question->setWordWrap(true);
    box->addWidget(question);
    auto *detail = new QLabel(m_state.deleteDetail(id), pop);
    detail->setFont(VosselFont::system(12));
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: %1").arg(VosselTheme::muted().name()));
    box->addWidget(detail);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(localized("취소"), pop);
    cancel->setObjectName(m_state.vocabulary.identifierPrefix + QStringLiteral("-delete-cancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    auto *confirm = new QPushButton(localized("삭제"), pop);
    confirm->setObjectName(m_state.vocabulary.identifierPrefix + QStringLiteral("-delete-confirm"));
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(VosselTheme::danger().name()));
    for (auto *b : {cancel, confirm}) {
        b->setMinimumHeight(32);
        b->setFont(VosselFont::system(12));
        buttons->addWidget(b);
    }
    box->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_state.deleteCanvasID.reset();
        syncPopovers();
    });
    connect(confirm, &QPushButton::clicked, this, [this, id] {
        const auto question = m_state.confirmDeleteInPopover();
        syncPopovers();
        if (!question)
            return;
        runLater(0, [this, question, id] {
            if (confirmDestructive(*question) && m_state.inputs.deleteCanvas)
                m_state.inputs.deleteCanvas(id);
        });
    });
    connect(pop, &CanvasTabPopover::dismissed, this, [this, id] { m_state.deleteDismissed(id); });
    m_deletePopover = pop;
    pop->showBelow(globalTabRect(id));
}

} // namespace vossel
