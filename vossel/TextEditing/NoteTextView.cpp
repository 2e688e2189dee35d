#include "vossel/TextEditing/NoteTextView.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/TextEditing/CardWallScroller.h"
#include "vossel/TextEditing/ChecklistCheckbox.h"
#include "vossel/TextEditing/NoteBodyHighlighter.h"
#include "vossel/TextEditing/NoteBodyLinks.h"
#include "vossel/TextEditing/TextDifference.h"
#include "vossel/TextEditing/TextEditingColors.h"
#include "vossel/TextEditing/TextLines.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <cmath>

namespace vossel {

namespace {
const QString helpText = QStringLiteral("작성 내용은 자동 저장됩니다. AI와 대화하기에서 메시지를 보내 도움을 요청할 수 있습니다.");

qsizetype hardLineBreakCount(QStringView text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
}

bool containsWritingMarker(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return NoteWritingStyler::isMarker(c.unicode()); });
}

QString trimmedItemText(const NoteChecklistItem &item, const QString &body)
{
    return NoteChecklist::itemText(item, body).trimmed();
}
} // namespace

// ---------------------------------------------------------------- coordinator

NoteTextViewCoordinator::NoteTextViewCoordinator(const NoteTextViewConfiguration &c, VosselNativeTextView *view)
    : configuration(c), m_view(view)
{
    m_nativeDocument = NoteChecklist::reconcile(NoteChecklistDocument{c.text, c.checklist}, c.text);
    m_lastPublishedDocument = m_nativeDocument;
    m_lastNativeText = c.text;
    m_modelChecklist = c.checklist;
    m_history.record(m_nativeDocument.body, m_nativeDocument.items);
    m_handledChecklistTransferCommitGeneration = c.checklistTransferCommitGeneration;
    m_contentHeightTimer.setSingleShot(true);
    connect(&m_contentHeightTimer, &QTimer::timeout, this, [this] {
        if (!m_view || !configuration.onHardLineChange)
            return;
        const double height = std::ceil(m_view->document()->documentLayout()->documentSize().height()
                                        + 2 * configuration.textContainerVerticalInset);
        if (!m_lastReportedContentHeight || std::abs(height - *m_lastReportedContentHeight) > 0.5) {
            m_lastReportedContentHeight = height;
            configuration.onHardLineChange(height);
        }
    });
    m_highlighter = new NoteBodyHighlighter(this, view->document());
    connect(view, &VosselEditableTextView::textReplaced, this, &NoteTextViewCoordinator::onTextReplaced);
    connect(view, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!m_view || m_adjustingSelection || m_applyingModelText || m_view->hasMarkedText())
            return;
        const NoteTextRange proposed = m_view->selectedRange();
        const NoteTextRange adjusted = NoteBodyLinks::adjustedSelection(m_view->text(), m_lastCaret, proposed);
        m_lastCaret = adjusted.location;
        if (!(adjusted == proposed)) {
            m_adjustingSelection = true;
            m_view->setSelectedRange(adjusted);
            m_adjustingSelection = false;
        }
    });
}

NoteTextViewCoordinator::~NoteTextViewCoordinator()
{
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    delete m_highlighter;
}

QFont NoteTextViewCoordinator::bodyFont() const
{
    return configuration.fontChoice.font(configuration.fontSize, QFont::Normal);
}

void NoteTextViewCoordinator::applyModelText(const QString &text, const std::vector<NoteChecklistItem> &checklist)
{
    m_modelChecklist = checklist;
    if (text == m_lastPublishedDocument.body && (checklist == m_lastPublishedDocument.items || checklist.empty())) {
        refreshPresentation();
        return;
    }
    const NoteChecklistDocument d = NoteChecklist::reconcile(NoteChecklistDocument{text, checklist}, text);
    if (d == m_lastPublishedDocument) {
        refreshPresentation();
        return;
    }
    if (m_view && m_view->hasMarkedText()) {
        if (!m_pendingExternal)
            m_pendingExternal = ChecklistPendingExternalEdit{m_lastPublishedDocument, d};
        else
            m_pendingExternal->document = d;
        return;
    }
    if (m_view && m_lastNativeText == m_view->text()) {
        m_view->breakUndoCoalescing();
        applyDocument(d, true);
    }
}

