#include "vossel/TextEditing/NoteTextViewConfiguration.h"

namespace vossel {

NoteTextViewConfiguration NoteTextViewConfiguration::memoEditor()
{
    NoteTextViewConfiguration c;
    c.accessibilityIdentifier = QStringLiteral("note-body");
    c.placeholder = QStringLiteral("지금 떠오른 생각은 무엇인가요?");
    c.lineSpacing = 7;
    c.textContainerVerticalInset = 6;
    c.textContainerHorizontalInset = 0;
    c.checkboxSize = 16;
    c.allowsVerticalScrolling = true;
    c.showsCompletedChecklistStrikethrough = true;
    c.adjustsLineHeightForFont = true;
    c.allowsWritingFormatting = true;
    return c;
}

} // namespace vossel
