#pragma once

#include "VosselCore/Note/NoteBodyContent.h"
#include "vossel/Shell/MarkedTextClient.h"
#include "vossel/TextEditing/NativeLineDeletion.h"

#include <QColor>
#include <QFont>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <optional>

namespace vossel {

// One change of the text: `removed` at `location` became `inserted`.
struct TextReplacement
{
    qsizetype location = 0;
    QString removed;
    QString inserted;
};

// The plain-text editing core shared by the memo body and title views: one insertion path
// for typing, commands and input-method commits; the input method's preedit (marked text)
// kept out of the document and spliced in where the text is read while composing; an undo
// stack of text replacements of its own (the document's undo is off, so styling never
// enters undo); a caret and placeholder drawn by the view.
class VosselEditableTextView : public QTextEdit, public MarkedTextClient
{
    Q_OBJECT

public:
    explicit VosselEditableTextView(QWidget *parent = nullptr);
    ~VosselEditableTextView() override;

    // The text as the document holds it (no preedit), line breaks as "\n".
    const QString &text() const { return m_text; }
    bool hasMarkedText() const override { return !m_markedText.isEmpty(); }
    // The memo window's close and save commit through this.
    void unmarkText() override { commitMarkedText(); }
    const QString &markedText() const { return m_markedText; }
    // The text with the composing syllable spliced in at the caret.
    QString textWithMarkedText() const;

    NoteTextRange selectedRange() const;
    void setSelectedRange(NoteTextRange range);

    // The one insertion path: replaces the range (the selection when absent) and records
    // an undoable step. Line breaks of the inserted text pass `filteredInsertion`.
    void insertText(const QString &string, std::optional<NoteTextRange> replacementRange = std::nullopt);
    // Replaces the whole text without undo (a value from the model).
    void replaceAllText(const QString &string);
    // Commits open marked text through the insertion path, then resets the input method;
    // an engine that commits the same text again on reset is ignored once.
    void commitMarkedText();

    QUndoStack *editingUndoManager() const { return m_undoStack; }
    void breakUndoCoalescing() { m_breakCoalescing = true; }
    void beginUndoGroup(const QString &name);
    void endUndoGroup();
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }
    bool isApplyingUndoStep() const { return m_undoing || m_redoing; }

    NativeLineDeletion lineDeletion;
    bool isHandlingKeyboardWriting = false;

    void setPlaceholder(const QString &text);
    const QString &placeholder() const { return m_placeholder; }
    void setPlaceholderFont(const QFont &font);
    void setPlaceholderColor(const QColor &color);
    void setCaretColor(const QColor &color);
    // The drawn caret blinks at the platform's rate; any caret move or edit shows it again.
    bool caretShown() const { return m_caretShown; }
    void restartCaretBlink();
    // One blink step (the blink timer's tick).
    void blinkCaret();
    // Space between the frame and the text, left and right / top and bottom.
    void setTextContainerInset(double horizontal, double vertical)
    {
        setViewportMargins(int(horizontal), int(vertical), int(horizontal), int(vertical));
    }

    // The caret rectangle in viewport coordinates: the font's natural height on the
    // baseline, not the full height of a spaced line.
    QRectF insertionPointRect() const;

    // Restores what `replacement` changed (used by the undo stack).
    void applyUndoReplacement(qsizetype location, qsizetype length, const QString &text,
                              NoteTextRange selection, bool undo);

signals:
    void textReplaced(const vossel::TextReplacement &replacement);
    void markedTextChanged(bool composing);

protected:
    virtual QString filteredInsertion(const QString &string) const { return string; }
    // A composition ended (committed or discarded).
    virtual void compositionDidEnd() {}
    virtual void drawOverlay(QPainter &) {}

    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

    // Runs the standard key handling as keyboard writing.
    void standardKeyPress(QKeyEvent *event);
    void setMarkedTextState(const QString &text);

private:
    void onContentsChange(int position, int removed, int added);
    void pushReplacement(const TextReplacement &replacement, NoteTextRange selectionBefore);

    QString m_text;
    QString m_markedText;
    QString m_ignoredRepeatCommit;
    QUndoStack *m_undoStack;
    bool m_breakCoalescing = true;
    bool m_undoing = false;
    bool m_redoing = false;
    bool m_recording = true;
    NoteTextRange m_selectionBeforeEdit;
    QString m_placeholder;
    QFont m_placeholderFont;
    QColor m_placeholderColor = QColor(128, 128, 128, 178);
    QColor m_caretColor = Qt::black;
    QTimer *m_caretBlink;
    bool m_caretShown = true;
};

} // namespace vossel

Q_DECLARE_METATYPE(vossel::TextReplacement)
