#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteAIInboxThought.h"
#include "VosselCore/Note/NoteAIThought.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// Saving memos (one, or many in one transaction), the AI thoughts under a memo, and the
// count of memos the user wrote, leaving out those that arrived by sync or were made by AI.
class NoteStoreSaving : public virtual NoteStoreFeature
{
public:
    // Only the last this many excluded creation times count.
    static constexpr int maximumExcludedCreationTimes = 64;

    // Validates the memo completely, then writes it with its side tables in one
    // transaction. Given schedule events replace the stored ones; a given to-do order is
    // applied. The store's to-do order cache changes only with a successful commit.
    void save(const Note &note, const std::optional<std::vector<NoteScheduleEvent>> &scheduleEvents = std::nullopt,
              const std::optional<std::vector<QUuid>> &todoOrder = std::nullopt);
    // Saves a memo and fits the stored to-do order to it under the write lock, instead of
    // writing a whole order that may be older than what other stores wrote since: the
    // memo's items in `keptItems` keep their places (a ticked item stays listed), its other
    // items that are no longer open leave, and its new open items go last.
    void saveKeepingTodoItems(const Note &note, const std::optional<std::vector<NoteScheduleEvent>> &scheduleEvents,
                              const std::set<QUuid> &keptItems);
    // The same for a memo whose to-do `itemID` was just ticked or unticked.
    void saveToggledTodo(const Note &note, const QUuid &itemID) { saveKeepingTodoItems(note, std::nullopt, {itemID}); }
    // Every memo is validated before anything is written; all are written in one
    // transaction, so one failure leaves none of them written.
    void saveNotes(const std::vector<Note> &notes);

    // A missing memo or a secure card throws NoteStoreError invalidStoredData; a malformed
    // thought invalidConnection.
    void appendAIThought(const NoteAIThought &thought, const QUuid &noteID);
    // Oldest first, ignoring ids already stored; the memo keeps its newest 200.
    void importAIThoughts(const std::vector<NoteAIThought> &thoughts, const QUuid &noteID);
    void deleteAIThought(const QUuid &thoughtID);
    std::vector<NoteAIInboxThought> recentAIInboxThoughts(Date since, qint64 limit);

    // Memos created in [from, to) that did not arrive by sync and were not made by AI; a
    // memo created within half a millisecond of one of the last 64 excluded times does not
    // count either.
    qint64 authoredCardCount(Date createdFrom, Date to, const std::vector<Date> &excludingCreationTimes);
    // Marks a memo as arrived by sync, inside the caller's transaction.
    static void recordSyncArrival(const QUuid &noteID, SQLiteDatabase &db);
    // Stable sort by creation date, oldest first.
    static std::vector<NoteAIThought> sortAIThoughtsByCreation(std::vector<NoteAIThought> thoughts);

protected:
    NoteStoreSaving() = default;
};

} // namespace vossel
