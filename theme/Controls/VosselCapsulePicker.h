#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace vossel {

class VosselChoiceButton;

// The application's single-choice row: one button per option, the one equal to the
// selection drawn as chosen. The caller owns the selection: setSelection() never signals,
// and selectionChanged() is emitted only when the user picks (click or arrow key).
class VosselCapsulePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Look { capsules, segmented, tabs };

    struct Options
    {
        QString title;
        std::vector<QVariant> options;
        std::function<QString(const QVariant &)> label;
        QString identifier;
        std::function<QString(const QVariant &)> optionIdentifier;
        double fontSize = 10.5;
        double height = 27;
        std::function<QString(const QVariant &)> optionAccessibilityLabel;
        Look look = Look::capsules;
    };

    VosselCapsulePicker(Options options, QVariant selection, QWidget *parent = nullptr);

    const QVariant &selection() const { return m_selection; }
    void setSelection(const QVariant &selection);
    const Options &pickerOptions() const { return m_options; }

    // The option whose button has keyboard focus.
    std::optional<QVariant> focusedOption() const;
    // What assistive technology reads as the control's value: the selection's label.
    QString accessibilityValue() const;
    // The option buttons, in option order.
    const std::vector<VosselChoiceButton *> &buttons() const { return m_buttons; }

    // A move command: -1 for left/up, +1 for right/down.
    void move(int step);

    static constexpr double disabledOpacity = 0.45;
    static double spacing(Look look);

signals:
    void selectionChanged(const QVariant &selection);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class VosselChoiceButton;
    void pick(const QVariant &option);
    void refreshButtons();
    Options m_options;
    QVariant m_selection;
    std::vector<VosselChoiceButton *> m_buttons;
};

} // namespace vossel
