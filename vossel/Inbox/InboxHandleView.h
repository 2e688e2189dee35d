#pragma once

#include "vossel/App/Published.h"
#include "vossel/Inbox/InboxHandleRules.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace vossel {

class InboxCanvasController;

// The small tab on the screen edge: shows the inbox's memo count, glows for unseen memos,
// opens the panel on hover, click or a drag held over it, and can be dragged. A frameless
// tool window that never takes the keyboard.
class InboxHandleView : public QWidget
{
    Q_OBJECT
public:
    explicit InboxHandleView(InboxCanvasController *controller);
    ~InboxHandleView() override;

    int count() const { return m_count; }
    bool glows() const { return m_glows; }
    void setCount(int count);
    void setGlows(bool glows);
    // The current opacity of the pulse layer (0 while not glowing).
    double pulseOpacity() const { return m_pulseOpacity; }
    bool isPulsing() const;
    bool dropTimerPending() const { return m_dropTimerPending; }

    // The tooltip, composed once from the toggle key in use.
    static QString tooltipText(const QString &toggleKeyText);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void updateGlow();

    QPointer<InboxCanvasController> m_controller;
    int m_count = 0;
    bool m_glows = false;
    double m_pulseOpacity = 0;
    QVariantAnimation *m_pulse = nullptr;
    std::optional<QPointF> m_pressPoint;
    std::optional<InboxHandleRules::DragAxis> m_axis;
    Cancellable m_dropTimer;
    bool m_dropTimerPending = false;
};

} // namespace vossel
