#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

enum class GoalLinkSource { manual, ai };

template<>
inline constexpr auto rawValueTable<GoalLinkSource> = std::to_array<RawCase<GoalLinkSource>>({
    {GoalLinkSource::manual, u"manual"},
    {GoalLinkSource::ai, u"ai"},
});

// A memo belongs to a goal: one row of goal_note_links per memo and goal. The user's
// (manual) links and dismissed links are never overridden by AI suggestions.
struct GoalNoteLink
{
    QUuid noteID;
    QUuid goalID;
    GoalLinkSource source = GoalLinkSource::manual;
    QString reason;   // at most 240 characters
    QString evidence; // at most 320 characters
    bool isDismissed = false;
    Date createdAt;
    Date updatedAt;

    static constexpr qsizetype maximumReasonCharacters = 240;
    static constexpr qsizetype maximumEvidenceCharacters = 320;
    // Most links, and most evaluated goals, in one application of AI suggestions.
    static constexpr size_t maximumSuggestions = 100;

    // Throws GoalStoreError invalidLink: reason or evidence too long, a date outside the
    // stored range, or an update before the creation.
    void validate() const;
    // The eight values of the link upsert, in column order.
    SQLiteDatabase::Values sqlArguments() const;
    // Row reader of the link list query; throws NoteStoreError invalidStoredData.
    static GoalNoteLink read(sqlite3_stmt *statement);

    // --- statements, inside the caller's transaction ---

    // Inserts the link, or replaces every column of the pair's row.
    static void upsert(const GoalNoteLink &link, SQLiteDatabase &db);
    // Every link, by goal id, then newest update first, then memo id.
    static std::vector<GoalNoteLink> all(SQLiteDatabase &db);
    // Applies the AI's goal links of one memo: checks the batch (GoalStoreError invalidLink),
    // does nothing for a memo that does not exist, withdraws the undismissed AI links of
    // evaluated active goals no longer suggested, and writes each suggestion for an active
    // goal unless the pair has a manual or a dismissed link.
    static void replaceAILinks(const QUuid &noteID, const std::vector<GoalNoteLink> &links,
                               const std::optional<std::set<QUuid>> &evaluatedGoalIDs, SQLiteDatabase &db);
    // The batch checks of replaceAILinks alone (no database access).
    static void validateAILinks(const QUuid &noteID, const std::vector<GoalNoteLink> &links,
                                const std::optional<std::set<QUuid>> &evaluatedGoalIDs);

    friend bool operator==(const GoalNoteLink &, const GoalNoteLink &) = default;
};

} // namespace vossel
