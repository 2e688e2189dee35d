#pragma once

#include "vossel/CanvasFurniture/CanvasArchiveMiniCard.h"
#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"

#include <QSizeF>
#include <QString>
#include <map>
#include <optional>

namespace vossel {

// The square drop target in the canvas's top-right corner while a card is dragged; dropping
// the card on it archives the memo. It lives in canvas coordinates but keeps its size on
// screen (every length is divided by the zoom), and shows a miniature of the hovering card.
class CanvasArchiveDropZone final : public CanvasFurnitureLayer
{
public:
    static constexpr double side = 132;
    static constexpr double margin = 12;
    static inline const QString title = QStringLiteral("보관함");
    static inline const QString hint = QStringLiteral("끌어서 보관");
    static constexpr int nameCacheLimit = 32;

    // The zone's square in the viewport (screen points, y down).
    static QRectF viewportRect(QSizeF viewportSize);
    // The same square in document coordinates for the visible document rectangle.
    static QRectF documentRect(const QRectF &visibleRect, double zoom);

    explicit CanvasArchiveDropZone(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    enum class State { idle, previewing, finishing };

    // Placed by the scroll view on every layout.
    void setFrame(const QRectF &documentFrame);
    const QRectF &frame() const { return m_frame; }
    void setTargeted(bool targeted, double zoom);
    void setCanvasName(const QString &name);
    void showPreview(const QString &title, const QColor &color);
    void hidePreview();
    void finishPreview();
    // The pointer moved: the miniature follows it (zone coordinates), staying inside.
    void setPreviewPoint(std::optional<QPointF> point);
    void layoutPreview();

    bool reduceMotion = false;

    bool targeted() const { return m_targeted; }
    double zoom() const { return m_zoom; }
    State state() const;
    const std::optional<CanvasArchiveMiniCard> &preview() const { return m_preview; }
    const std::optional<QPointF> &previewPoint() const { return m_previewPoint; }
    std::size_t cachedNameCount() const { return m_nameHeights.size(); }
    std::int64_t measureCount() const { return m_measureCount; }

    void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const override;

private:
    QString shownName() const;
    void measure() const;

    std::shared_ptr<CanvasClock> m_clock;
    QRectF m_frame;
    bool m_targeted = false;
    double m_zoom = 1;
    QString m_canvasName;
    std::optional<CanvasArchiveMiniCard> m_preview;
    std::optional<QPointF> m_previewPoint;
    bool m_previewFinishing = false;
    CanvasSwallowAnimation m_swallow;
    QRectF m_swallowFrom;
    // Text sizes measured for one zoom; name heights capped at 32 entries.
    mutable std::optional<double> m_measuredScale;
    mutable QSizeF m_titleSize;
    mutable QSizeF m_hintSize;
    mutable std::map<QString, double> m_nameHeights;
    mutable std::int64_t m_measureCount = 0;
};

} // namespace vossel
