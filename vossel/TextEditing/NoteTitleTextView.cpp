#include "vossel/TextEditing/NoteTitleTextView.h"

#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/TextEditing/TextDifference.h"
#include "vossel/TextEditing/TextEditingColors.h"
#include "vossel/TextEditing/TextLines.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace vossel {

// ---------------------------------------------------------------- native view

VosselTitleNativeTextView::VosselTitleNativeTextView(QWidget *parent) : VosselEditableTextView(parent)
{
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    setTabChangesFocus(true);
    setPlaceholder(defaultTitlePlaceholder());
}

QString VosselTitleNativeTextView::defaultTitlePlaceholder()
{
    return QStringLiteral("제목 없이 시작해도 좋아요");
}

QString VosselTitleNativeTextView::singleLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u' ';
            ++i;
        } else if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029) {
            out += u' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

void VosselTitleNativeTextView::handleReturnKey()
{
    commitMarkedText();
    if (focusBridge) {
        if (focusBridge->focusAuthor(this))
            return;
        focusBridge->focusBody(this);
    }
}

void VosselTitleNativeTextView::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Escape && plain && onEscape) {
        commitMarkedText();
        onEscape();
        return;
    }
    if (focusBridge && (focusBridge->handleTitleKey(event, this) || focusBridge->handleOrganizeShortcut(event)))
        return;
    isHandlingKeyboardWriting = true;
    const bool deleted = lineDeletion.handleKeyDown(*event, *this);
    isHandlingKeyboardWriting = false;
    if (deleted)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!hasMarkedText())
            handleReturnKey();
        return;
    }
    VosselEditableTextView::keyPressEvent(event);
}

void VosselTitleNativeTextView::compositionDidEnd()
{
    if (focusBridge) {
        focusBridge->setTitleComposing(false);
        focusBridge->retryBodyFocusRequest();
    }
    if (titleCoordinator)
        titleCoordinator->publishNativeText();
}

void VosselTitleNativeTextView::showEvent(QShowEvent *event)
{
    VosselEditableTextView::showEvent(event);
    if (!focusOnAttach)
        return;
    focusOnAttach = false;
    QPointer<VosselTitleNativeTextView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->setFocus(Qt::OtherFocusReason);
    });
}

bool VosselTitleNativeTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return !VosselNativeTextView::holdsImage(source) && source->hasText();
}

void VosselTitleNativeTextView::insertFromMimeData(const QMimeData *source)
{
    if (!VosselNativeTextView::holdsImage(source) && source->hasText())
        insertText(source->text());
}

void VosselTitleNativeTextView::dragEnterEvent(QDragEnterEvent *event)
{
    if (VosselNativeTextView::holdsImage(event->mimeData())) {
        event->ignore();
        return;
    }
    VosselEditableTextView::dragEnterEvent(event);
}

void VosselTitleNativeTextView::dropEvent(QDropEvent *event)
{
    if (VosselNativeTextView::holdsImage(event->mimeData())) {
        event->ignore();
        return;
    }
    VosselEditableTextView::dropEvent(event);
}

// ---------------------------------------------------------------- host and coordinator

NoteTitleTextView::NoteTitleTextView(const NoteTitleTextViewConfiguration &c, NoteEditorFocus *focusBridge,
                                     QWidget *parent)
    : QWidget(parent), m_configuration(c), m_view(new VosselTitleNativeTextView(this)), m_focusBridge(focusBridge)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_lastNativeText = m_lastPublishedText = VosselTitleNativeTextView::singleLine(c.text);
    m_view->setObjectName(c.accessibilityIdentifier);
    m_view->setAccessibleName(QStringLiteral("메모 제목"));
    m_view->setAccessibleDescription(
        QStringLiteral("작성 내용은 자동 저장됩니다. AI와 대화하기에서 메시지를 보내 도움을 요청할 수 있습니다."));
    m_view->titleCoordinator = this;
    m_view->onEscape = c.onEscape;
    m_view->focusBridge = focusBridge;
    m_view->focusOnAttach = c.autofocus;
    m_view->setReadOnly(!c.isEditable);
    if (focusBridge)
        focusBridge->title = m_view;
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, textEditingColor(TextEditingColor::ink));
    palette.setColor(QPalette::Highlight, textEditingColor(TextEditingColor::selection));
    palette.setColor(QPalette::HighlightedText, textEditingColor(TextEditingColor::selectionText));
    m_view->setPalette(palette);
    m_view->setCaretColor(textEditingColor(TextEditingColor::ink));
    m_view->setPlaceholder(c.placeholder);
    connect(m_view, &VosselEditableTextView::textReplaced, this, [this] { onTextReplaced(); });
    connect(m_view, &VosselEditableTextView::markedTextChanged, this, [this](bool composing) {
        if (m_focusBridge && composing)
            m_focusBridge->setTitleComposing(true);
        // The model receives the composing syllable too.
        if (!m_applyingModel)
            writeBinding(m_view->textWithMarkedText());
    });
    applyModelText(c.text);
    setFixedHeight(sizeHint().height());
}