void NoteTextViewCoordinator::applyDocument(const NoteChecklistDocument &d, bool recordsHistory)
{
    if (!m_view)
        return;
    m_applyingModelText = true;
    const NoteTextRange selection = m_view->selectedRange();
    const int scroll = m_view->verticalScrollBar()->value();
    if (d.body != m_view->text()) {
        m_view->replaceAllText(d.body);
        // Steps recorded against the old text no longer fit the new one.
        m_view->editingUndoManager()->clear();
    }
    m_nativeDocument = d;
    m_unpublishedDocument.reset();
    m_presentationDirtyRange.reset();
    m_lastNativeText = d.body;
    m_lastPublishedDocument = d;
    if (recordsHistory)
        m_history.record(d.body, d.items);
    refreshPresentation(true);
    const qsizetype n = d.body.size();
    const qsizetype location = std::min(selection.location, n);
    m_view->setSelectedRange({location, std::min(n - location, selection.length)});
    m_view->verticalScrollBar()->setValue(scroll);
    m_applyingModelText = false;
}

bool NoteTextViewCoordinator::shouldChangeText(NoteTextRange range, const QString &replacement)
{
    if (m_applyingModelText || !m_view)
        return true;
    if (replacement.isEmpty() && !m_view->hasMarkedText()) {
        const qsizetype caret = m_view->textCursor().position();
        if (const auto instead = NoteBodyLinks::hiddenLinkDeletionRange(m_view->text(), range, caret)) {
            if (instead->length > 0) {
                QPointer<VosselNativeTextView> view = m_view;
                const NoteTextRange r = *instead;
                QTimer::singleShot(0, view, [view, r] {
                    if (view && r.location + r.length <= view->text().size())
                        view->insertText(QString(), r);
                });
            }
            return false;
        }
    }
    return true;
}

NoteChecklistDocument NoteTextViewCoordinator::currentDocument(const QString &s)
{
    if (m_unpublishedDocument && m_unpublishedDocument->body == s)
        return *m_unpublishedDocument;
    if (m_nativeDocument.body == s)
        return m_nativeDocument;
    std::optional<NoteChecklistDocument> d;
    if (m_pendingEdit)
        d = checklistDocumentAfterPlainEdit(m_pendingEdit->document.body, m_pendingEdit->document.items,
                                            m_pendingEdit->range, m_pendingEdit->replacement, s);
    if (!d)
        d = NoteChecklist::reconcile(m_nativeDocument, s);
    m_unpublishedDocument = d;
    return *d;
}

void NoteTextViewCoordinator::onTextReplaced(const TextReplacement &r)
{
    if (m_applyingModelText)
        return;
    // The document before this edit is the one last processed.
    m_pendingEdit = PendingEdit{m_nativeDocument, {r.location, r.removed.size()}, r.inserted};
    processTextChange();
}

void NoteTextViewCoordinator::processTextChange()
{
    if (m_applyingModelText || !m_view)
        return;
    const bool keyboard = m_view->isHandlingKeyboardWriting;
    const QString s = m_view->text();
    const bool undoing = m_view->isUndoing(), redoing = m_view->isRedoing();

    std::optional<NoteChecklistDocument> n;
    std::optional<NoteTextRange> span;
    if (undoing || redoing)
        n = m_history.restore(s, undoing);
    if (!n && m_preparedDocument && m_preparedDocument->body == s) {
        n = m_preparedDocument;
        if (m_pendingEdit)
            span = NoteTextRange{m_pendingEdit->range.location, m_pendingEdit->replacement.size()};
    }
    if (!n && m_pendingEdit) {
        n = checklistDocumentAfterPlainEdit(m_pendingEdit->document.body, m_pendingEdit->document.items,
                                            m_pendingEdit->range, m_pendingEdit->replacement, s);
        if (n)
            span = NoteTextRange{m_pendingEdit->range.location, m_pendingEdit->replacement.size()};
        else
            n = NoteChecklist::reconcile(m_pendingEdit->document, s, m_pendingEdit->range, m_pendingEdit->replacement);
    }
    if (!n)
        n = NoteChecklist::reconcile(m_nativeDocument, s);

    bool hardLinesChanged = false;
    if (m_pendingEdit) {
        const QStringView replaced = QStringView(m_pendingEdit->document.body)
                                         .mid(m_pendingEdit->range.location, m_pendingEdit->range.length);
        hardLinesChanged = hardLineBreakCount(replaced) != hardLineBreakCount(m_pendingEdit->replacement);
    }
    m_presentationDirtyRange.reset();
    if (span)
        m_presentationDirtyRange = TextLines::lineRange(
            s, NoteTextRange{span->location, std::min(span->length + 1, s.size() - span->location)});
    const bool syntaxMayHaveChanged = m_pendingEdit
        && (containsWritingMarker(m_pendingEdit->replacement)
            || containsWritingMarker(QStringView(m_pendingEdit->document.body)
                                         .mid(m_pendingEdit->range.location, m_pendingEdit->range.length)));
    Q_UNUSED(syntaxMayHaveChanged);
    m_pendingEdit.reset();
    m_unpublishedDocument.reset();
    m_preparedDocument.reset();

    const bool itemsChanged = n->items.size() != m_nativeDocument.items.size()
        || !std::equal(n->items.begin(), n->items.end(), m_nativeDocument.items.begin(),
                       [](const NoteChecklistItem &a, const NoteChecklistItem &b) {
                           return a.id == b.id && a.isCompleted == b.isCompleted;
                       });
    m_nativeDocument = *n;
    m_lastNativeText = s;

    if (m_pendingExternal) {
        *n = m_pendingExternal->merged(*n);
        if (!m_view->hasMarkedText()) {
            m_pendingExternal.reset();
            applyDocument(*n, false);
        }
    }
    if (!undoing && !redoing)
        m_history.record(n->body, n->items);
    if (keyboard && configuration.onKeyboardWriting)
        configuration.onKeyboardWriting();
    publishDocument(*n);
    // A changed set of items restyles every box; plain typing only its own lines.
    refreshPresentation(itemsChanged && !span);
    scheduleContentHeightMeasurement(hardLinesChanged);
    applyPendingFocusRequest();
}

