#pragma once

#include "theme/Controls/VosselCapsulePicker.h"

#include <QAbstractButton>

namespace vossel {

// One option of a capsule picker; each look is a subclass that draws it.
class VosselChoiceButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The button of the picker's look.
    static VosselChoiceButton *make(VosselCapsulePicker *picker, QVariant option, VosselCapsulePicker::Look look,
                                    double fontSize, double height);

    const QVariant &option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // "선택됨" while selected, else empty.
    QString accessibilityValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    VosselChoiceButton(VosselCapsulePicker *picker, QVariant option, bool fillsRow, double fontSize, double height);
    // The look: margins beside the label, the hit shape, the fill behind the label, the
    // label colour, the opacity while pressed and any mark over the label.
    virtual double horizontalPadding() const = 0;
    virtual QPainterPath shape() const = 0;
    virtual void paintBackground(QPainter &) const {}
    virtual QColor textColor() const = 0;
    virtual double pressedOpacity() const { return 0.7; }
    virtual void paintMark(QPainter &) const {}

    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QFont labelFont(double scale = 1) const;
    VosselCapsulePicker *m_picker;
    QVariant m_option;
    bool m_fillsRow;
    double m_fontSize;
    double m_height;
    bool m_selected = false;
};

// Separate capsules that share the row's width.
class VosselCapsuleChoiceStyle : public VosselChoiceButton
{
    Q_OBJECT
public:
    VosselCapsuleChoiceStyle(VosselCapsulePicker *picker, QVariant option, double fontSize, double height)
        : VosselChoiceButton(picker, std::move(option), true, fontSize, height)
    {
    }

protected:
    double horizontalPadding() const override { return 8; }
    QPainterPath shape() const override;
    void paintBackground(QPainter &painter) const override;
    QColor textColor() const override;
    double pressedOpacity() const override { return 0.75; }
};

// Segments on a shared track; the chosen one is raised.
class VosselSegmentChoiceStyle : public VosselChoiceButton
{
    Q_OBJECT
public:
    VosselSegmentChoiceStyle(VosselCapsulePicker *picker, QVariant option, double fontSize, double height)
        : VosselChoiceButton(picker, std::move(option), false, fontSize, height)
    {
    }

protected:
    double horizontalPadding() const override { return 7; }
    QPainterPath shape() const override;
    void paintBackground(QPainter &painter) const override;
    QColor textColor() const override;
};

// Text tabs; the chosen one is underlined.
class VosselTabChoiceStyle : public VosselChoiceButton
{
    Q_OBJECT
public:
    VosselTabChoiceStyle(VosselCapsulePicker *picker, QVariant option, double fontSize, double height)
        : VosselChoiceButton(picker, std::move(option), false, fontSize, height)
    {
    }

protected:
    double horizontalPadding() const override { return 0; }
    QPainterPath shape() const override;
    QColor textColor() const override;
    void paintMark(QPainter &painter) const override;
};

} // namespace vossel
