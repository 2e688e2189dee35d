#pragma once

#include "VosselCore/Note/NoteBodyContent.h"

#include <QPointer>
#include <QStringView>
#include <memory>
#include <optional>

class QKeyEvent;

namespace vossel {

class VosselEditableTextView;

// The delete-line shortcut of a text view. During an input-method composition the key is
// taken and the deletion waits until the syllable is committed; it then runs one event
// turn later, and only when nothing else happened meanwhile.
class NativeLineDeletion
{
public:
    static constexpr const char *undoName = "현재 줄 삭제";

    bool pendingComposition = false;
    int insertionDepth = 0;
    int editGeneration = 0;

    bool handleKeyDown(const QKeyEvent &event, VosselEditableTextView &view);
    void finishPendingDeletion(VosselEditableTextView &view);
    static bool deleteCurrentLine(VosselEditableTextView &view);
    // The range to delete for a selection: the lines it touches, plus the break before
    // them when they end the text, so no dangling empty last line remains.
    static std::optional<NoteTextRange> lineDeletionRange(QStringView text, NoteTextRange selection);

private:
    // Guards the deferred step against this object's end.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