void NoteTextViewCoordinator::publishDocument(const NoteChecklistDocument &d)
{
    m_lastPublishedDocument = d;
    m_modelChecklist = d.items;
    if (configuration.onChecklistEdit) {
        configuration.onChecklistEdit(d);
        return;
    }
    if (configuration.text != d.body) {
        configuration.text = d.body;
        if (configuration.onTextChange)
            configuration.onTextChange(d.body);
    }
}

void NoteTextViewCoordinator::compositionDidEnd()
{
    if (m_applyingModelText || !m_view || m_view->hasMarkedText())
        return;
    if (m_view->text() != m_lastNativeText) {
        m_pendingEdit.reset();
        processTextChange();
    }
    if (m_pendingExternal) {
        const ChecklistPendingExternalEdit pending = *m_pendingExternal;
        m_pendingExternal.reset();
        const NoteChecklistDocument base = m_nativeDocument.body == m_view->text()
            ? m_nativeDocument
            : NoteChecklist::reconcile(m_nativeDocument, m_view->text());
        const NoteChecklistDocument merged = pending.merged(base);
        applyDocument(merged, true);
        publishDocument(merged);
    }
    refreshPresentation(true);
    applyPendingFocusRequest();
}

void NoteTextViewCoordinator::resetAfterChecklistTransfer(int generation)
{
    if (generation == m_handledChecklistTransferCommitGeneration || !m_view)
        return;
    m_handledChecklistTransferCommitGeneration = generation;
    m_view->breakUndoCoalescing();
    m_view->editingUndoManager()->clear();
    m_pendingEdit.reset();
    m_unpublishedDocument.reset();
    m_preparedDocument.reset();
    m_pendingExternal.reset();
    m_history.clear();
    const NoteChecklistDocument d = currentDocument(m_view->text());
    m_history.record(d.body, d.items);
}

void NoteTextViewCoordinator::receiveFocusRequest(const std::optional<NoteBodyFocusRequest> &request)
{
    if (!request || (m_handledFocusRequestID && request->id == *m_handledFocusRequestID))
        m_pendingFocusRequest.reset();
    else
        m_pendingFocusRequest = request;
    applyPendingFocusRequest();
}

bool NoteTextViewCoordinator::applyPendingFocusRequest()
{
    if (m_applyingFocusRequest || m_applyingModelText || !m_pendingFocusRequest || !m_view)
        return false;
    if (m_view->hasMarkedText() || m_nativeDocument.body != m_view->text() || m_view->width() <= 0
        || m_view->height() <= 0 || !m_view->window()->isVisible() || m_view->isReadOnly())
        return false;
    const NoteBodyFocusRequest request = *m_pendingFocusRequest;
    NoteTextRange itemRange{0, 0};
    if (request.intent == NoteBodyFocusRequest::Intent::checklist) {
        auto found = std::find_if(m_nativeDocument.items.begin(), m_nativeDocument.items.end(),
                                  [&](const NoteChecklistItem &i) { return i.id == request.checklistItemID; });
        if (found == m_nativeDocument.items.end())
            return false;
        itemRange = NoteChecklist::textRange(*found, m_view->text());
        if (itemRange.location == NoteChecklist::notFound)
            return false;
    }
    m_applyingFocusRequest = true;
    m_view->setFocus(Qt::OtherFocusReason);
    m_handledFocusRequestID = request.id;
    m_pendingFocusRequest.reset();
    if (request.intent == NoteBodyFocusRequest::Intent::continueWriting) {
        const QString &text = m_view->text();
        m_view->setSelectedRange({text.size(), 0});
        if (!text.isEmpty() && !NoteChecklist::isLineBreakUnit(text.back().unicode())) {
            m_view->breakUndoCoalescing();
            m_view->insertText(QStringLiteral("\n"), NoteTextRange{text.size(), 0});
            m_view->breakUndoCoalescing();
        }
        m_view->setSelectedRange({m_view->text().size(), 0});
    } else {
        m_view->setSelectedRange({TextLines::end(itemRange), 0});
    }
    m_view->ensureCursorVisible();
    m_applyingFocusRequest = false;
    return true;
}

