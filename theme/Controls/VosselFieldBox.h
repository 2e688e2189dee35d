#pragma once

#include <QLineEdit>
#include <QWidget>

namespace vossel {

// A single-line text entry that remembers the input method's open composition, so callers
// can leave a half-built syllable alone.
class VosselDigitTextField : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // The composition the input method is still building (empty when none).
    const QString &preeditText() const { return m_preedit; }

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString m_preedit;
};

// The boxed look of the application's text entries: control surface, 1-point control
// border inside the edge, the control corner radius, 12 points each side, at least 42 high.
class VosselFieldBox : public QWidget
{
    Q_OBJECT
public:
    QLineEdit *lineEdit() const { return m_edit; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double minimumHeight = 42;
    static constexpr double horizontalPadding = 12;

protected:
    VosselFieldBox(VosselDigitTextField *edit, QWidget *parent);
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();
    VosselDigitTextField *m_edit;
};

// The style of ordinary form text fields: the same box around a plain line edit, in the
// monospaced font at 12 for numbers, else the system font at 12.5.
class VosselFormTextFieldStyle : public VosselFieldBox
{
    Q_OBJECT
public:
    explicit VosselFormTextFieldStyle(bool numeric, QWidget *parent = nullptr);
    bool isNumeric() const { return m_numeric; }

private:
    bool m_numeric;
};

} // namespace vossel
