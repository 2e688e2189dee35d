#pragma once

#include <QWidget>

namespace vossel {

// A thin capsule showing `value` as a share of `total`, as wide as its container allows.
class VosselProgressBar : public QWidget
{
    Q_OBJECT
public:
    VosselProgressBar(double value, double total, double height, QWidget *parent = nullptr);

    // value / total clamped to 0…1; 0 for a non-finite value or a total that is not a
    // finite number above zero.
    static double share(double value, double total);
    double share() const { return share(m_value, m_total); }
    // The filled width on a bar of `width`.
    double fillWidth(double width) const { return share() * width; }
    // What assistive technology reads: the share in whole percent, cut toward zero.
    QString accessibilityValue() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_value;
    double m_total;
    double m_height;
};

} // namespace vossel
