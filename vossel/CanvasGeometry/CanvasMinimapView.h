#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CanvasGeometry/CanvasMinimapMarker.h"
#include "vossel/CanvasGeometry/CanvasZoomControls.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace vossel {

// The map area: a dot per card and a frame for the visible part; a click or drag centres
// the view on the spot under the pointer.
class CanvasMinimapMap : public QWidget
{
    Q_OBJECT
public:
    explicit CanvasMinimapMap(QWidget *parent = nullptr);
    std::vector<CanvasMinimapMarker> markers;
    QRectF viewport;
    QRectF worldBounds;
    std::function<void(QPointF)> centerOn;
    // The world as the map shows it: at least square, at most three times wider than high.
    QRectF mapBounds() const;
    // Moves the view by 80 % of the visible size; the accessibility actions.
    void moveView(double dx, double dy);
    // The named actions assistive tools offer on the map, and running one by name.
    static QStringList accessibilityActionNames();
    bool performAccessibilityAction(const QString &name);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void centerAt(QPointF mapPoint);
};

// The minimap panel: header with title, pin and card count over the map.
class CanvasMinimapView : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSizeF panelSize{132, 111.67};

    explicit CanvasMinimapView(QWidget *parent = nullptr);
    void setContent(std::vector<CanvasMinimapMarker> markers, const QRectF &viewport, const QRectF &worldBounds);
    void setPinned(bool pinned);
    bool isPinned() const { return m_pinned; }
    std::function<void(QPointF)> centerOn;
    std::function<void()> onTogglePin;
    CanvasMinimapMap *map() const { return m_map; }
    CanvasSymbolButton *pinButton() const { return m_pin; }

signals:
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    CanvasMinimapMap *m_map;
    CanvasSymbolButton *m_pin;
    bool m_pinned = false;
};

// Shows the minimap while the pointer is over the zoom bar or the map and hides it 0.2 s
// after it has left both, unless pinned. The flags are the application model's.
class CanvasMinimapHoverTracker
{
public:
    struct Flags
    {
        Published<bool> *visible;
        Published<bool> *pinned;
    };
    static constexpr double hideDelay = 0.2;

    explicit CanvasMinimapHoverTracker(std::shared_ptr<CanvasClock> clock = CanvasClock::system(),
                                       std::function<bool()> primaryButtonDown = {});
    void zoomControlsHoverChanged(bool inside, Flags model);
    void minimapHoverChanged(bool inside, Flags model);
    void togglePin(Flags model);

private:
    void scheduleHide(Flags model);
    void hideIfIdle(Flags model);

    std::shared_ptr<CanvasClock> m_clock;
    std::function<bool()> m_primaryButtonDown;
    bool m_overZoom = false;
    bool m_overMap = false;
    Cancellable m_pendingHide;
};

} // namespace vossel
