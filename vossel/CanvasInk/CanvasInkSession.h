#pragma once

#include "VosselCore/Ink/CanvasInk.h"
#include "vossel/CanvasView/CanvasDocumentLayer.h"
#include "vossel/CanvasView/CanvasInkInput.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QUuid>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vossel {

class CanvasInkLayer;
class CanvasInkPaletteView;

// What the drawing session needs of the canvas it draws on.
class CanvasInkBoard
{
public:
    virtual ~CanvasInkBoard() = default;
    // The document's ink state; none before the document exists.
    virtual CanvasInkLayer *inkLayer() = 0;
    // The scroll view: its window hosts the palette, and it takes the keyboard focus.
    virtual QWidget *boardWidget() = 0;
    // Ends text editing inside a card before a stroke starts.
    virtual void endInlineEditing() = 0;
};

// Drawing mode on one canvas: turns presses and drags into a draft on the ink view and
// hands finished strokes, erasures, undo and clearing to the application through callbacks,
// changing its own list only when a callback answers that the change was stored. It shows
// the palette in a floating panel beside the canvas window while drawing mode is on.
class CanvasInkSession : public QObject, public CanvasInkInput
{
    Q_OBJECT
public:
    explicit CanvasInkSession(CanvasInkBoard *board, QObject *parent = nullptr);
    ~CanvasInkSession() override;

    std::optional<QUuid> canvasID;
    std::vector<CanvasInkStroke> strokes;
    std::function<bool(const CanvasInkStroke &)> onAdd;
    std::function<bool()> onUndo;
    std::function<bool(const std::vector<CanvasInkStroke> &)> onReplace;
    // Replaces the built-in confirmation of "모두 지우기" when set.
    std::function<bool()> confirmClear;

    bool buttonHeld = false;
    CanvasInkStyle style;
    std::optional<QPoint> paletteOrigin;

    CanvasInkPaletteView *palette() const { return m_palette; }
    QWidget *panel() const { return m_panel; }

    void setDrawingMode(bool on) override;
    void load(const std::vector<CanvasInkStroke> &strokes, const QUuid &canvasID);
    void pointerDown(QPointF point);
    void pointerDragged(QPointF point);
    void endStroke(std::optional<QPointF> point) override;
    void updateHeldCursor();

    // The canvas view's side: a press, drag and release while drawing.
    bool drawingMode() const override { return m_drawingMode; }
    bool canAdd() const override { return bool(onAdd); }
    void beginStroke(QPointF point) override { pointerDown(point); }
    void continueStroke(QPointF point) override { pointerDragged(point); }

    void undo();
    void clear();
    void clearAll();
    void styleChanged(const CanvasInkStyle &newStyle);
    // The canvas window stopped being the active one: a drag in progress ends there.
    void windowResignedKey();

    static const QCursor &penCursor();
    static const QCursor &eraserCursor();
    static const QCursor &cursorFor(CanvasInkTool tool);

private:
    void showPalette();
    void closePanel();
    void updatePaletteInkState();
    void showStrokes();
    bool eventFilter(QObject *watched, QEvent *event) override;

    CanvasInkBoard *m_board;
    QPointer<QWidget> m_boardWidget;
    QPointer<QWidget> m_observedWindow;
    QPointer<QWidget> m_panel;
    QPointer<CanvasInkPaletteView> m_palette;
    bool m_drawingMode = false;
};

} // namespace vossel
