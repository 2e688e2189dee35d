#pragma once

#include "vossel/CanvasGeometry/CanvasOffscreenTargetCache.h"
#include "vossel/CanvasGeometry/CanvasZoomControls.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace vossel {

// The edge indicators over the canvas area: for each side with a card beyond it, a round
// button with an outward chevron at the middle of that side. Transparent to the pointer
// everywhere else.
class CanvasOffscreenIndicatorOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr double indicatorSize = 30;

    explicit CanvasOffscreenIndicatorOverlay(QWidget *parent = nullptr);
    void setTargets(std::vector<CanvasOffscreenTarget> targets);
    const std::vector<CanvasOffscreenTarget> &targets() const { return m_targets; }
    std::function<void(const CanvasOffscreenTarget &)> onActivate;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void place();
    std::vector<CanvasOffscreenTarget> m_targets;
    std::vector<CanvasSymbolButton *> m_buttons;
};

// Asks the user to confirm a destructive action; Return cancels. True only for the
// destructive button.
bool confirmDestructiveAction(const QString &message, const QString &information, const QString &confirmTitle,
                              QWidget *parent = nullptr);

} // namespace vossel
