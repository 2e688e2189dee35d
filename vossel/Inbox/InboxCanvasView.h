#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vossel {

class InboxCanvasController;
class InboxPinState;

// The inbox panel's content: a 38-point header with the memo count and four buttons, a
// one-point rule, and the inbox canvas below. Thin: every action goes to the controller.
class InboxCanvasView : public QWidget
{
    Q_OBJECT
public:
    InboxCanvasView(InboxCanvasController *controller, InboxPinState *pin, QWidget *parent = nullptr);

    void setCount(int count);
    // Puts the canvas widget below the rule (the view takes it over).
    void setCanvasWidget(QWidget *canvas);
    QWidget *canvasWidget() const { return m_canvas; }

    static QString pinTitle(bool pinned) { return pinned ? QStringLiteral("고정 풀기") : QStringLiteral("펼친 채 고정"); }

    QWidget *quickSettings() const { return m_quickSettings; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *makeButton(const QString &objectName, const QString &title);
    void refreshButtons();
    void showSettings(bool shows);

    QPointer<InboxCanvasController> m_controller;
    QPointer<InboxPinState> m_pin;
    QLabel *m_count = nullptr;
    QToolButton *m_openVossel = nullptr;
    QToolButton *m_newMemo = nullptr;
    QToolButton *m_pinButton = nullptr;
    QToolButton *m_settings = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_canvas = nullptr;
    QPointer<QWidget> m_quickSettings;
};

} // namespace vossel
