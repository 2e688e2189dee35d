#include "theme/Controls/VosselDigitField.h"

#include "theme/Typography/VosselFont.h"

#include <QEvent>

namespace vossel {

VosselDigitField::VosselDigitField(QString text, Options options, QWidget *parent)
    : VosselFieldBox(new VosselDigitTextField, parent), m_text(std::move(text)), m_options(std::move(options))
{
    QLineEdit *edit = lineEdit();
    edit->setText(m_text);
    edit->setPlaceholderText(m_options.placeholder);
    edit->setObjectName(m_options.accessibilityIdentifier);
    edit->setFont(VosselFont::monospaced(m_options.fontSize));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &VosselDigitField::userEdited);
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmit)
            m_options.onSubmit();
        // Return ends the editing session; typing again starts a new one.
        setEditing(false);
    });
}

void VosselDigitField::setText(const QString &text)
{
    m_text = text;
    if (lineEdit()->text() != text)
        lineEdit()->setText(text); // the caret goes to the end
}

void VosselDigitField::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    if (m_options.onEditingChanged)
        m_options.onEditingChanged(editing);
}

bool VosselDigitField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::FocusIn)
            setEditing(true);
        else if (event->type() == QEvent::FocusOut)
            setEditing(false);
    }
    return VosselFieldBox::eventFilter(watched, event);
}

void VosselDigitField::userEdited(const QString &typed)
{
    // A syllable still being composed is left alone; the commit brings the next change.
    if (!static_cast<VosselDigitTextField *>(lineEdit())->preeditText().isEmpty())
        return;
    setEditing(true);
    const QString next = m_options.transform ? m_options.transform(m_text, typed) : typed;
    if (lineEdit()->text() != next)
        lineEdit()->setText(next);
    if (m_text != next) {
        m_text = next;
        emit textChanged(next);
    }
}

} // namespace vossel
