#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace vossel {

// An 8-pixel column divider: drag to resize, double-click to reset, arrow keys to step.
// Translations are measured from where the drag began.
class CanvasCalendarDivider : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 8;
    static constexpr double keyStep = 16;

    CanvasCalendarDivider(const QString &identifier, const QString &accessibleName, bool showsGrip, QWidget *parent = nullptr);

    std::function<void(double translation)> onChanged;
    std::function<void(double translation)> onEnded;
    std::function<void()> onReset;
    std::function<void(double adjustment)> onAdjust;

    // How far the divider stands, for assistive technology (the sidebar's width scale, the
    // board's share of its space), and the spoken value when it has one.
    void setFraction(double fraction) { m_fraction = fraction; }
    double fraction() const { return m_fraction; }
    void setAccessibleValue(const QString &value) { setAccessibleDescription(value); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_showsGrip;
    double m_fraction = 0;
    bool m_hovered = false;
    std::optional<double> m_dragStartX;
};

} // namespace vossel
