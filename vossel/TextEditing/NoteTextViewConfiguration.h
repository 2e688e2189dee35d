#pragma once

#include "VosselCore/Note/NoteChecklistDocument.h"
#include "vossel/TextEditing/NoteEditorFont.h"

#include <QColor>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class QMimeData;

namespace vossel {

// A request to put the body's caret somewhere: at an item's text or at the end.
struct NoteBodyFocusRequest
{
    enum class Intent { checklist, continueWriting };
    QUuid id;
    Intent intent = Intent::continueWriting;
    QUuid checklistItemID; // for `checklist`
    friend bool operator==(const NoteBodyFocusRequest &, const NoteBodyFocusRequest &) = default;
};

// What a host gives the memo body editor; a new value is applied with `update`.
struct NoteTextViewConfiguration
{
    QString text;                                   // the memo body
    std::function<void(const QString &)> onTextChange; // the text binding's setter
    std::optional<QUuid> noteID;
    double fontSize = 15;
    double initialWidth = 320;
    bool autofocus = false;
    bool caretAtEndOnAutofocus = false;
    QString accessibilityIdentifier = QStringLiteral("note-body");
    std::optional<QString> accessibilityHelp;
    std::function<void()> onEndEditing;
    std::function<void()> onEscape;
    std::function<void(double)> onHardLineChange;
    std::vector<NoteChecklistItem> checklist;
    std::function<void(const NoteChecklistDocument &)> onChecklistEdit;
    std::function<void(const QUuid &)> onMoveChecklistItem;
    std::function<void(const QUuid &)> onCreateNoteFromChecklistItem;
    std::function<void(qsizetype)> onSplitNote;
    int checklistTransferCommitGeneration = 0;
    std::optional<NoteBodyFocusRequest> focusRequest;
    QColor checkboxBackground = Qt::transparent;
    QString placeholder;
    NoteEditorFont fontChoice;
    double lineSpacing = 0;
    double textContainerVerticalInset = 0;
    double textContainerHorizontalInset = 0;
    std::optional<double> wallScrollerInset;
    bool allowsVerticalScrolling = true;
    bool scrollsAtHeightLimit = false;
    double checkboxSize = 16;
    std::optional<QColor> foregroundColor; // the skin's ink when absent
    bool showsCompletedChecklistStrikethrough = true;
    bool adjustsLineHeightForFont = true;
    bool usesNativeSystemFont = false;
    bool allowsWritingFormatting = true;
    std::optional<QString> highlightTerm;
    // Takes a pasted image; false (or no handler) lets a text on the clipboard be pasted.
    std::function<bool(const QMimeData *)> onPasteImage;
    std::function<void()> onKeyboardWriting;
    bool isEditable = true;

    // The memo editor's body: placeholder, spacing 7, vertical inset 6, 16-point boxes.
    static NoteTextViewConfiguration memoEditor();
};

} // namespace vossel