void NoteTextViewCoordinator::scheduleContentHeightMeasurement(bool immediately)
{
    if (!configuration.onHardLineChange)
        return;
    m_contentHeightTimer.start(immediately ? 0 : 40);
}

void NoteTextViewCoordinator::textDidEndEditing()
{
    if (!m_view || m_view->hasMarkedText())
        return;
    if (m_view->text() != m_lastNativeText)
        processTextChange();
    compositionDidEnd();
    if (m_view->text() != configuration.text && !configuration.onChecklistEdit)
        applyModelText(configuration.text, m_lastPublishedDocument.items);
    if (configuration.onEndEditing)
        configuration.onEndEditing();
}

// ---------------------------------------------------------------- checklist commands

bool NoteTextViewCoordinator::canEditChecklist() const
{
    return m_view && !m_view->isReadOnly() && !m_view->hasMarkedText();
}

void NoteTextViewCoordinator::applyChecklistEdit(const NoteChecklistDocument &n, const QString &actionName)
{
    if (!m_view)
        return;
    const std::optional<TextDifference> diff = textDifference(m_nativeDocument.body, n.body);
    if (diff) {
        const NoteTextRange selection = m_view->selectedRange();
        m_preparedDocument = n;
        m_view->breakUndoCoalescing();
        m_view->beginUndoGroup(actionName);
        m_view->insertText(diff->replacement, diff->range());
        m_view->endUndoGroup();
        m_view->breakUndoCoalescing();
        const qsizetype count = diff->replacement.size();
        const qsizetype length = m_view->text().size();
        const qsizetype start = std::clamp<qsizetype>(
            ChecklistLineMoves::mapPosition(selection.location, diff->location, diff->length, count), 0, length);
        const qsizetype stop = std::clamp<qsizetype>(
            ChecklistLineMoves::mapPosition(selection.location + selection.length, diff->location, diff->length, count),
            start, length);
        m_view->setSelectedRange({start, stop - start});
        return;
    }
    m_nativeDocument = n;
    m_history.record(n.body, n.items);
    publishDocument(n);
    refreshPresentation(true);
}

std::optional<NoteChecklistItem> NoteTextViewCoordinator::itemOnCurrentLine(const NoteChecklistDocument &d) const
{
    if (!m_view)
        return std::nullopt;
    const qsizetype at = std::min(m_view->selectedRange().location, d.body.size());
    const NoteTextRange line = TextLines::lineRange(d.body, at);
    for (const NoteChecklistItem &item : d.items)
        if (item.offset >= line.location && item.offset < TextLines::end(line))
            return item;
    return std::nullopt;
}

bool NoteTextViewCoordinator::toggleCheckboxOnCurrentLine()
{
    if (!canEditChecklist())
        return false;
    const NoteChecklistDocument current = currentDocument(m_view->text());
    const NoteChecklistDocument n = NoteChecklist::togglingCheckbox(current, m_view->selectedRange().location);
    applyChecklistEdit(n, n.items.size() < current.items.size() ? QStringLiteral("체크박스 제거")
                                                                 : QStringLiteral("체크박스 추가"));
    return true;
}

bool NoteTextViewCoordinator::addCheckboxAtSelection()
{
    if (!canEditChecklist())
        return false;
    const NoteChecklistDocument n = NoteChecklist::addingCheckbox(m_nativeDocument, m_view->selectedRange().location);
    if (n == m_nativeDocument) {
        if (m_modelChecklist != n.items)
            publishDocument(n);
        return true;
    }
    applyChecklistEdit(n, QStringLiteral("체크박스 추가"));
    return true;
}

bool NoteTextViewCoordinator::toggleCompletionOnCurrentLine()
{
    if (!canEditChecklist() || m_nativeDocument.body != m_view->text())
        return false;
    const std::optional<NoteChecklistItem> item = itemOnCurrentLine(m_nativeDocument);
    if (!item)
        return false;
    applyChecklistEdit(NoteChecklist::toggling(item->id, m_nativeDocument), QStringLiteral("체크 상태 변경"));
    return true;
}

