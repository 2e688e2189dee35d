#include "vossel/NoteListSidebar/SidebarAIInbox.h"

#include "vossel/NoteListSidebar/SidebarControls.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace vossel {

using CoreStrings::localized;

namespace {

class Sparkles : public QWidget
{
public:
    explicit Sparkles(QWidget *parent) : QWidget(parent) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        VosselSymbol::paint(painter, u"sparkles", QRectF(rect()), VosselTheme::accent(), 10, QFont::DemiBold);
    }
};

// One suggestion card: the memo title over two lines of the suggestion.
class SuggestionCard : public QAbstractButton
{
public:
    SuggestionCard(const SidebarAIInboxSuggestion &s, QWidget *parent) : QAbstractButton(parent), m_s(s)
    {
        setObjectName(QStringLiteral("sidebar-ai-suggestion-") + uuidText(s.id));
        setAccessibleName(s.noteTitle + QStringLiteral(": ") + s.text);
        setCursor(Qt::PointingHandCursor);
        const double line = QFontMetricsF(VosselFont::system(10)).lineSpacing();
        setFixedHeight(int(std::ceil(7 + QFontMetricsF(VosselFont::system(10, QFont::DemiBold)).height() + 3 + 2 * line + 7)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(shape, VosselTheme::highlightSurface());
        painter.setPen(VosselTheme::highlightInk());
        const QFont titleFont = VosselFont::system(10, QFont::DemiBold);
        const QRectF inner = QRectF(rect()).adjusted(7, 7, -7, -7);
        painter.setFont(titleFont);
        const double titleHeight = QFontMetricsF(titleFont).height();
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(titleFont).elidedText(m_s.noteTitle, Qt::ElideRight, inner.width()));
        painter.setFont(VosselFont::system(10));
        painter.drawText(QRectF(inner.left(), inner.top() + titleHeight + 3, inner.width(), inner.height() - titleHeight - 3),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_s.text);
    }

private:
    SidebarAIInboxSuggestion m_s;
};

} // namespace

SidebarAIInbox::SidebarAIInbox(QWidget *parent)
    : QWidget(parent)
    , m_modelLabel(new QLabel(this))
    , m_rows(new QVBoxLayout)
    , m_more(new QToolButton(this))
{
    setObjectName(QStringLiteral("sidebar-ai-inbox"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    auto *modelBox = new QWidget(this);
    modelBox->setObjectName(QStringLiteral("sidebar-ai-model"));
    auto *modelRow = new QHBoxLayout(modelBox);
    modelRow->setContentsMargins(0, 0, 0, 0);
    modelRow->setSpacing(6);
    modelRow->addWidget(new Sparkles(modelBox));
    m_modelLabel->setFont(VosselFont::system(11, QFont::DemiBold));
    modelRow->addWidget(m_modelLabel, 1);
    header->addWidget(modelBox, 1);
    column->addLayout(header);
    m_rows->setSpacing(6);
    column->addLayout(m_rows);
    m_more->setObjectName(QStringLiteral("sidebar-ai-more-suggestions"));
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setAutoRaise(true);
    m_more->setFont(VosselFont::system(9.5, QFont::Medium));
    m_more->setMenu(new QMenu(m_more));
    column->addWidget(m_more, 0, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rebuild();
}

std::vector<SidebarAIInboxSuggestion> SidebarAIInbox::visibleSuggestions(const std::vector<SidebarAIInboxSuggestion> &unread)
{
    if (unread.size() < 4)
        return unread;
    return {unread.begin(), unread.begin() + 3};
}

void SidebarAIInbox::setInputs(std::vector<SidebarAIInboxSuggestion> items, QString selectedModel)
{
    if (m_built && items == m_items && selectedModel == m_model)
        return;
    m_items = std::move(items);
    m_model = std::move(selectedModel);
    rebuild();
}

void SidebarAIInbox::rebuild()
{
    m_built = true;
    QPalette p = m_modelLabel->palette();
    p.setColor(QPalette::WindowText, VosselTheme::ink());
    m_modelLabel->setPalette(p);
    m_modelLabel->setText(QFontMetricsF(m_modelLabel->font()).elidedText(m_model, Qt::ElideMiddle, 200));
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    std::vector<SidebarAIInboxSuggestion> unread;
    for (const auto &s : m_items)
        if (!s.isRead)
            unread.push_back(s);
    const auto visible = visibleSuggestions(unread);
    for (const auto &s : visible) {
        auto *card = new SuggestionCard(s, this);
        connect(card, &QAbstractButton::clicked, this, [this, s] {
            if (onOpen)
                onOpen(s);
        });
        m_rows->addWidget(card);
        card->show();
    }
    QMenu *menu = m_more->menu();
    menu->clear();
    const size_t hidden = unread.size() - visible.size();
    m_more->setVisible(hidden > 0);
    m_more->setText(localized(QStringLiteral("외 %1개 보기")).arg(qint64(hidden)));
    QPalette accent = m_more->palette();
    accent.setColor(QPalette::ButtonText, VosselTheme::accent());
    m_more->setPalette(accent);
    for (size_t i = visible.size(); i < unread.size(); ++i) {
        const SidebarAIInboxSuggestion s = unread[i];
        menu->addAction(s.noteTitle + QStringLiteral(" · ") + s.text, this, [this, s] {
            if (onOpen)
                onOpen(s);
        });
    }
    adjustSize();
}

void SidebarAIInbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.35, 0.35, -0.35, -0.35), 9, 9);
    painter.fillPath(shape, faded(VosselTheme::paper(), 0.65));
    painter.setPen(QPen(faded(VosselTheme::line(), 0.65), 0.7));
    painter.drawPath(shape);
}

} // namespace vossel
