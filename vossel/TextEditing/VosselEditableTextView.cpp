#include "vossel/TextEditing/VosselEditableTextView.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

enum class StepKind { typing, backwardDeletion, forwardDeletion, other };

class TextReplacementCommand : public QUndoCommand
{
public:
    TextReplacementCommand(VosselEditableTextView *view, TextReplacement replacement,
                           NoteTextRange selectionBefore, StepKind kind, bool startsNewStep)
        : m_view(view), m_r(std::move(replacement)), m_selectionBefore(selectionBefore),
          m_kind(kind), m_startsNewStep(startsNewStep)
    {
        setText(kind == StepKind::typing ? QStringLiteral("입력") : QStringLiteral("삭제"));
        if (kind == StepKind::other)
            setText(QStringLiteral("편집"));
    }

    int id() const override
    {
        return m_kind == StepKind::other ? -1 : 0x7e70 + int(m_kind);
    }

    bool mergeWith(const QUndoCommand *command) override
    {
        const auto *next = static_cast<const TextReplacementCommand *>(command);
        if (next->m_startsNewStep || next->m_kind != m_kind)
            return false;
        switch (m_kind) {
        case StepKind::typing:
            if (next->m_r.location != m_r.location + m_r.inserted.size() || next->m_r.inserted.contains(u'\n'))
                return false;
            m_r.inserted += next->m_r.inserted;
            return true;
        case StepKind::backwardDeletion:
            if (next->m_r.location + next->m_r.removed.size() != m_r.location)
                return false;
            m_r.removed.prepend(next->m_r.removed);
            m_r.location = next->m_r.location;
            return true;
        case StepKind::forwardDeletion:
            if (next->m_r.location != m_r.location)
                return false;
            m_r.removed += next->m_r.removed;
            return true;
        case StepKind::other:
            return false;
        }
        return false;
    }

    void undo() override
    {
        m_view->applyUndoReplacement(m_r.location, m_r.inserted.size(), m_r.removed, m_selectionBefore, true);
    }

    void redo() override
    {
        if (m_firstRedo) {
            m_firstRedo = false;
            return;
        }
        m_view->applyUndoReplacement(m_r.location, m_r.removed.size(), m_r.inserted,
                                     {m_r.location + m_r.inserted.size(), 0}, false);
    }

private:
    VosselEditableTextView *m_view;
    TextReplacement m_r;
    NoteTextRange m_selectionBefore;
    StepKind m_kind;
    bool m_startsNewStep;
    bool m_firstRedo = true;
};

