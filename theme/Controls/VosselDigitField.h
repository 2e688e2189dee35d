#pragma once

#include "theme/Controls/VosselFieldBox.h"

#include <functional>

namespace vossel {

// A boxed entry for digits and short masked values. Every change the user makes is
// rewritten by the caller's transform (never while an input method is composing); the
// caller owns the text: setText() never signals, textChanged() reports only rewrites of
// what the user typed.
class VosselDigitField : public VosselFieldBox
{
    Q_OBJECT
public:
    struct Options
    {
        QString placeholder;
        QString accessibilityIdentifier;
        double fontSize = 12;
        std::function<QString(const QString &previous, const QString &typed)> transform;
        std::function<void(bool editing)> onEditingChanged;
        std::function<void()> onSubmit;
    };

    VosselDigitField(QString text, Options options, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    // The caller's update: the entry follows, with the caret at the end.
    void setText(const QString &text);
    bool isEditing() const { return m_editing; }

signals:
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userEdited(const QString &typed);
    void setEditing(bool editing);
    QString m_text;
    Options m_options;
    bool m_editing = false;
};

} // namespace vossel
