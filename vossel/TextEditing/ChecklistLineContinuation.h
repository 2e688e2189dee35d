#pragma once

#include "VosselCore/Note/NoteBodyContent.h"
#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QString>
#include <optional>

namespace vossel {

// What Return does on a checklist line: continue with a new open item, or, on an empty
// item, end the checklist.
struct ChecklistLineContinuation
{
    NoteChecklistDocument document;
    NoteTextRange range;
    QString replacement;
    bool exitsChecklist = false;

    // None when Return is no checklist matter and a plain newline applies.
    static std::optional<ChecklistLineContinuation> forReturn(const QString &text,
                                                               const std::vector<NoteChecklistItem> &items,
                                                               NoteTextRange selection);
};

// A change of the memo that arrived from the model while the user composed, replayed onto
// what the user produced meanwhile.
struct ChecklistPendingExternalEdit
{
    NoteChecklistDocument baseline; // what view and model last agreed on
    NoteChecklistDocument document; // what the model holds now

    NoteChecklistDocument merged(NoteChecklistDocument current) const;
};

} // namespace vossel
