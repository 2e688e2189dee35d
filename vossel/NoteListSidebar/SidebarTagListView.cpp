#include "vossel/NoteListSidebar/SidebarTagListView.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "theme/Controls/VosselTagChip.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/NoteListSidebar/SidebarFlowLayout.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vossel {

using CoreStrings::localized;

namespace {

// The tag symbol above the empty-state lines.
class TagSymbol : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor color = VosselSkin::active().accent;
        color.setAlphaF(0.72f);
        VosselSymbol::paint(painter, u"tag", rect(), color, 15, QFont::Medium);
    }
};

QLabel *emptyLine(double size, QFont::Weight weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(VosselFont::system(size, weight));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

SidebarTagListView::SidebarTagListView(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_content(new QWidget)
    , m_flow(new SidebarFlowLayout(m_content, 5))
    , m_empty(new QWidget(this))
    , m_emptyFirst(emptyLine(11.5, QFont::Medium, m_empty))
    , m_emptySecond(emptyLine(10.5, QFont::Normal, m_empty))
{
    m_content->setObjectName(QStringLiteral("sidebar-tag-list"));
    m_content->setAutoFillBackground(false);
    m_flow->setContentsMargins(13, 10, 13, 12);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The chips lie on the sidebar's own colour, whatever the skin.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->setAutoFillBackground(false);
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(8, 18, 8, 14);
    emptyLayout->setSpacing(7);
    emptyLayout->addWidget(new TagSymbol(m_empty), 0, Qt::AlignHCenter);
    emptyLayout->addWidget(m_emptyFirst);
    emptyLayout->addWidget(m_emptySecond);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rebuild();
}

QString SidebarTagListView::description(const SidebarTagEntry &entry, int count)
{
    if (entry.isGroup())
        return localized(QStringLiteral("#%1 · 태그 %2개 · 메모 %3개"))
            .arg(entry.label)
            .arg(qint64(entry.members.size()))
            .arg(qint64(count));
    return localized(QStringLiteral("#%1 · 메모 %2개")).arg(entry.label).arg(qint64(count));
}

void SidebarTagListView::setInputs(SidebarTagListInputs inputs)
{
    if (m_built && inputs == m_inputs)
        return;
    m_inputs = std::move(inputs);
    rebuild();
}

void SidebarTagListView::rebuild()
{
    m_built = true;
    ++m_rebuilds;
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const bool empty = m_inputs.list.pinned.empty() && m_inputs.list.entries.empty();
    m_scroll->setVisible(!empty);
    m_empty->setVisible(empty);
    const VosselSkin &skin = VosselSkin::active();
    if (empty) {
        const bool canvas = m_inputs.scope == SidebarTagScope::canvas;
        m_empty->setObjectName(canvas ? QStringLiteral("sidebar-tag-canvas-empty") : QStringLiteral("sidebar-tag-empty"));
        m_emptyFirst->setText(canvas ? localized(QStringLiteral("현재 캔버스의 메모에는 아직 태그가 없어요."))
                                     : localized(QStringLiteral("아직 태그가 없어요.")));
        m_emptySecond->setText(canvas ? localized(QStringLiteral("전체를 클릭하면 모든 태그를 볼 수 있어요."))
                                      : localized(QStringLiteral("메모에 태그를 달면 여기에 모여요.")));
        QColor ink = skin.ink;
        ink.setAlphaF(0.8f);
        QPalette first = m_emptyFirst->palette();
        first.setColor(QPalette::WindowText, ink);
        m_emptyFirst->setPalette(first);
        QPalette second = m_emptySecond->palette();
        second.setColor(QPalette::WindowText, skin.muted);
        m_emptySecond->setPalette(second);
    } else {
        const auto addChips = [&](const std::vector<SidebarTagEntry> &entries, bool pinned) {
            for (const SidebarTagEntry &entry : entries) {
                const auto found = m_inputs.counts.find(NoteTagRules::key(entry.label));
                const int count = found == m_inputs.counts.end() ? 0 : found->second;
                VosselTagChip::Options options;
                options.title = QStringLiteral("#") + entry.label;
                options.count = count;
                options.selected = m_inputs.selectedTag && *m_inputs.selectedTag == entry.label;
                options.pinned = pinned;
                options.fontSize = 11;
                options.height = 23;
                const QString label = entry.label;
                options.action = [this, label] {
                    if (onSelectTag)
                        onSelectTag(label);
                };
                auto *chip = new VosselTagChip(std::move(options), m_content);
                chip->setObjectName(QStringLiteral("note-tag-") + entry.label);
                const QString text = description(entry, count);
                chip->setToolTip(text);
                chip->setAccessibleName(text);
                chip->setAccessibleDescription(text);
                m_flow->addWidget(chip);
                chip->show(); // counted by the flow's height at once, not after the next turn
            }
        };
        addChips(m_inputs.list.pinned, true);
        addChips(m_inputs.list.entries, false);
    }
    updateGeometry();
    resizeEvent(nullptr);
}

int SidebarTagListView::contentHeight(int width) const
{
    if (m_inputs.list.pinned.empty() && m_inputs.list.entries.empty()) {
        // Worked out from the labels themselves: the layout skips widgets not yet shown.
        const int text = std::max(1, width - 16);
        return 18 + 20 + 7 + m_emptyFirst->heightForWidth(text) + 7 + m_emptySecond->heightForWidth(text) + 14;
    }
    return m_flow->heightForWidth(width);
}

int SidebarTagListView::heightForWidth(int width) const
{
    const int content = contentHeight(width);
    const bool empty = m_inputs.list.pinned.empty() && m_inputs.list.entries.empty();
    return empty ? content : std::min(maximumHeight, content);
}

QSize SidebarTagListView::sizeHint() const
{
    const int w = width() > 0 ? width() : 240;
    return {w, heightForWidth(w)};
}

void SidebarTagListView::resizeEvent(QResizeEvent *)
{
    const int h = heightForWidth(width());
    if (height() != h)
        setFixedHeight(h);
    m_scroll->setGeometry(rect());
    m_empty->setGeometry(rect());
}

} // namespace vossel