std::optional<QRectF> NoteTextViewCoordinator::checkboxRect(const NoteChecklistItem &item) const
{
    if (!m_view || item.offset < 0 || item.offset >= m_view->text().size())
        return std::nullopt;
    QTextCursor cursor(m_view->document());
    cursor.setPosition(int(item.offset));
    const QRect caret = m_view->cursorRect(cursor);
    const QTextBlock block = cursor.block();
    const QTextLine line = block.layout()->lineForTextPosition(int(item.offset) - block.position());
    const qreal baseline = caret.top() + (line.isValid() ? line.ascent() : QFontMetricsF(bodyFont()).ascent());
    const qreal centre = NoteEditorFont::hangulGlyphCenterHeight(bodyFont());
    const qreal size = configuration.checkboxSize;
    const qreal x = std::max<qreal>(caret.left(), 1);
    const qreal y = std::max<qreal>(baseline - centre - size / 2, 1);
    return QRectF(x, y, size, size);
}

std::optional<QUuid> NoteTextViewCoordinator::checklistItemID(const QPointF &point)
{
    if (!m_view)
        return std::nullopt;
    const NoteChecklistDocument d = currentDocument(m_view->text());
    for (const NoteChecklistItem &item : d.items)
        if (const auto rect = checkboxRect(item); rect && rect->contains(point))
            return item.id;
    const QTextCursor hit = m_view->cursorForPosition(point.toPoint());
    const qsizetype c = hit.position();
    for (const NoteChecklistItem &item : d.items) {
        const NoteTextRange r = NoteChecklist::textRange(item, d.body);
        if (r.location == NoteChecklist::notFound)
            continue;
        if (item.offset <= c && c < std::max<qsizetype>(item.offset + 1, TextLines::end(r)))
            return item.id;
    }
    return std::nullopt;
}

bool NoteTextViewCoordinator::toggleCheckbox(const QPointF &point)
{
    if (!canEditChecklist())
        return false;
    for (const NoteChecklistItem &item : m_nativeDocument.items) {
        const auto rect = checkboxRect(item);
        if (rect && rect->contains(point)) {
            applyChecklistEdit(NoteChecklist::toggling(item.id, m_nativeDocument), QStringLiteral("체크 상태 변경"));
            return true;
        }
    }
    return false;
}

bool NoteTextViewCoordinator::moveCurrentChecklistLine(ChecklistLineMove move)
{
    if (!m_view || m_nativeDocument.body != m_view->text())
        return false;
    const std::optional<NoteChecklistItem> item = itemOnCurrentLine(m_nativeDocument);
    return item && moveChecklistItem(item->id, move);
}

bool NoteTextViewCoordinator::moveChecklistItem(const QUuid &itemID, ChecklistLineMove move)
{
    if (!canEditChecklist() || m_nativeDocument.body != m_view->text())
        return false;
    auto before = std::find_if(m_nativeDocument.items.begin(), m_nativeDocument.items.end(),
                               [&](const NoteChecklistItem &i) { return i.id == itemID; });
    if (before == m_nativeDocument.items.end())
        return false;
    const std::optional<NoteChecklistDocument> n = ChecklistLineMoves::moving(m_nativeDocument, itemID, move);
    if (!n)
        return false;
    const qsizetype delta = m_view->selectedRange().location - before->offset;
    applyChecklistEdit(*n, QStringLiteral("해야할 일 순서 변경"));
    auto after = std::find_if(n->items.begin(), n->items.end(), [&](const NoteChecklistItem &i) { return i.id == itemID; });
    if (after != n->items.end()) {
        const NoteTextRange contents = TextLines::contentsRange(n->body, TextLines::lineRange(n->body, after->offset));
        m_view->setSelectedRange({std::min(after->offset + std::max<qsizetype>(delta, 0), TextLines::end(contents)), 0});
        m_view->ensureCursorVisible();
    }
    return true;
}

bool NoteTextViewCoordinator::continueChecklistLine()
{
    if (!canEditChecklist())
        return false;
    const NoteChecklistDocument d = currentDocument(m_view->text());
    const auto continuation = ChecklistLineContinuation::forReturn(d.body, d.items, m_view->selectedRange());
    if (!continuation)
        return false;
    m_preparedDocument = continuation->document;
    m_view->breakUndoCoalescing();
    m_view->beginUndoGroup(continuation->exitsChecklist ? QStringLiteral("체크리스트 종료")
                                                        : QStringLiteral("체크리스트 줄 추가"));
    m_view->insertText(continuation->replacement, continuation->range);
    m_view->endUndoGroup();
    m_view->breakUndoCoalescing();
    return true;
}

