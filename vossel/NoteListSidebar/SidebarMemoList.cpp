#include "vossel/NoteListSidebar/SidebarMemoList.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/NoteListSidebar/SidebarScrollActivity.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace vossel {

using CoreStrings::localized;

namespace {

constexpr double rowPaddingH = 8;
constexpr double rowPaddingV = 7;
constexpr double lineSpacing = 1.5;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

} // namespace

SidebarMemoList::SidebarMemoList(std::shared_ptr<ModelClock> clock, ModelCalendar calendar, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_clock(std::move(clock))
    , m_calendar(std::move(calendar))
    , m_activity(new SidebarScrollActivity(m_clock, this))
    , m_empty(new QLabel(this))
{
    setObjectName(QStringLiteral("sidebar-memo-list"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_empty->setObjectName(QStringLiteral("sidebar-memo-empty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_empty->setContentsMargins(15, 8, 15, 0);
    m_empty->setFont(VosselFont::system(11));
    m_activity->attach(verticalScrollBar());
    connect(m_activity, &SidebarScrollActivity::scrollingChanged, this, [this](bool s) { setScrolling(s); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { revealMoreIfAtEnd(); });
    rebuild();
}

SidebarMemoList::~SidebarMemoList() = default;

QString SidebarMemoList::rowIdentifier(const QUuid &id)
{
    return QStringLiteral("sidebar-memo-") + uuidText(id);
}

QString SidebarMemoList::accessibleLabel(const SidebarMemoRow &row)
{
    return row.canvasName.isEmpty() ? row.preview : row.preview + QStringLiteral(", ") + row.canvasName;
}

void SidebarMemoList::setInputs(SidebarMemoListInputs inputs)
{
    if (inputs == m_inputs && m_shownOnce)
        return;
    const bool searchingChanged = m_shownOnce && inputs.isSearching != m_inputs.isSearching;
    const bool linkChanged = !m_shownOnce || inputs.linkedMemoID != m_inputs.linkedMemoID;
    m_inputs = std::move(inputs);
    m_shownOnce = true;
    ++m_inputChanges;
    if (searchingChanged) {
        // Another list: back to its first page, from the top.
        m_shownCount = SidebarMemoSections::pageSize;
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(0);
    }
    if (linkChanged)
        m_shownCount = SidebarMemoSections::shownCountRevealing(m_inputs.rows, m_inputs.linkedMemoID, m_shownCount);
    rebuild();
}

void SidebarMemoList::rebuild()
{
    const VosselSkin &skin = VosselSkin::active();
    const bool empty = m_inputs.rows.empty();
    m_empty->setVisible(empty);
    if (empty) {
        m_empty->setText(m_inputs.isSearching ? localized(QStringLiteral("찾는 메모가 없어요."))
                                              : localized(QStringLiteral("메모를 쓰면 여기에 모여요.")));
        QPalette palette = m_empty->palette();
        palette.setColor(QPalette::WindowText, skin.muted);
        m_empty->setPalette(palette);
        m_empty->setGeometry(0, 0, width(), std::max(40, m_empty->heightForWidth(width())));
    }
    m_sections = SidebarMemoSections::sections(m_inputs.rows, m_shownCount, m_calendar, m_clock->date());
    // Layouts of rows that left the list are dropped, so the cache never outgrows it.
    std::map<QUuid, RowLayout> kept;
    for (const auto &section : m_sections)
        for (const SidebarMemoRow &row : section.rows)
            if (auto found = m_layouts.find(row.id); found != m_layouts.end())
                kept.insert(std::move(*found));
    m_layouts = std::move(kept);
    if (m_hovered && !rowRect(*m_hovered))
        m_hovered.reset();
    relayout();
}

double SidebarMemoList::headerHeight() const
{
    return 8 + QFontMetricsF(VosselFont::system(11, QFont::DemiBold)).height() + 2;
}

const SidebarMemoList::RowLayout &SidebarMemoList::layoutFor(const SidebarMemoRow &row, double textWidth)
{
    RowLayout &layout = m_layouts[row.id];
    if (layout.text && layout.preview == row.preview && layout.highlight == m_inputs.highlight
        && layout.width == textWidth && layout.archived == row.isArchived)
        return layout;
    layout.preview = row.preview;
    layout.highlight = m_inputs.highlight;
    layout.width = textWidth;
    layout.archived = row.isArchived;
    auto text = std::make_shared<QTextLayout>(row.preview, VosselFont::system(12));
    QList<QTextLayout::FormatRange> formats;
    const QColor mark = withAlpha(VosselSkin::active().accent, 0.24);
    for (const auto &[start, length] : SidebarMemoSections::highlightRanges(row.preview, m_inputs.highlight)) {
        QTextLayout::FormatRange range;
        range.start = int(start);
        range.length = int(length);
        range.format.setBackground(mark);
        range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    text->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setTextOption(option);
    text->beginLayout();
    double y = 0;
    for (int i = 0; i < maximumLines; ++i) {
        QTextLine line = text->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, textWidth));
        if (i > 0)
            y += lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    text->endLayout();
    layout.text = std::move(text);
    layout.textHeight = y;
    return layout;
}

void SidebarMemoList::relayout()
{
    m_items.clear();
    const double width = viewport()->width();
    const double inner = std::max(0.0, width - 2 * horizontalInset);
    const double textWidth = std::max(1.0, inner - 2 * rowPaddingH);
    const double header = headerHeight();
    double y = 0;
    bool first = true;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        if (!first)
            y += rowSpacing;
        first = false;
        m_items.push_back(Item{Item::Kind::header, s, 0, QRectF(horizontalInset, y, inner, header)});
        y += header;
        for (int r = 0; r < int(m_sections[size_t(s)].rows.size()); ++r) {
            y += rowSpacing;
            const RowLayout &layout = layoutFor(m_sections[size_t(s)].rows[size_t(r)], textWidth);
            const double h = rowPaddingV * 2 + layout.textHeight;
            m_items.push_back(Item{Item::Kind::row, s, r, QRectF(horizontalInset, y, inner, h)});
            y += h;
        }
    }
    if (m_shownCount < int(m_inputs.rows.size()))
        y += rowSpacing + 1; // the sentinel strip
    m_contentHeight = m_items.empty() ? 0 : y + bottomInset;
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(20);
    bar->setRange(0, std::max(0, int(std::ceil(m_contentHeight)) - viewport()->height()));
    viewport()->update();
    // The sentinel may already be on screen after a layout; check once the event loop turns.
    QTimer::singleShot(0, this, [this] { revealMoreIfAtEnd(); });
}

void SidebarMemoList::revealMoreIfAtEnd()
{
    if (m_inputs.rows.empty() || m_shownCount >= int(m_inputs.rows.size()))
        return;
    const double visibleBottom = verticalScrollBar()->value() + viewport()->height();
    if (visibleBottom >= m_contentHeight - bottomInset - 1) {
        m_shownCount += SidebarMemoSections::pageSize;
        rebuild();
    }
}

std::optional<QRectF> SidebarMemoList::rowRect(const QUuid &id) const
{
    for (const Item &item : m_items) {
        if (item.kind == Item::Kind::row && m_sections[size_t(item.section)].rows[size_t(item.row)].id == id)
            return item.rect;
    }
    return std::nullopt;
}

std::optional<QUuid> SidebarMemoList::rowAt(QPointF viewportPoint) const
{
    const double top = verticalScrollBar()->value();
    // Once scrolled, a pinned header covers the rows passing under it.
    if (top > 0 && !m_sections.empty() && viewportPoint.y() < headerHeight())
        return std::nullopt;
    const QPointF p(viewportPoint.x(), viewportPoint.y() + top);
    for (const Item &item : m_items) {
        if (item.kind == Item::Kind::row && item.rect.contains(p))
            return m_sections[size_t(item.section)].rows[size_t(item.row)].id;
    }
    return std::nullopt;
}

void SidebarMemoList::scrollToRow(const QUuid &id)
{
    if (const auto rect = rowRect(id))
        verticalScrollBar()->setValue(int(rect->top() - headerHeight()));
}

void SidebarMemoList::setHovered(std::optional<QUuid> id)
{
    if (id == m_hovered)
        return;
    if (id && m_scrolling)
        return; // rows sliding under a still pointer do not light up
    m_hovered = id;
    viewport()->update();
}

void SidebarMemoList::setScrolling(bool scrolling)
{
    m_scrolling = scrolling;
    if (scrolling && m_hovered) {
        m_hovered.reset();
        viewport()->update();
    }
}

void SidebarMemoList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_inputs.rows.empty())
        m_empty->setGeometry(0, 0, width(), std::max(40, m_empty->heightForWidth(width())));
    relayout();
}

void SidebarMemoList::scrollContentsBy(int, int)
{
    viewport()->update();
}

void SidebarMemoList::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(rowAt(event->position()));
    QAbstractScrollArea::mouseMoveEvent(event);
}

void SidebarMemoList::leaveEvent(QEvent *event)
{
    setHovered(std::nullopt);
    QAbstractScrollArea::leaveEvent(event);
}

bool SidebarMemoList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        setHovered(std::nullopt);
    return QAbstractScrollArea::viewportEvent(event);
}

void SidebarMemoList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const auto id = rowAt(event->position()); id && onReveal)
            onReveal(*id);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void SidebarMemoList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const auto id = rowAt(event->position()); id && onEdit)
            onEdit(*id);
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void SidebarMemoList::paintHeader(QPainter &painter, const SidebarMemoSections::DaySection &section,
                                  const QRectF &rect) const
{
    const VosselSkin &skin = VosselSkin::active();
    painter.fillRect(QRectF(0, rect.top(), viewport()->width(), rect.height()), skin.sidebar);
    const QFont titleFont = VosselFont::system(11, QFont::DemiBold);
    const QFont numberFont = VosselFont::system(10, QFont::Medium);
    const QRectF text = rect.adjusted(8, 8, -8, -2);
    painter.setPen(skin.muted);
    painter.setFont(titleFont);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(section.title);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, section.title);
    painter.setFont(numberFont);
    painter.setPen(withAlpha(skin.muted, 0.75));
    painter.drawText(text.adjusted(titleWidth + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(section.headerNumber()));
}

