#include "vossel/CanvasGeometry/CanvasOffscreenIndicatorOverlay.h"

#include "theme/Skin/VosselTheme.h"
#include "vossel/CanvasGeometry/CanvasPainting.h"

#include <QMessageBox>
#include <QPushButton>

namespace vossel {

namespace {

struct SideLook
{
    SymbolName symbol;
    const char16_t *label;
};

SideLook look(CanvasOffscreenDirection side)
{
    switch (side) {
    case CanvasOffscreenDirection::left: return {u"chevron.left", u"왼쪽 화면 밖 메모로 이동"};
    case CanvasOffscreenDirection::top: return {u"chevron.up", u"위쪽 화면 밖 메모로 이동"};
    case CanvasOffscreenDirection::right: return {u"chevron.right", u"오른쪽 화면 밖 메모로 이동"};
    case CanvasOffscreenDirection::bottom: return {u"chevron.down", u"아래쪽 화면 밖 메모로 이동"};
    }
    return {u"chevron.left", u""};
}

} // namespace

CanvasOffscreenIndicatorOverlay::CanvasOffscreenIndicatorOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CanvasOffscreenIndicatorOverlay::setTargets(std::vector<CanvasOffscreenTarget> targets)
{
    m_targets = std::move(targets);
    for (auto *b : m_buttons)
        b->deleteLater();
    m_buttons.clear();
    for (const auto &target : m_targets) {
        const auto side = look(target.direction);
        auto *button = new CanvasSymbolButton(side.symbol, 12, QFont::Bold, this);
        button->setDisc(true);
        button->setTint(CanvasPainting::withAlpha(VosselTheme::accent(), 0.86));
        button->setObjectName(QStringLiteral("canvas-offscreen-") + rawValue(target.direction));
        const QString label = QString::fromUtf16(side.label);
        button->setToolTip(label);
        button->setAccessibleName(label);
        CanvasPainting::addShadow(button, CanvasPainting::withAlpha(VosselTheme::ink(), 0.08), 4, QPointF(0, 2));
        connect(button, &QAbstractButton::clicked, this, [this, target] {
            if (onActivate)
                onActivate(target);
        });
        button->show();
        m_buttons.push_back(button);
    }
    place();
    // Only the buttons take the pointer.
    QRegion region;
    for (auto *b : m_buttons)
        region += b->geometry();
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

void CanvasOffscreenIndicatorOverlay::resizeEvent(QResizeEvent *)
{
    place();
    QRegion region;
    for (auto *b : m_buttons)
        region += b->geometry();
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

void CanvasOffscreenIndicatorOverlay::place()
{
    const int s = int(indicatorSize);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // 10 points from its own edge, centred between the 48-point insets of its neighbours.
        const int midX = 48 + (width() - 96) / 2 - s / 2;
        const int midY = 48 + (height() - 96) / 2 - s / 2;
        QRect frame;
        switch (m_targets[i].direction) {
        case CanvasOffscreenDirection::left: frame = QRect(10, midY, s, s); break;
        case CanvasOffscreenDirection::top: frame = QRect(midX, 10, s, s); break;
        case CanvasOffscreenDirection::right: frame = QRect(width() - 10 - s, midY, s, s); break;
        case CanvasOffscreenDirection::bottom: frame = QRect(midX, height() - 10 - s, s, s); break;
        }
        m_buttons[i]->setGeometry(frame);
    }
}

bool confirmDestructiveAction(const QString &message, const QString &information, const QString &confirmTitle,
                              QWidget *parent)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setText(message);
    box.setInformativeText(information);
    auto *confirm = box.addButton(confirmTitle, QMessageBox::DestructiveRole);
    auto *cancel = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
    confirm->setAutoDefault(false);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == confirm;
}

} // namespace vossel
