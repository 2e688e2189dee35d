#include "vossel/NoteEditor/NoteWindowTipView.h"

#include "platform/Defaults/UserDefaults.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vossel {

NoteWindowTipView::NoteWindowTipView(std::optional<QUuid> noteID, std::shared_ptr<UserDefaults> defaults, QWidget *parent)
    : QWidget(parent), m_noteID(noteID), m_defaults(std::move(defaults))
{
    setObjectName(QStringLiteral("note-window-tip"));
    setFixedSize(300, 28);
    m_timer.setInterval(rotationMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &NoteWindowTipView::rotate);
}

QStringList NoteWindowTipView::tips(const EditorShortcuts &shortcuts)
{
    auto label = [&](EditorShortcutAction action) {
        const KeyShortcut k = shortcuts.shortcut(action);
        return KeyShortcut::displayText(k.modifierRawValue, k.keyLabel);
    };
    return {
        label(EditorShortcutAction::insertCheckbox) + QStringLiteral("로 체크박스를 넣고 뺍니다."),
        label(EditorShortcutAction::toggleCheckState) + QStringLiteral("로 체크박스를 체크하거나 풉니다."),
        label(EditorShortcutAction::moveChecklistUp) + QStringLiteral(" / ") + label(EditorShortcutAction::moveChecklistDown)
            + QStringLiteral("로 해야할 일 줄을 옮깁니다."),
        label(EditorShortcutAction::organize) + QStringLiteral("로 AI와 대화하기를 엽니다."),
        QStringLiteral("태그 옆 화살표로 아래 패널을 접고 펼칩니다."),
        QStringLiteral("Ctrl+S로 저장하고, Esc로 창을 닫습니다."),
    };
}

bool NoteWindowTipView::isEnabled() const
{
    return !m_defaults || m_defaults->boolValue(QString::fromLatin1(enabledKey)).value_or(true);
}

QString NoteWindowTipView::currentTip() const
{
    const QStringList all = tips(EditorShortcuts::shared());
    return all.at(m_index % all.size());
}

void NoteWindowTipView::rotate()
{
    if (!isEnabled())
        return;
    if (m_noteID && isChatShowing && isChatShowing(*m_noteID))
        return;
    advance();
}

void NoteWindowTipView::advance()
{
    ++m_index;
    if (reduceMotion || !isVisible()) {
        update();
        return;
    }
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(500);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fade = v.toReal();
        update();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void NoteWindowTipView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void NoteWindowTipView::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void NoteWindowTipView::paintEvent(QPaintEvent *)
{
    if (!isEnabled())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QColor colour = textEditingColor(TextEditingColor::muted);
    QFont label(QStringLiteral("Noto Sans CJK KR"));
    label.setPixelSize(11);
    label.setWeight(QFont::DemiBold);
    QFont tip = label;
    tip.setWeight(QFont::Medium);
    const QString heading = QStringLiteral("Tips:");
    const QString text = QFontMetrics(tip).elidedText(currentTip(), Qt::ElideRight, width() - 60);
    const int headingWidth = QFontMetrics(label).horizontalAdvance(heading);
    const int textWidth = QFontMetrics(tip).horizontalAdvance(text);
    int x = width() - 12 - textWidth - 4 - headingWidth; // right-aligned, 12 from the edge
    painter.setPen(colour);
    painter.setFont(label);
    painter.drawText(QRect(x, 0, headingWidth, height()), Qt::AlignVCenter, heading);
    x += headingWidth + 4;
    colour.setAlphaF(float(m_fade));
    painter.setPen(colour);
    painter.setFont(tip);
    painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter, text);
}

} // namespace vossel
