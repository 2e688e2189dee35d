#pragma once

#include "theme/Symbols/VosselSymbol.h"

#include <QAbstractButton>
#include <QColor>
#include <functional>

class QMimeData;

namespace vossel {

// A plain icon button of the editor: one symbol in a colour, centred in a frame that
// takes clicks on its whole area, with an optional rounded backing.
class NoteEditorSymbolButton : public QAbstractButton
{
    Q_OBJECT
public:
    NoteEditorSymbolButton(SymbolName symbol, double symbolSize, QSize frame, QWidget *parent = nullptr);

    SymbolName symbol() const { return m_symbol; }
    void setSymbol(SymbolName symbol);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    void setWeight(QFont::Weight weight);
    void setBacking(const QColor &color, double radius);
    // The tooltip and the accessible name in one.
    void setHelp(const QString &text);

    // When set, dragging the button offers this data instead of clicking it.
    std::function<QMimeData *()> dragData;

    QSize sizeHint() const override { return m_frame; }
    QSize minimumSizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    SymbolName m_symbol;
    double m_size;
    QSize m_frame;
    QColor m_color;
    QColor m_backing = Qt::transparent;
    double m_radius = 0;
    QFont::Weight m_weight = QFont::Normal;
    QPoint m_pressPosition;
};

} // namespace vossel
