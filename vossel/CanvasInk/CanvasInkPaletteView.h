#pragma once

#include "VosselCore/Ink/CanvasInk.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;

namespace vossel {

// A round colour button of the ink palette; a ring marks the chosen one.
class CanvasInkSwatchButton : public QAbstractButton
{
    Q_OBJECT
public:
    CanvasInkSwatchButton(CanvasInkColor color, QWidget *parent = nullptr);
    const CanvasInkColor inkColor;
    bool isChosen = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The floating tool palette of drawing mode: tools, colours, width, undo, clear and
// "완료". It keeps a copy of the style and reports changes; it never touches strokes. A
// press on its background or title strip drags the panel.
class CanvasInkPaletteView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int paletteWidth = 260;
    static constexpr int paletteHeight = 198;

    explicit CanvasInkPaletteView(QWidget *parent = nullptr);

    std::function<void(const CanvasInkStyle &)> onStyleChanged;
    std::function<void()> onClose;
    std::function<void(QPoint)> onMove;
    std::function<QPoint()> onDragOrigin;
    std::function<void()> onUndo;
    std::function<void()> onClear;

    bool hasInk = false;
    CanvasInkStyle style;

    QButtonGroup *tools = nullptr;
    QSlider *thickness = nullptr;
    QLabel *thicknessLabel = nullptr;
    QLabel *widthTitle = nullptr;
    QPushButton *undoButton = nullptr;
    QPushButton *clearButton = nullptr;
    std::vector<CanvasInkSwatchButton *> swatches;

    std::optional<QPoint> dragOrigin;
    std::optional<QPoint> dragScreenPoint;

    // Brings every control in line with `style`.
    void refresh();
    // The undo and clear buttons follow whether the canvas has ink.
    void setHasInk(bool value);
    // The slider keeps hundredths so that the width rounds to one decimal as it moves.
    static constexpr int sliderScale = 100;

    static QRect dragStrip() { return QRect(0, 0, 195, 35); }

public slots:
    void toolChanged();
    void colorChanged(CanvasInkSwatchButton *sender);
    void widthChanged();
    void closePalette();
    void undoLastInk();
    void clearInk();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vossel
