#pragma once

#include "theme/Symbols/VosselSymbol.h"

#include <QAbstractButton>
#include <optional>

namespace vossel {

// A 36-pixel square button floating over the canvas: a symbol with an optional badge on a
// paper tile with a thin line and a soft shadow.
class CanvasFloatingButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int side = 36;
    static constexpr int shadowRoom = 4;
    explicit CanvasFloatingButton(QWidget *parent = nullptr);
    void setLook(SymbolName symbol, std::optional<SymbolName> badge, const QString &label, const QString &help,
                 const QString &identifier);
    QSize sizeHint() const override { return {side + 2 * shadowRoom, side + 2 * shadowRoom}; }
    // The whole button is drawn at this opacity (a button without its store is faded).
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SymbolName m_symbol = u"rectangle";
    std::optional<SymbolName> m_badge;
    double m_opacity = 1.0;
};

// What the canvas-only button shows for the panels' state.
struct CanvasFocusButtonLook
{
    SymbolName symbol;
    std::optional<SymbolName> badge;
    QString label;
    QString help;
    bool selected;
    static CanvasFocusButtonLook forCanvasOnly(bool canvasOnly);
};

} // namespace vossel
