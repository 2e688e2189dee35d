#pragma once

#include <QWidget>

namespace vossel {

// The application's brand mark in the active skin's colours; decoration only.
class VosselMark : public QWidget
{
    Q_OBJECT
public:
    explicit VosselMark(double size = 34, QWidget *parent = nullptr);
    double markSize() const { return m_size; }

    // Draws the mark into a square of `size` at `origin`.
    static void paint(QPainter &painter, QPointF origin, double size);

    // Fractions of the size, named for what they measure.
    static constexpr double cornerFraction = 0.28;
    static constexpr double strokeFraction = 0.09;
    static constexpr double ringFraction = 0.16;
    static constexpr double goldFraction = 0.07;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_size;
};

} // namespace vossel
