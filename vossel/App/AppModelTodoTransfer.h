#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Moving one checklist line (a to-do) out of its memo into another memo, existing or made
// for it. Both memos are written in one store transaction, so a failure leaves both as
// they were; the model then catches up in one batch. A finished transfer is final.
class AppModelTodoTransfer : public virtual AppModelFeature
{
public:
    static inline const QString transferTargetMissingText =
        QStringLiteral("대상 메모가 없어 해야 할 일을 옮기지 못했어요.");
    static inline const QString transferSameNoteText = QStringLiteral("같은 메모로 해야 할 일을 옮길 수 없어요.");
    static inline const QString transferNoteMissingText =
        QStringLiteral("원본 또는 대상 메모가 없어 해야 할 일을 옮기지 못했어요.");
    static inline const QString transferArchivedTargetText =
        QStringLiteral("보관한 메모로는 해야 할 일을 옮길 수 없어요.");
    static inline const QString transferItemMissingText =
        QStringLiteral("옮길 해야 할 일을 원본 메모에서 찾을 수 없어요.");
    static inline const QString transferFailureLead =
        QStringLiteral("해야 할 일을 옮기지 못했어요. 원본과 대상 메모는 그대로 남아 있어요. ");

    // Into an existing memo (the transfer picker's choice); true when the line moved.
    bool transferChecklistItem(const QUuid &itemID, const QUuid &sourceID, const QUuid &targetID);
    // Into a new memo that then opens with the line in focus; the new memo's id, or none.
    std::optional<QUuid> makeNoteFromChecklistItem(const QUuid &itemID, const QUuid &sourceID);
    // The transfer itself; `createsTarget` when `target` is a new memo not yet listed.
    bool transferChecklistItem(const QUuid &itemID, const QUuid &sourceID, const Note &target, bool createsTarget);
    // The global to-do order with the item moved after the last to-do of the target canvas
    // (appended when that canvas has none; unchanged when the item is not in the order).
    std::vector<QUuid> todoOrder(const QUuid &itemID, const QUuid &targetCanvasID) const;
    // Drops the pending work of a memo whose rows a transfer just wrote.
    void finishExternalSave(const QUuid &noteID, const std::optional<YouTubeVideo> &videoLink);
    // Creation date ascending, then id text; stable.
    static void sortNotesForTodoProjection(std::vector<Note> &notes);

protected:
    AppModelTodoTransfer() = default;
    ~AppModelTodoTransfer() = default;
};

} // namespace vossel
