#pragma once

#include "theme/Symbols/VosselSymbol.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace vossel {

// A small self-painting button showing one symbol.
class CanvasSymbolButton : public QAbstractButton
{
    Q_OBJECT
public:
    CanvasSymbolButton(SymbolName symbol, double symbolSize, QFont::Weight weight, QWidget *parent = nullptr);
    void setSymbol(SymbolName symbol) { m_symbol = symbol; update(); }
    void setTint(const QColor &color) { m_tint = color; update(); }
    // A circle behind the symbol (the edge indicators).
    void setDisc(bool disc) { m_disc = disc; update(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    SymbolName m_symbol;
    double m_symbolSize;
    QFont::Weight m_weight;
    QColor m_tint;
    bool m_disc = false;
};

// The floating zoom bar: zoom out, the zoom as a percentage, zoom in.
class CanvasZoomControls : public QWidget
{
    Q_OBJECT
public:
    explicit CanvasZoomControls(QWidget *parent = nullptr);

    // The number shown: 100 for a zoom that is not finite, else 30...100.
    static int percent(double zoom);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    std::function<void()> onZoomOut;
    std::function<void()> onZoomIn;

    CanvasSymbolButton *zoomOutButton() const { return m_out; }
    CanvasSymbolButton *zoomInButton() const { return m_in; }
    QWidget *percentLabel() const { return m_label; }

signals:
    // The pointer entered or left the bar (the minimap shows while it is over it).
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    double m_zoom = 1;
    CanvasSymbolButton *m_out;
    CanvasSymbolButton *m_in;
    QWidget *m_label;
};

} // namespace vossel