QString documentText(QTextDocument *document, qsizetype position, qsizetype length)
{
    QTextCursor cursor(document);
    cursor.setPosition(int(position));
    cursor.setPosition(int(position + length), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

VosselEditableTextView::VosselEditableTextView(QWidget *parent)
    : QTextEdit(parent), m_undoStack(new QUndoStack(this)), m_caretBlink(new QTimer(this))
{
    connect(m_caretBlink, &QTimer::timeout, this, &VosselEditableTextView::blinkCaret);
    qRegisterMetaType<vossel::TextReplacement>();
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setCursorWidth(0);
    setAttribute(Qt::WA_InputMethodEnabled);
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &VosselEditableTextView::onContentsChange);
    auto remember = [this] {
        if (m_recording)
            m_selectionBeforeEdit = selectedRange();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, remember);
    connect(this, &QTextEdit::selectionChanged, this, remember);
    connect(this, &QTextEdit::cursorPositionChanged, this, &VosselEditableTextView::restartCaretBlink);
    connect(document(), &QTextDocument::contentsChanged, this, &VosselEditableTextView::restartCaretBlink);
}

void VosselEditableTextView::restartCaretBlink()
{
    const bool wasShown = m_caretShown;
    m_caretShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_caretBlink->start(flash / 2);
    else
        m_caretBlink->stop();
    if (!wasShown)
        viewport()->update();
}

void VosselEditableTextView::blinkCaret()
{
    if (!hasFocus()) {
        m_caretBlink->stop();
        m_caretShown = true;
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(insertionPointRect().toAlignedRect().adjusted(-2, -2, 2, 2));
}

VosselEditableTextView::~VosselEditableTextView()
{
    disconnect(document(), nullptr, this, nullptr);
}

QString VosselEditableTextView::textWithMarkedText() const
{
    if (m_markedText.isEmpty())
        return m_text;
    const NoteTextRange selection = selectedRange();
    return QString(m_text).replace(selection.location, selection.length, m_markedText);
}

NoteTextRange VosselEditableTextView::selectedRange() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void VosselEditableTextView::setSelectedRange(NoteTextRange range)
{
    const qsizetype n = m_text.size();
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, n);
    const qsizetype stop = std::clamp<qsizetype>(range.location + range.length, start, n);
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(stop), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void VosselEditableTextView::insertText(const QString &string, std::optional<NoteTextRange> range)
{
    ++lineDeletion.insertionDepth;
    ++lineDeletion.editGeneration;
    const QString s = filteredInsertion(string);
    const NoteTextRange r = range.value_or(selectedRange());
    const qsizetype n = m_text.size();
    const qsizetype start = std::clamp<qsizetype>(r.location, 0, n);
    const qsizetype stop = std::clamp<qsizetype>(r.location + r.length, start, n);
    m_selectionBeforeEdit = selectedRange();
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(stop), QTextCursor::KeepAnchor);
    cursor.insertText(s);
    setTextCursor(cursor);
    --lineDeletion.insertionDepth;
    lineDeletion.finishPendingDeletion(*this);
}

void VosselEditableTextView::replaceAllText(const QString &string)
{
    const bool recording = m_recording;
    m_recording = false;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(string);
    m_recording = recording;
}

void VosselEditableTextView::setMarkedTextState(const QString &text)
{
    const bool was = hasMarkedText();
    m_markedText = text;
    if (was != hasMarkedText())
        emit markedTextChanged(hasMarkedText());
}

void VosselEditableTextView::commitMarkedText()
{
    if (!hasMarkedText())
        return;
    const QString composed = m_markedText;
    QInputMethodEvent clear;
    QTextEdit::inputMethodEvent(&clear);
    setMarkedTextState(QString());
    insertText(composed);
    m_ignoredRepeatCommit = composed;
    if (QInputMethod *im = QGuiApplication::inputMethod())
        im->reset();
    compositionDidEnd();
    lineDeletion.finishPendingDeletion(*this);
    viewport()->update();
}

void VosselEditableTextView::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    if (!m_ignoredRepeatCommit.isEmpty() && commit == m_ignoredRepeatCommit && preedit.isEmpty()
        && event->replacementLength() == 0 && !hasMarkedText()) {
        // The engine flushing what was already committed.
        m_ignoredRepeatCommit.clear();
        event->accept();
        return;
    }
    m_ignoredRepeatCommit.clear();
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const bool wasComposing = hasMarkedText();
    const QString previousPreedit = m_markedText;
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        // Clear the shown preedit first so the insertion lands in plain text.
        QInputMethodEvent clear;
        QTextEdit::inputMethodEvent(&clear);
        m_markedText.clear();
        std::optional<NoteTextRange> range;
        if (event->replacementStart() != 0 || event->replacementLength() > 0)
            range = NoteTextRange{textCursor().position() + event->replacementStart(), event->replacementLength()};
        const bool keyboard = isHandlingKeyboardWriting;
        isHandlingKeyboardWriting = true;
        insertText(commit, range);
        isHandlingKeyboardWriting = keyboard;
        // An engine that commits its preedit unchanged may flush it again on reset.
        if (preedit.isEmpty() && commit == previousPreedit)
            m_ignoredRepeatCommit = commit;
    }
    QList<QInputMethodEvent::Attribute> attributes;
    for (const QInputMethodEvent::Attribute &a : event->attributes())
        if (a.type != QInputMethodEvent::Selection)
            attributes.push_back(a);
    QInputMethodEvent forwarded(preedit, attributes);
    QTextEdit::inputMethodEvent(&forwarded);
    setMarkedTextState(preedit);
    event->accept();
    if (wasComposing && !hasMarkedText()) {
        compositionDidEnd();
        lineDeletion.finishPendingDeletion(*this);
    }
    viewport()->update();
}

void VosselEditableTextView::beginUndoGroup(const QString &name)
{
    m_undoStack->beginMacro(name);
}

void VosselEditableTextView::endUndoGroup()
{
    m_undoStack->endMacro();
    m_breakCoalescing = true;
}

