#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklistItem.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

struct AppModelSplitNotice;

// The two halves of a memo's text cut at a cursor, with the checklist items of each.
struct MemoSplitParts
{
    QString head;
    std::vector<NoteChecklistItem> headItems;
    QString tail;
    std::vector<NoteChecklistItem> tailItems;
    friend bool operator==(const MemoSplitParts &, const MemoSplitParts &) = default;
};

// Splitting a memo at the cursor: the memo keeps the text before it, the text after it
// becomes a new memo of the same colour just below the shortened card. Undoable through
// the split notice while neither half changed.
class AppModelMemoSplit : public virtual AppModelFeature
{
public:
    static inline const QString splitNeedsTextText =
        QStringLiteral("커서 앞뒤에 모두 글이 있어야 메모를 나눌 수 있어요.");
    static inline const QString splitFailureLead = QStringLiteral("메모를 나누지 못했어요. ");
    static inline const QString splitChangedText = QStringLiteral("나눈 뒤 메모가 바뀌어 그대로 두었어요.");

    // The cut at `cursor` (UTF-16 units): the head without trailing white space, the tail
    // without leading white space, checklist items moved with their half; none when either
    // half would be empty or a half's checklist does not fit its text.
    static std::optional<MemoSplitParts> splitParts(const Note &note, qint64 cursor);
    // The new memo's id, or none when nothing was split.
    std::optional<QUuid> splitNote(const QUuid &noteID, qint64 cursor);
    // Puts the source's text back and deletes the new memo, when neither half changed since
    // the split. The source is written before the new memo goes, so a failed write never
    // leaves the tail only in memory.
    bool revertSplit(const AppModelSplitNotice &notice);

protected:
    AppModelMemoSplit() = default;
    ~AppModelMemoSplit() = default;
};

} // namespace vossel
