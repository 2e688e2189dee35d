#pragma once

#include "theme/Controls/VosselCapsulePicker.h"

#include <QAbstractButton>

namespace vossel {

// One option of a capsule picker, drawn in the picker's look.
class VosselChoiceButton : public QAbstractButton
{
    Q_OBJECT
public:
    VosselChoiceButton(VosselCapsulePicker *picker, QVariant option, VosselCapsulePicker::Look look, double fontSize,
                       double height);

    const QVariant &option() const { return m_option; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // "선택됨" while selected, else empty.
    QString accessibilityValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QFont labelFont(double scale = 1) const;
    double horizontalPadding() const;
    QPainterPath shape() const;
    VosselCapsulePicker *m_picker;
    QVariant m_option;
    VosselCapsulePicker::Look m_look;
    double m_fontSize;
    double m_height;
    bool m_selected = false;
};

} // namespace vossel