bool NoteTextViewCoordinator::copyCurrentChecklistItem()
{
    if (!m_view)
        return false;
    const NoteChecklistDocument d = currentDocument(m_view->text());
    const std::optional<NoteChecklistItem> item = itemOnCurrentLine(d);
    if (!item || trimmedItemText(*item, d.body).isEmpty())
        return false;
    return copyChecklistItem(item->id);
}

bool NoteTextViewCoordinator::copyChecklistItem(const QUuid &itemID)
{
    if (!m_view)
        return false;
    const NoteChecklistDocument d = currentDocument(m_view->text());
    for (const NoteChecklistItem &item : d.items) {
        if (item.id != itemID)
            continue;
        const QString text = trimmedItemText(item, d.body);
        if (text.isEmpty())
            return false;
        QGuiApplication::clipboard()->setText(text);
        return QGuiApplication::clipboard()->text() == text;
    }
    return false;
}

bool NoteTextViewCoordinator::cutCurrentChecklistItem()
{
    const std::optional<NoteChecklistItem> item = itemOnCurrentLine(m_nativeDocument);
    return item && cutChecklistItem(item->id);
}

bool NoteTextViewCoordinator::cutChecklistItem(const QUuid &itemID)
{
    if (!canEditChecklist() || m_nativeDocument.body != m_view->text())
        return false;
    if (!copyChecklistItem(itemID))
        return false;
    removeChecklistLine(itemID, QStringLiteral("해야할 일 잘라내기"));
    return true;
}

void NoteTextViewCoordinator::removeChecklistLine(const QUuid &itemID, const QString &actionName)
{
    if (!canEditChecklist() || m_nativeDocument.body != m_view->text())
        return;
    for (const NoteChecklistItem &item : m_nativeDocument.items) {
        if (item.id != itemID || item.offset < 0 || item.offset >= m_nativeDocument.body.size())
            continue;
        const NoteTextRange line = TextLines::lineRange(m_nativeDocument.body, item.offset);
        const QString body = QString(m_nativeDocument.body).remove(line.location, line.length);
        applyChecklistEdit(NoteChecklist::reconcile(m_nativeDocument, body, line, QString()), actionName);
        return;
    }
}

void NoteTextViewCoordinator::copyUnfinishedChecklistItems()
{
    if (!m_view)
        return;
    const QString text = NoteChecklist::unfinishedText(currentDocument(m_view->text()));
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void NoteTextViewCoordinator::requestMoveChecklistItem(const QUuid &itemID)
{
    if (!m_view)
        return;
    m_view->commitMarkedTextEverywhere();
    const NoteChecklistDocument d = currentDocument(m_view->text());
    if (std::none_of(d.items.begin(), d.items.end(), [&](const NoteChecklistItem &i) { return i.id == itemID; }))
        return;
    if (m_modelChecklist != d.items)
        publishDocument(d);
    if (configuration.onMoveChecklistItem)
        configuration.onMoveChecklistItem(itemID);
}

void NoteTextViewCoordinator::requestNoteFromChecklistItem(const QUuid &itemID)
{
    if (!m_view || m_view->isReadOnly() || !configuration.onCreateNoteFromChecklistItem)
        return;
    m_view->commitMarkedTextEverywhere();
    const NoteChecklistDocument d = currentDocument(m_view->text());
    if (std::none_of(d.items.begin(), d.items.end(), [&](const NoteChecklistItem &i) { return i.id == itemID; }))
        return;
    if (m_modelChecklist != d.items)
        publishDocument(d);
    configuration.onCreateNoteFromChecklistItem(itemID);
}

void NoteTextViewCoordinator::splitNote(qsizetype offset)
{
    if (!m_view || m_view->isReadOnly() || !configuration.onSplitNote)
        return;
    const QString &text = m_view->text();
    if (offset <= 0 || offset >= text.size())
        return;
    auto hasInk = [](QStringView part) {
        return std::any_of(part.begin(), part.end(), [](QChar c) { return !c.isSpace(); });
    };
    if (!hasInk(QStringView(text).left(offset)) || !hasInk(QStringView(text).mid(offset)))
        return;
    m_view->commitMarkedTextEverywhere();
    const NoteChecklistDocument d = currentDocument(m_view->text());
    if (!(d == m_lastPublishedDocument))
        publishDocument(d);
    configuration.onSplitNote(offset);
}

// ---------------------------------------------------------------- presentation

void NoteTextViewCoordinator::applyBaseFormats()
{
    if (!m_view)
        return;
    QTextDocument *doc = m_view->document();
    doc->setDefaultFont(bodyFont());
    m_view->setFont(bodyFont());
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Text, configuration.foregroundColor.value_or(textEditingColor(TextEditingColor::ink)));
    palette.setColor(QPalette::Highlight, textEditingColor(TextEditingColor::selection));
    palette.setColor(QPalette::HighlightedText, textEditingColor(TextEditingColor::selectionText));
    palette.setColor(QPalette::Base, Qt::transparent);
    m_view->setPalette(palette);
    m_view->setCaretColor(textEditingColor(TextEditingColor::ink));
    applyBlockFormats({0, m_view->text().size()});
}

