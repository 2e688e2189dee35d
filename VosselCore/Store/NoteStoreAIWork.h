#pragma once

#include "VosselCore/AI/AIDebugHistoryRecord.h"
#include "VosselCore/AI/AIOrganizationMark.h"
#include "VosselCore/AI/NoteAIWorkItem.h"
#include "VosselCore/Base/Date.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The per-memo AI work queue, the marks that AI organisation leaves, and the bounded AI
// debug history. Several stores on one file agree on the queue because every check and the
// write that depends on it run after BEGIN IMMEDIATE: of two stores claiming one item, one wins.
class NoteStoreAIWork : public virtual NoteStoreFeature
{
public:
    // Every mark, in no promised order.
    std::vector<AIOrganizationMark> organizationMarks();
    // Stores the mark and completes the memo's queue row, but only while the stored text is
    // still the one the mark describes: an edit made while the AI worked keeps its row for
    // the next run. A secure card throws SecureCardError invalidMetadata.
    void saveOrganizationMark(const AIOrganizationMark &mark);

    // The memo's row, none for a missing memo or a secure card.
    std::optional<NoteAIWorkItem> noteAIWorkItem(const QUuid &noteID);
    // Pending rows of ordinary, unarchived memos, oldest first; the limit must be 1...32.
    std::vector<NoteAIWorkItem> pendingNoteAIWork(qint64 limit, const std::set<QUuid> &excluding = {});
    // Moves the row from `from` to `to` when it is still `from` at the expected revision (and
    // the memo no secure card); false when it is not. Refused arguments throw
    // NoteAIWorkQueueError.
    bool compareAndSetNoteAIWork(const QUuid &noteID, qint64 expectedRevision, NoteAIWorkStatus from,
                                 NoteAIWorkStatus to, const std::optional<QString> &blockedReason, Date at);
    // Completes a processing row at the expected revision and saves the mark; false (and no
    // mark) when the row moved on.
    bool completeNoteAIWork(const AIOrganizationMark &mark, qint64 expectedRevision, Date at);
    // Failure blocks, oldest first; the limit is clamped to 1...256.
    std::vector<QUuid> blockedFailureNoteAIWorkIDs(qint64 limit);
    // Returns blocked rows to pending: the memo's whatever the reason, or every failure block.
    qint64 resumeBlockedNoteAIWork(const std::optional<QUuid> &noteID, Date at);
    // Returns every processing row to pending (work left by an earlier run).
    qint64 recoverProcessingNoteAIWork(Date at);

    // The 20 most recently first-saved records, newest first.
    std::vector<AIDebugHistoryRecord> aiDebugHistory();
    void saveAIDebugHistory(const AIDebugHistoryRecord &record);
    void clearAIDebugHistory();

    // Inside the caller's transaction: a secure card throws SecureCardError invalidMetadata;
    // a memo without a row passes.
    static void refuseSecureCard(const QUuid &noteID, SQLiteDatabase &db);
    // Inside the caller's transaction: sets the memo's row to `completed` (reason NULL) unless
    // its stored text no longer matches the mark.
    static void completeRowMatchingMark(const AIOrganizationMark &mark, SQLiteDatabase &db);

protected:
    NoteStoreAIWork() = default;
};

} // namespace vossel
