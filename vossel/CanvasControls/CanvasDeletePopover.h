#pragma once

#include <QFrame>
#include <QRectF>
#include <functional>

namespace vossel {

class VosselButtonStyle;

// The small question shown beside a card's delete control before one memo is deleted.
// Return, Space and keypad Enter delete; Escape and "취소" close it; a click elsewhere closes
// it too. Keys never pass on to the canvas while it is shown.
class CanvasDeletePopover : public QFrame
{
    Q_OBJECT

public:
    explicit CanvasDeletePopover(std::function<void()> onDelete, QWidget *parent = nullptr);

    // Shows the popover to the left of anchor, a rectangle in view's coordinates; it sits on
    // the right of the anchor when the screen has no room on the left.
    void show(const QRectF &anchor, QWidget *view);
    // The anchor used for a card without a delete control: a 16-point square near its top
    // right corner.
    static QRectF fallbackAnchor(const QRectF &cardFrame);

    void confirm();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_onDelete;
    bool m_answered = false;
};

} // namespace vossel
