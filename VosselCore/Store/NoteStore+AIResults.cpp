#include "VosselCore/Store/NoteStoreAIResults.h"

#include "VosselCore/AI/NoteAIContinuation.h"
#include "VosselCore/AI/NoteAIThoughtWrites.h"
#include "VosselCore/AI/NoteAIWorkItem.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/Store/NoteConnectionRules.h"
#include "VosselCore/Store/NoteStoreAIWork.h"

#include <algorithm>
#include <map>
#include <set>

namespace vossel {

namespace {

const QString connectedAndDismissedText = QStringLiteral("같은 메모를 연결과 제외로 함께 저장할 수 없습니다.");

void validateCompletion(const QUuid &noteID, const NoteAIOrganizationCompletion &c)
{
    const AIOrganizationMark &mark = c.mark;
    const bool consistent = mark.noteID == noteID && (c.organizationSucceeded || c.thinkingSucceeded)
        && (c.thinkingSucceeded || !c.thought) && (!c.expectedRevision || *c.expectedRevision > 0)
        && mark.organizedAt.isFinite() && mark.wordHashes.size() <= size_t(AIOrganizationMark::maximumWordHashes)
        && (!mark.semanticCharacterCounts
            || (mark.semanticCharacterCounts->size() <= size_t(AIOrganizationMark::maximumSemanticValues)
                && mark.semanticCharacterCounts->size() % 2 == 0))
        && (!c.organizationSucceeded || c.evaluatedGoalIDs || c.goalLinks.empty());
    if (!consistent)
        throw NoteStoreError::invalidStoredData();
    if (c.thinkingSucceeded && c.thought && !NoteAIThoughtStorage::isValid(*c.thought))
        throw NoteStoreError::invalidStoredData();
    if (c.organizationSucceeded && c.evaluatedGoalIDs)
        GoalNoteLink::validateAILinks(noteID, c.goalLinks, c.evaluatedGoalIDs);
}

// Whether the memo's queue row is processing at the revision.
bool isProcessingAt(const QUuid &noteID, qint64 revision, SQLiteDatabase &db)
{
    return db.queryExists(QStringLiteral("SELECT 1 FROM note_ai_work_queue JOIN notes ON notes.id = "
                                         "note_ai_work_queue.note_id AND notes.is_secure_card = 0 WHERE "
                                         "note_ai_work_queue.note_id = ? AND source_revision = ? AND status = 'processing' "
                                         "LIMIT 1"),
                          {SQLiteValue::uuid(noteID), SQLiteValue::integer(revision)});
}

// A pair the user decided (a manual link, a hidden automatic one) or in which one memo
// continues the other is never dismissed.
bool mayDismiss(const AIConnectionDismissal &d, SQLiteDatabase &db)
{
    for (const NoteConnection &c : NoteConnectionRules::connectionsBetween(d.sourceID, d.targetID, db))
        if (c.kind == ConnectionKind::manual || c.isHidden)
            return false;
    return !NoteAIContinuations::isContinuationPair(d.sourceID, d.targetID, db);
}

void applyFinalQueueState(const NoteAIOrganizationCompletion &c, SQLiteDatabase &db)
{
    const AIOrganizationMark &mark = c.mark;
    const SQLiteValue note = SQLiteValue::uuid(mark.noteID);
    if (c.expectedRevision) {
        if (*c.expectedRevision <= 0 || !mark.organizedAt.isFinite())
            throw NoteAIWorkQueueError(NoteAIWorkQueueError::Case::invalidTransition);
        if (!isProcessingAt(mark.noteID, *c.expectedRevision, db))
            throw NoteStoreError::invalidStoredData();
    }
    if (c.isAccepted()) {
        AIOrganizationMark::write(mark, db);
        if (!c.expectedRevision) {
            NoteStoreAIWork::completeRowMatchingMark(mark, db);
            return;
        }
        db.execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'completed', updated_at = ?, blocked_reason = NULL "
                                  "WHERE note_id = ? AND source_revision = ? AND status = 'processing'"),
                   {SQLiteValue::date(mark.organizedAt), note, SQLiteValue::integer(*c.expectedRevision)});
        return;
    }
    const QString reason = c.organizationSucceeded ? NoteAIWorkReason::partialThinking : NoteAIWorkReason::partialOrganization;
    if (!c.expectedRevision) {
        if (!mark.organizedAt.isFinite())
            throw NoteAIWorkQueueError(NoteAIWorkQueueError::Case::invalidReason);
        db.execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'blocked', updated_at = ?, blocked_reason = ? "
                                  "WHERE note_id = ?"),
                   {SQLiteValue::date(mark.organizedAt), SQLiteValue::text(reason), note});
        return;
    }
    db.execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'blocked', updated_at = ?, blocked_reason = ? "
                              "WHERE note_id = ? AND source_revision = ? AND status = 'processing'"),
               {SQLiteValue::date(mark.organizedAt), SQLiteValue::text(reason), note,
                SQLiteValue::integer(*c.expectedRevision)});
}

} // namespace

