#pragma once

#include "vossel/TextEditing/ChecklistEditHistory.h"
#include "vossel/TextEditing/ChecklistLineContinuation.h"
#include "vossel/TextEditing/ChecklistLineMove.h"
#include "vossel/TextEditing/NoteTextViewConfiguration.h"
#include "vossel/TextEditing/NoteWritingStyler.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vossel {

class VosselNativeTextView;
class NoteBodyHighlighter;

// Ties the body text view to the memo model: every edit becomes a checklist document that
// is published; model changes are written back unless they echo the view, wait while an
// input method composes, and lose to newer text of the view. Checklist commands live here.
class NoteTextViewCoordinator : public QObject
{
public:
    struct PendingEdit
    {
        NoteChecklistDocument document;
        NoteTextRange range;
        QString replacement;
    };

    NoteTextViewCoordinator(const NoteTextViewConfiguration &configuration, VosselNativeTextView *view);
    ~NoteTextViewCoordinator() override;

    NoteTextViewConfiguration configuration;

    // --- synchronisation ---
    void applyModelText(const QString &text, const std::vector<NoteChecklistItem> &checklist);
    void applyDocument(const NoteChecklistDocument &document, bool recordsHistory);
    // False refuses the change (a deletion of hidden link syntax becomes another one).
    bool shouldChangeText(NoteTextRange range, const QString &replacement);
    NoteChecklistDocument currentDocument(const QString &text);
    void publishDocument(const NoteChecklistDocument &document);
    void compositionDidEnd();
    void resetAfterChecklistTransfer(int generation);
    void receiveFocusRequest(const std::optional<NoteBodyFocusRequest> &request);
    bool applyPendingFocusRequest();
    void scheduleContentHeightMeasurement(bool immediately);
    void textDidEndEditing();

    // --- checklist commands ---
    void applyChecklistEdit(const NoteChecklistDocument &document, const QString &actionName);
    bool toggleCheckboxOnCurrentLine();
    bool addCheckboxAtSelection();
    bool toggleCompletionOnCurrentLine();
    bool toggleCheckbox(const QPointF &viewportPoint);
    std::optional<QUuid> checklistItemID(const QPointF &viewportPoint);
    bool moveCurrentChecklistLine(ChecklistLineMove move);
    bool moveChecklistItem(const QUuid &itemID, ChecklistLineMove move);
    bool continueChecklistLine();
    bool copyCurrentChecklistItem();
    bool copyChecklistItem(const QUuid &itemID);
    bool cutCurrentChecklistItem();
    bool cutChecklistItem(const QUuid &itemID);
    void removeChecklistLine(const QUuid &itemID, const QString &actionName);
    void copyUnfinishedChecklistItems();
    void requestMoveChecklistItem(const QUuid &itemID);
    void requestNoteFromChecklistItem(const QUuid &itemID);
    void splitNote(qsizetype offset);
    std::optional<NoteChecklistItem> itemOnCurrentLine(const NoteChecklistDocument &document) const;

    // --- presentation ---
    void refreshPresentation(bool full = false);
    QFont bodyFont() const;
    std::optional<QRectF> checkboxRect(const NoteChecklistItem &item) const;
    void drawChecklistBoxes(QPainter &painter, const QRect &dirty);
    void updateHighlightTerm(const std::optional<QString> &term);

    const NoteChecklistDocument &nativeDocument() const { return m_nativeDocument; }
    const NoteChecklistDocument &lastPublishedDocument() const { return m_lastPublishedDocument; }
    const ChecklistEditHistory &history() const { return m_history; }
    NoteWritingStyler &writingStyler() { return m_writingStyler; }
    const QString &highlightTerm() const { return m_highlightTerm; }
    bool hasPendingExternal() const { return m_pendingExternal.has_value(); }
    VosselNativeTextView *view() const { return m_view; }

private:
    void onTextReplaced(const TextReplacement &replacement);
    void processTextChange();
    void applyBlockFormats(NoteTextRange range);
    void applyBaseFormats();
    bool canEditChecklist() const;

    QPointer<VosselNativeTextView> m_view;
    NoteBodyHighlighter *m_highlighter = nullptr;
    bool m_applyingModelText = false;
    NoteChecklistDocument m_nativeDocument;
    NoteChecklistDocument m_lastPublishedDocument;
    QString m_lastNativeText;
    std::vector<NoteChecklistItem> m_modelChecklist;
    std::optional<PendingEdit> m_pendingEdit;
    std::optional<NoteChecklistDocument> m_unpublishedDocument;
    std::optional<NoteChecklistDocument> m_preparedDocument;
    std::optional<ChecklistPendingExternalEdit> m_pendingExternal;
    ChecklistEditHistory m_history;
    NoteWritingStyler m_writingStyler;
    std::optional<std::tuple<double, NoteEditorFont, double, double, QColor, bool, bool>> m_renderedSettings;
    std::optional<NoteTextRange> m_presentationDirtyRange;
    int m_handledChecklistTransferCommitGeneration = 0;
    std::optional<NoteBodyFocusRequest> m_pendingFocusRequest;
    std::optional<QUuid> m_handledFocusRequestID;
    bool m_applyingFocusRequest = false;
    QTimer m_contentHeightTimer;
    std::optional<double> m_lastReportedContentHeight;
    QString m_highlightTerm;
    bool m_adjustingSelection = false;
    qsizetype m_lastCaret = 0;
};

// The memo body editor a host places: the body text view with its coordinator, built from
// a configuration and brought up to date by `update` with the host's next configuration.
class NoteTextView : public QWidget
{
public:
    using Coordinator = NoteTextViewCoordinator;

    explicit NoteTextView(const NoteTextViewConfiguration &configuration, QWidget *parent = nullptr);
    ~NoteTextView() override;

    void update(const NoteTextViewConfiguration &configuration);
    VosselNativeTextView *textView() const { return m_textView; }
    Coordinator *coordinator() const { return m_coordinator.get(); }

private:
    void configureTextView(const NoteTextViewConfiguration &configuration);

    VosselNativeTextView *m_textView;
    std::unique_ptr<Coordinator> m_coordinator;
};

} // namespace vossel
