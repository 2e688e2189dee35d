#pragma once

#include "vossel/Inbox/InboxPinState.h"

#include <QPointer>
#include <QWidget>

namespace vossel {

class InboxCanvasController;
class InboxCanvasView;

// The inbox panel window: frameless, above ordinary windows, shown without activation; it
// takes the keyboard only when asked. Owns the panel's pin state.
class InboxPanel : public QWidget
{
    Q_OBJECT
public:
    explicit InboxPanel(InboxCanvasController *controller);

    InboxPinState *pinState() { return &m_pinState; }
    InboxCanvasView *content() const { return m_content; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<InboxCanvasController> m_controller;
    InboxPinState m_pinState;
    InboxCanvasView *m_content = nullptr;
};

} // namespace vossel
