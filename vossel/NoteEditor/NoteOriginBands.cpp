#include "vossel/NoteEditor/NoteOriginBands.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace vossel {

NotePairThoughtOriginView::NotePairThoughtOriginView(Services services, std::vector<QUuid> sourceIDs, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("editor-pair-thought-origin"));
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    const QString accent = textEditingColor(TextEditingColor::accent).name();
    auto *label = new QLabel(QStringLiteral("✦ AI 제안에서 시작"), this);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(accent));
    m_layout->addWidget(label);
    for (const SourceLink &link : sourceLinks(sourceIDs, m_services.holdsSuggestionNote)) {
        auto *button = new QPushButton(QStringLiteral("원본 메모 %1").arg(link.offset + 1), this);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("color: %1;").arg(accent));
        button->setObjectName(QStringLiteral("editor-pair-thought-source-") + uuidText(link.id));
        button->setToolTip(m_services.suggestionTitle ? m_services.suggestionTitle(link.id).value_or(QString()) : QString());
        const QUuid id = link.id;
        connect(button, &QPushButton::clicked, this, [this, id] { openSource(id); });
        m_layout->addWidget(button);
    }
    m_layout->addStretch(1);
}

std::vector<NotePairThoughtOriginView::SourceLink> NotePairThoughtOriginView::sourceLinks(
    const std::vector<QUuid> &sourceIDs, const std::function<bool(const QUuid &)> &holds)
{
    std::vector<SourceLink> links;
    for (size_t i = 0; i < sourceIDs.size(); ++i)
        if (holds && holds(sourceIDs[i]))
            links.push_back({int(i), sourceIDs[i]});
    return links;
}

void NotePairThoughtOriginView::openSource(const QUuid &id)
{
    if (m_services.noteExists && m_services.noteExists(id) && m_services.openWindow)
        m_services.openWindow(id);
}

void NotePairThoughtOriginView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One row when it fits, else a column.
    int needed = 0;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            needed += w->sizeHint().width() + m_layout->spacing();
    const bool row = needed <= width();
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(row ? 6 : 4);
}

NoteReadingOriginView::NoteReadingOriginView(const NoteReadingOrigin &origin,
                                             std::function<QWidget *(const DailyReading &, QWidget *)> sourceDetails,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editor-reading-origin"));
    const QString accent = textEditingColor(TextEditingColor::accent).name();
    const QString muted = textEditingColor(TextEditingColor::muted).name();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(7);
    auto *label = new QLabel(QStringLiteral("❝ 오늘 만난 문장에서 시작"), this);
    label->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 600; color: %1;").arg(accent));
    column->addWidget(label);
    auto *sentence = new QLabel(origin.reading.text, this);
    sentence->setObjectName(QStringLiteral("editor-reading-origin-text"));
    sentence->setWordWrap(true);
    sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sentence->setStyleSheet(QStringLiteral("font-family: 'Noto Serif CJK KR'; font-size: 11.5px;"));
    // At most three lines.
    sentence->setMaximumHeight(sentence->fontMetrics().lineSpacing() * 3 + 6);
    column->addWidget(sentence);
    auto *toggle = new QToolButton(this);
    toggle->setText(QStringLiteral("출처 자세히"));
    toggle->setObjectName(QStringLiteral("editor-reading-origin-details"));
    toggle->setCheckable(true);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 500; color: %1;").arg(accent));
    column->addWidget(toggle);

    m_details = new QWidget(this);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 7, 0, 0);
    details->setSpacing(10);
    auto caption = [&](const QString &text) {
        auto *c = new QLabel(text, m_details);
        c->setStyleSheet(QStringLiteral("font-size: 9.5px; font-weight: 600; color: %1;").arg(muted));
        return c;
    };
    details->addWidget(caption(QStringLiteral("번역문")));
    auto *translation = new QLabel(origin.reading.text, m_details);
    translation->setWordWrap(true);
    translation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->addWidget(translation);
    if (showsThought(origin.reading)) {
        details->addWidget(caption(QStringLiteral("생각거리")));
        auto *prompt = new QLabel(*origin.reading.prompt, m_details);
        prompt->setObjectName(QStringLiteral("editor-reading-origin-prompt"));
        prompt->setWordWrap(true);
        details->addWidget(prompt);
    }
    auto *divider = new QFrame(m_details);
    divider->setFrameShape(QFrame::HLine);
    details->addWidget(divider);
    if (sourceDetails)
        if (QWidget *w = sourceDetails(origin.reading, m_details))
            details->addWidget(w);
    column->addWidget(m_details);
    m_details->setVisible(false);
    connect(toggle, &QToolButton::toggled, this, [this, toggle](bool on) {
        toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        setExpanded(on);
    });
}

bool NoteReadingOriginView::showsThought(const DailyReading &reading)
{
    return reading.prompt && !reading.prompt->trimmed().isEmpty();
}

void NoteReadingOriginView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_details->setVisible(expanded);
}

void NoteReadingOriginView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = textEditingColor(TextEditingColor::paper);
    fill.setAlphaF(0.52f);
    QColor line = textEditingColor(TextEditingColor::muted);
    line.setAlphaF(0.78f);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.35, 0.35, -0.35, -0.35), 9, 9);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(line, 0.7));
    painter.drawPath(shape);
}

} // namespace vossel