QFont NoteTitleTextView::titleFont() const
{
    QFont f = m_configuration.fontChoice.font(m_configuration.fontSize, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_configuration.fontSize * -0.012);
    return f;
}

QSize NoteTitleTextView::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    return QSize(width() > 0 ? width() : 320, int(std::ceil(metrics.height())) + 2);
}

void NoteTitleTextView::writeBinding(const QString &value)
{
    if (m_configuration.text == value)
        return;
    m_configuration.text = value;
    if (m_configuration.onTextChange)
        m_configuration.onTextChange(value);
}

void NoteTitleTextView::onTextReplaced()
{
    if (m_applyingModel)
        return;
    const bool keyboard = m_view->isHandlingKeyboardWriting;
    m_lastNativeText = m_lastPublishedText = m_view->text();
    if (keyboard && m_configuration.onKeyboardWriting)
        m_configuration.onKeyboardWriting();
    writeBinding(m_view->textWithMarkedText());
    if (!m_view->hasMarkedText())
        publishNativeText();
    refreshAttributes();
}

void NoteTitleTextView::publishNativeText()
{
    if (m_applyingModel || m_view->hasMarkedText())
        return;
    if (m_pendingExternal) {
        const auto [base, incoming] = *m_pendingExternal;
        m_pendingExternal.reset();
        const QString merged = mergedText(incoming, m_view->text(), base);
        applyModelText(merged);
        writeBinding(merged);
    } else if (m_view->text() != m_lastNativeText || m_configuration.text != m_view->text()) {
        m_lastNativeText = m_lastPublishedText = m_view->text();
        writeBinding(m_view->text());
    }
    refreshAttributes();
}

void NoteTitleTextView::applyExternalText(const QString &value)
{
    m_configuration.text = value; // the binding's value now
    const QString n = VosselTitleNativeTextView::singleLine(value);
    if (n == m_lastPublishedText) {
        refreshAttributes();
        return;
    }
    if (m_view->hasMarkedText()) {
        const QString base = m_pendingExternal ? m_pendingExternal->first : m_lastPublishedText;
        m_pendingExternal = std::make_pair(base, n);
        return;
    }
    if (m_view->text() == m_lastNativeText) {
        m_view->breakUndoCoalescing();
        applyModelText(n);
    }
}

void NoteTitleTextView::applyModelText(const QString &value)
{
    const QString n = VosselTitleNativeTextView::singleLine(value);
    m_applyingModel = true;
    const NoteTextRange selection = m_view->selectedRange();
    if (m_view->text() != n)
        m_view->replaceAllText(n);
    m_lastNativeText = m_lastPublishedText = n;
    refreshAttributes();
    const qsizetype location = std::min(selection.location, n.size());
    m_view->setSelectedRange({location, std::min(n.size() - location, selection.length)});
    m_view->viewport()->update();
    m_applyingModel = false;
}

void NoteTitleTextView::refreshAttributes()
{
    if (m_view->hasMarkedText())
        return;
    const auto current = std::make_pair(m_configuration.fontSize, m_configuration.fontChoice);
    if (!m_rendered || *m_rendered != current) {
        m_rendered = current;
        m_view->document()->setDefaultFont(titleFont());
        m_view->setFont(titleFont());
        QFont placeholder = titleFont();
        m_view->setPlaceholderFont(placeholder);
        QColor muted = textEditingColor(TextEditingColor::muted);
        muted.setAlphaF(0.7f);
        m_view->setPlaceholderColor(muted);
        setFixedHeight(sizeHint().height());
    }
}

void NoteTitleTextView::update(const NoteTitleTextViewConfiguration &c)
{
    const QString incoming = c.text;
    const QString current = m_configuration.text;
    m_configuration = c;
    m_configuration.text = current;
    m_view->onEscape = c.onEscape;
    m_view->setPlaceholder(c.placeholder);
    m_view->setReadOnly(!c.isEditable);
    refreshAttributes();
    applyExternalText(incoming);
}

} // namespace vossel
