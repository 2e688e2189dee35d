#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMarginsF>

namespace vossel {

// A push button drawn as a rounded box of the control palette: label, fill, border inside
// the edge, the fill fainter while pressed, the whole fainter while disabled. The button
// styles differ only in their colours and margins.
class VosselBoxedButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor label;
        QColor fill;
        QColor border;
    };

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double pressedFillOpacity = 0.78;
    static constexpr double disabledOpacity = 0.48;

protected:
    VosselBoxedButton(const QString &text, QMarginsF padding, double minHeight, const QFont &font, QWidget *parent);
    virtual Colors colors() const = 0;
    void paintEvent(QPaintEvent *) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QMarginsF m_padding;
    double m_minHeight;
};

// The low-emphasis button of secondary actions.
class QuietButtonStyle : public VosselBoxedButton
{
    Q_OBJECT
public:
    explicit QuietButtonStyle(const QString &text = {}, QWidget *parent = nullptr);

protected:
    Colors colors() const override;
};

// The push button of nearly every screen, in three colour sets.
class VosselButtonStyle : public VosselBoxedButton
{
    Q_OBJECT
public:
    enum class Variant { primary, secondary, destructive };

    VosselButtonStyle(const QString &text, Variant variant, double minHeight, double fontSize,
                      double horizontalPadding, QWidget *parent = nullptr);
    Variant variant() const { return m_variant; }

protected:
    Colors colors() const override;

private:
    Variant m_variant;
};

} // namespace vossel