void NoteTextViewCoordinator::applyBlockFormats(NoteTextRange range)
{
    if (!m_view)
        return;
    QTextDocument *doc = m_view->document();
    const QFontMetricsF metrics(bodyFont());
    const qreal leading = metrics.leading();
    const qreal extra = configuration.adjustsLineHeightForFont && std::isfinite(leading) && leading > 0
        ? std::min<qreal>(std::round(leading * 0.6), 7)
        : 0;
    const qreal spacing = std::max<qreal>(configuration.lineSpacing - extra, 0);
    NoteWritingStyler reader;
    for (QTextBlock block = doc->findBlock(int(range.location)); block.isValid(); block = block.next()) {
        if (block.position() > TextLines::end(range))
            break;
        QTextBlockFormat f;
        f.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
        if (configuration.allowsWritingFormatting) {
            const NoteWritingStyler::Paragraph p = reader.styleParagraph(block.text());
            if (p.line == NoteWritingStyler::LineKind::heading) {
                f.setTopMargin(p.headingLevel == 1 ? 8 : 5);
                f.setBottomMargin(4);
            } else if (p.line == NoteWritingStyler::LineKind::quote) {
                f.setLeftMargin(10);
            }
        }
        const QTextBlockFormat current = block.blockFormat();
        if (current.lineHeight() != f.lineHeight() || current.lineHeightType() != f.lineHeightType()
            || current.topMargin() != f.topMargin() || current.bottomMargin() != f.bottomMargin()
            || current.leftMargin() != f.leftMargin()) {
            QTextCursor cursor(block);
            cursor.setBlockFormat(f);
        }
    }
}

void NoteTextViewCoordinator::refreshPresentation(bool full)
{
    if (!m_view || m_view->hasMarkedText())
        return;
    const auto settings = std::make_tuple(configuration.fontSize, configuration.fontChoice, configuration.lineSpacing,
                                          configuration.checkboxSize,
                                          configuration.foregroundColor.value_or(textEditingColor(TextEditingColor::ink)),
                                          configuration.adjustsLineHeightForFont,
                                          configuration.showsCompletedChecklistStrikethrough);
    if (!m_renderedSettings || *m_renderedSettings != settings) {
        m_renderedSettings = settings;
        applyBaseFormats();
        full = true;
    }
    if (full) {
        m_highlighter->rehighlight();
    } else if (m_presentationDirtyRange) {
        applyBlockFormats(*m_presentationDirtyRange);
    }
    m_presentationDirtyRange.reset();
    m_view->viewport()->update();
}

void NoteTextViewCoordinator::drawChecklistBoxes(QPainter &painter, const QRect &dirty)
{
    if (!m_view || m_nativeDocument.items.empty())
        return;
    const NoteChecklistDocument d = currentDocument(m_view->text());
    const QRect area = dirty.adjusted(-int(configuration.checkboxSize), -int(configuration.checkboxSize),
                                      int(configuration.checkboxSize), int(configuration.checkboxSize));
    const int first = m_view->cursorForPosition(area.topLeft()).block().position();
    const QTextCursor lastCursor = m_view->cursorForPosition(area.bottomRight());
    const int last = lastCursor.block().position() + lastCursor.block().length();
    auto it = std::lower_bound(d.items.begin(), d.items.end(), first,
                               [](const NoteChecklistItem &i, int p) { return i.offset < p; });
    for (; it != d.items.end() && it->offset <= last; ++it) {
        const auto rect = checkboxRect(*it);
        if (!rect || !rect->intersects(dirty))
            continue;
        painter.fillRect(*rect, configuration.checkboxBackground);
        const QRectF box = ChecklistCheckbox::boxInSquare(*rect, configuration.checkboxSize, configuration.fontSize);
        ChecklistCheckbox::draw(painter, it->isCompleted, textEditingColor(TextEditingColor::accent), std::nullopt, box);
    }
}