bool NoteStoreAIResults::replaceAnalyzedConnections(const QUuid &noteID, const std::vector<NoteConnection> &connections,
                                                    const std::vector<AIConnectionDismissal> &dismissals,
                                                    const std::optional<Note> &updatingTagsFrom,
                                                    const std::optional<NoteAIOrganizationCompletion> &completion,
                                                    bool replacingConnections)
{
    // Everything is checked before the database is touched.
    if (updatingTagsFrom && updatingTagsFrom->id != noteID)
        throw NoteStoreError::invalidStoredData();
    if (completion)
        validateCompletion(noteID, *completion);

    const bool organizationFailed = completion && !completion->organizationSucceeded;
    std::optional<QString> tagsText;
    if (!organizationFailed && updatingTagsFrom)
        tagsText = NoteTagPayload::storedText(*updatingTagsFrom);
    const bool writesConnections = !organizationFailed && replacingConnections;
    std::map<QUuid, NoteConnection> validated;
    if (writesConnections) {
        validated = NoteConnectionRules::validatedAutomaticConnections(noteID, connections);
        AIConnectionDismissal::validateBatch(dismissals, noteID);
        for (const AIConnectionDismissal &d : dismissals) {
            const auto kept = validated.find(d.targetID);
            if (kept != validated.end() && kept->second.kind == ConnectionKind::ai)
                throw NoteStoreError::invalidConnection(connectedAndDismissedText);
        }
    }

    return writeTransaction([&] {
        SQLiteDatabase &db = database();
        NoteStoreAIWork::refuseSecureCard(noteID, db);
        if (completion && completion->expectedRevision && !isProcessingAt(noteID, *completion->expectedRevision, db))
            return false;

        if (tagsText) {
            if (!MemoCanvasRows::canvasIDOfNote(noteID, db))
                throw MemoCanvasStoreError(MemoCanvasStoreError::Case::noteNotFound);
            db.execute(QStringLiteral("UPDATE notes SET tags = ? WHERE id = ?"),
                       {SQLiteValue::text(*tagsText), SQLiteValue::uuid(noteID)});
        }

        if (writesConnections) {
            NoteConnectionRules::replaceAutomaticConnectionRows(noteID, validated, db);
            AIConnectionDismissal::pruneStale(noteID, db);
            for (const AIConnectionDismissal &d : dismissals) {
                if (!mayDismiss(d, db))
                    continue;
                NoteConnectionRules::deleteAutomaticConnections(d.sourceID, d.targetID, db);
                AIConnectionDismissal::upsert(d, db);
            }
        }

        if (completion && completion->organizationSucceeded && completion->evaluatedGoalIDs) {
            GoalNoteLink::replaceAILinks(noteID, completion->goalLinks, completion->evaluatedGoalIDs, db);
            for (const QUuid &goal : *completion->evaluatedGoalIDs)
                GoalMemoryStorage::refreshSource(goal, noteID, true, db);
        }

        if (completion && completion->thinkingSucceeded && completion->thought)
            NoteAIThoughtStorage::appendThought(*completion->thought, noteID, db);

        if (completion)
            applyFinalQueueState(*completion, db);
        return true;
    });
}

} // namespace vossel