void VosselEditableTextView::applyUndoReplacement(qsizetype location, qsizetype length, const QString &text,
                                                  NoteTextRange selection, bool undo)
{
    (undo ? m_undoing : m_redoing) = true;
    QTextCursor cursor(document());
    cursor.setPosition(int(std::min(location, m_text.size())));
    cursor.setPosition(int(std::min(location + length, m_text.size())), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setSelectedRange(selection);
    (undo ? m_undoing : m_redoing) = false;
    m_breakCoalescing = true;
}

void VosselEditableTextView::onContentsChange(int position, int removedCount, int addedCount)
{
    const qsizetype newLength = document()->characterCount() - 1;
    const qsizetype oldLength = m_text.size();
    qsizetype added = std::min<qsizetype>(addedCount, newLength - position);
    qsizetype removed = added - (newLength - oldLength);
    Q_UNUSED(removedCount);
    QString inserted;
    if (position < 0 || added < 0 || removed < 0 || position + removed > oldLength) {
        // Counts the document reported do not fit: compare the whole text.
        inserted = documentText(document(), 0, newLength);
        position = 0;
        removed = oldLength;
        added = newLength;
    } else {
        inserted = documentText(document(), position, added);
    }
    QStringView old = QStringView(m_text).mid(position, removed);
    if (old == inserted)
        return; // formats only
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < inserted.size() && old[prefix] == inserted[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < inserted.size() - prefix
           && old[old.size() - 1 - suffix] == inserted[inserted.size() - 1 - suffix])
        ++suffix;
    TextReplacement replacement{position + prefix, old.mid(prefix, old.size() - prefix - suffix).toString(),
                                inserted.mid(prefix, inserted.size() - prefix - suffix)};
    m_text.replace(replacement.location, replacement.removed.size(), replacement.inserted);
    if (m_recording && !m_undoing && !m_redoing)
        pushReplacement(replacement, m_selectionBeforeEdit);
    emit textReplaced(replacement);
}

void VosselEditableTextView::pushReplacement(const TextReplacement &r, NoteTextRange before)
{
    StepKind kind = StepKind::other;
    if (isHandlingKeyboardWriting || hasMarkedText()) {
        if (r.removed.isEmpty() && !r.inserted.isEmpty())
            kind = StepKind::typing;
        else if (r.inserted.isEmpty() && r.removed.size() <= 2)
            kind = r.location < before.location ? StepKind::backwardDeletion : StepKind::forwardDeletion;
    }
    const bool startsNewStep = m_breakCoalescing;
    m_breakCoalescing = kind == StepKind::other;
    m_undoStack->push(new TextReplacementCommand(this, r, before, kind, startsNewStep));
}

void VosselEditableTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        commitMarkedText();
        m_undoStack->undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        commitMarkedText();
        m_undoStack->redo();
        return;
    }
    standardKeyPress(event);
}

void VosselEditableTextView::standardKeyPress(QKeyEvent *event)
{
    isHandlingKeyboardWriting = true;
    QTextEdit::keyPressEvent(event);
    isHandlingKeyboardWriting = false;
}

void VosselEditableTextView::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    restartCaretBlink();
    viewport()->update();
}

void VosselEditableTextView::focusOutEvent(QFocusEvent *event)
{
    // Focus leaving for good (another field, a closing window) keeps the syllable.
    if (event->reason() != Qt::PopupFocusReason)
        commitMarkedText();
    QTextEdit::focusOutEvent(event);
    m_caretBlink->stop();
    m_caretShown = true;
    viewport()->update();
}

void VosselEditableTextView::hideEvent(QHideEvent *event)
{
    // A closing window keeps the syllable being composed.
    commitMarkedText();
    QTextEdit::hideEvent(event);
}

bool VosselEditableTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void VosselEditableTextView::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertText(source->text());
}

void VosselEditableTextView::setPlaceholder(const QString &text)
{
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    viewport()->update();
}

void VosselEditableTextView::setPlaceholderFont(const QFont &font)
{
    if (font == m_placeholderFont)
        return;
    m_placeholderFont = font;
    viewport()->update();
}

void VosselEditableTextView::setPlaceholderColor(const QColor &color)
{
    if (color == m_placeholderColor)
        return;
    m_placeholderColor = color;
    viewport()->update();
}

void VosselEditableTextView::setCaretColor(const QColor &color)
{
    m_caretColor = color;
    viewport()->update();
}

QRectF VosselEditableTextView::insertionPointRect() const
{
    const QRectF proposed = cursorRect();
    const QTextCursor cursor = textCursor();
    const QFontMetricsF metrics(cursor.charFormat().font());
    const qreal h = std::ceil(metrics.height());
    if (h <= 0 || proposed.height() <= h)
        return {proposed.x(), proposed.y(), 1.5, proposed.height()};
    qreal top = proposed.center().y() - h / 2;
    const QTextBlock block = cursor.block();
    if (block.layout() && block.length() > 1) {
        const int relative = cursor.position() - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(relative);
        if (line.isValid()) {
            const qreal baseline = proposed.top() + line.ascent();
            top = baseline - metrics.ascent();
        }
    } else {
        top = proposed.top(); // an empty line keeps its caret at the top
    }
    top = std::clamp(top, proposed.top(), proposed.bottom() - h);
    return {proposed.x(), top, 1.5, h};
}

void VosselEditableTextView::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    drawOverlay(painter);
    if (!m_placeholder.isEmpty() && m_text.isEmpty() && !hasMarkedText()) {
        const qreal margin = document()->documentMargin();
        painter.setFont(m_placeholderFont);
        painter.setPen(m_placeholderColor);
        const QRectF area(margin, margin, std::max<qreal>(0, viewport()->width() - 2 * margin),
                          std::max<qreal>(0, viewport()->height() - margin));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_placeholder);
    }
    if (hasFocus() && m_caretShown && !textCursor().hasSelection() && !isReadOnly())
        painter.fillRect(insertionPointRect(), m_caretColor);
}

} // namespace vossel