void NoteTextViewCoordinator::updateHighlightTerm(const std::optional<QString> &term)
{
    const QString trimmed = term.value_or(QString()).trimmed();
    if (trimmed == m_highlightTerm)
        return;
    m_highlightTerm = trimmed;
    refreshPresentation(true);
}

// ---------------------------------------------------------------- host view

NoteTextView::NoteTextView(const NoteTextViewConfiguration &c, QWidget *parent)
    : QWidget(parent), m_textView(new VosselNativeTextView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
    m_coordinator = std::make_unique<Coordinator>(c, m_textView);
    m_textView->checklistCoordinator = m_coordinator.get();
    m_textView->focusOnAttach = c.autofocus;
    m_textView->caretAtEndOnAttach = c.caretAtEndOnAutofocus;
    configureTextView(c);
    const NoteChecklistDocument initial = c.text == m_coordinator->nativeDocument().body
        ? m_coordinator->nativeDocument()
        : NoteChecklist::reconcile(m_coordinator->nativeDocument(), c.text);
    m_coordinator->applyDocument(initial, true);
    m_coordinator->scheduleContentHeightMeasurement(true);
    m_coordinator->receiveFocusRequest(c.focusRequest);
}

NoteTextView::~NoteTextView()
{
    // Nothing reaches the host while the views come down.
    m_coordinator->configuration.onChecklistEdit = nullptr;
    m_coordinator->configuration.onTextChange = nullptr;
    m_coordinator->configuration.onEndEditing = nullptr;
    m_coordinator->configuration.onHardLineChange = nullptr;
    m_textView->checklistTransferCompositionObserver.stopObserving();
    m_textView->checklistCoordinator = nullptr;
    m_textView->onEscape = nullptr;
}

void NoteTextView::configureTextView(const NoteTextViewConfiguration &c)
{
    VosselNativeTextView *v = m_textView;
    v->setReadOnly(!c.isEditable);
    v->onEscape = c.onEscape;
    v->onPasteImage = c.onPasteImage;
    v->scrollCaretIntoViewOnAttach = c.allowsVerticalScrolling;
    v->setObjectName(c.accessibilityIdentifier);
    v->setAccessibleName(QStringLiteral("메모 내용"));
    v->setAccessibleDescription(c.accessibilityHelp.value_or(helpText));
    v->setPlaceholder(c.placeholder);
    v->setPlaceholderFont(c.fontChoice.font(c.fontSize, QFont::Normal));
    QColor placeholderColour = textEditingColor(TextEditingColor::muted);
    placeholderColour.setAlphaF(0.7f);
    v->setPlaceholderColor(placeholderColour);
    v->document()->setDocumentMargin(0);
    v->setTextContainerInset(c.textContainerHorizontalInset, c.textContainerVerticalInset);
    v->setVerticalScrollBarPolicy(c.allowsVerticalScrolling || c.scrollsAtHeightLimit ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (c.wallScrollerInset) {
        auto *wall = dynamic_cast<CardWallScroller *>(v->verticalScrollBar());
        if (!wall) {
            wall = new CardWallScroller(v);
            v->setVerticalScrollBar(wall);
        }
        wall->wallInset = *c.wallScrollerInset;
        wall->update();
    }
    // A body that does not scroll by itself stays at the top until its host's height limit.
    if (!c.allowsVerticalScrolling) {
        const bool lock = !c.scrollsAtHeightLimit;
        if (lock != v->locksVerticalOrigin()) {
            v->setLocksVerticalOrigin(lock);
            if (!lock && v->hasFocus())
                QTimer::singleShot(0, v, [v] { v->ensureCursorVisible(); });
        }
    } else if (v->locksVerticalOrigin()) {
        v->setLocksVerticalOrigin(false);
    }
    v->checklistTransferCompositionObserver.observe(c.noteID, v, [v] { v->commitMarkedTextEverywhere(); });
}

void NoteTextView::update(const NoteTextViewConfiguration &c)
{
    Coordinator &coordinator = *m_coordinator;
    const std::vector<NoteChecklistItem> checklist = c.checklist;
    const QString text = c.text;
    const QString previousText = coordinator.configuration.text;
    coordinator.configuration = c;
    configureTextView(c);
    coordinator.applyModelText(text, checklist);
    coordinator.resetAfterChecklistTransfer(c.checklistTransferCommitGeneration);
    coordinator.receiveFocusRequest(c.focusRequest);
    coordinator.updateHighlightTerm(c.highlightTerm);
    Q_UNUSED(previousText);
}

} // namespace vossel
