#pragma once

#include <QAbstractButton>

namespace vossel {

// An on/off switch with its label before it; the track shows the control accent while on.
class VosselToggleStyle : public QAbstractButton
{
    Q_OBJECT
public:
    explicit VosselToggleStyle(const QString &label = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

    static constexpr QSizeF trackSize{32, 18};

protected:
    void paintEvent(QPaintEvent *) override;
    bool hitButton(const QPoint &) const override { return true; }
};

// An on/off toggle drawn as a check box and its label; the whole row, gap included, flips it.
class VosselCheckboxToggleStyle : public QAbstractButton
{
    Q_OBJECT
public:
    explicit VosselCheckboxToggleStyle(const QString &label, double fontSize, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    double fontSize() const { return m_fontSize; }

    static constexpr double spacing = 6;

protected:
    void paintEvent(QPaintEvent *) override;
    bool hitButton(const QPoint &) const override { return true; }

private:
    double symbolSize() const { return m_fontSize + 1; }
    double m_fontSize;
};

} // namespace vossel