void SidebarMemoList::paintRow(QPainter &painter, const SidebarMemoRow &row, const QRectF &rect)
{
    const VosselSkin &skin = VosselSkin::active();
    const bool hovering = m_hovered == row.id;
    if (hovering) {
        QPainterPath shape;
        shape.addRoundedRect(rect, 7, 7);
        painter.fillPath(shape, withAlpha(skin.accent, 0.07));
    }
    const RowLayout &layout = layoutFor(row, std::max(1.0, rect.width() - 2 * rowPaddingH));
    painter.setPen(row.isArchived ? withAlpha(skin.ink, 0.5) : skin.ink);
    layout.text->draw(&painter, rect.topLeft() + QPointF(rowPaddingH, rowPaddingV));
    if (hovering && !row.canvasName.isEmpty()) {
        const QFont font = VosselFont::system(10, QFont::Medium);
        const QFontMetricsF metrics(font);
        const double w = std::min(rect.width() - 10, metrics.horizontalAdvance(row.canvasName) + 14);
        const double h = metrics.height() + 4;
        const QRectF badge(rect.right() - 5 - w, rect.bottom() - 3 - h, w, h);
        QPainterPath capsule;
        capsule.addRoundedRect(badge, h / 2, h / 2);
        painter.fillPath(capsule, skin.paper);
        painter.setPen(QPen(withAlpha(skin.line, 0.8), 0.7));
        painter.drawPath(capsule);
        painter.setFont(font);
        painter.setPen(skin.muted);
        painter.drawText(badge.adjusted(7, 0, -7, 0), Qt::AlignCenter,
                         metrics.elidedText(row.canvasName, Qt::ElideRight, badge.width() - 14));
    }
}

void SidebarMemoList::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(viewport()->rect(), VosselSkin::active().sidebar);
    const double top = verticalScrollBar()->value();
    const double bottom = top + viewport()->height();
    painter.translate(0, -top);
    for (const Item &item : m_items) {
        if (item.rect.bottom() < top || item.rect.top() > bottom)
            continue;
        const auto &section = m_sections[size_t(item.section)];
        if (item.kind == Item::Kind::row)
            paintRow(painter, section.rows[size_t(item.row)], item.rect);
        else
            paintHeader(painter, section, item.rect);
    }
    // The header of the section at the top stays pinned until the next header pushes it.
    const double header = headerHeight();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        if (item.kind != Item::Kind::header || item.rect.top() >= top)
            continue;
        double nextHeader = m_contentHeight;
        for (size_t j = i + 1; j < m_items.size(); ++j) {
            if (m_items[j].kind == Item::Kind::header) {
                nextHeader = m_items[j].rect.top();
                break;
            }
        }
        if (nextHeader <= top)
            continue;
        const double y = std::min(top, nextHeader - header - rowSpacing);
        paintHeader(painter, m_sections[size_t(item.section)], QRectF(item.rect.left(), y, item.rect.width(), header));
    }
}

} // namespace vossel
