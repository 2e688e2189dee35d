#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Base/VosselError.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace vossel {

// Where the background AI work on one memo's current text revision stands.
enum class NoteAIWorkStatus { pending, processing, completed, blocked };

template<>
inline constexpr auto rawValueTable<NoteAIWorkStatus> = std::to_array<RawCase<NoteAIWorkStatus>>({
    {NoteAIWorkStatus::pending, u"pending"},
    {NoteAIWorkStatus::processing, u"processing"},
    {NoteAIWorkStatus::completed, u"completed"},
    {NoteAIWorkStatus::blocked, u"blocked"},
});

// One row of the AI work queue.
struct NoteAIWorkItem
{
    QUuid noteID;
    qint64 sourceRevision = 1; // at least 1
    NoteAIWorkStatus status = NoteAIWorkStatus::pending;
    Date updatedAt;

    // Reads `note_id`, `source_revision`, `status`, `updated_at` from columns 0-3: an id that
    // is not a UUID, a revision below 1, a status other than the four raw values (exactly) or
    // a non-finite date throws NoteStoreError invalidStoredData.
    static NoteAIWorkItem read(sqlite3_stmt *statement);

    friend bool operator==(const NoteAIWorkItem &, const NoteAIWorkItem &) = default;
};

enum class NoteAIWorkQueueErrorCase { invalidLimit, invalidTransition, invalidReason };

// Refusals of the AI work queue. They carry no user text (the queue is never shown), so
// userText() is empty.
class NoteAIWorkQueueError : public CaseError<NoteAIWorkQueueError, NoteAIWorkQueueErrorCase>
{
public:
    using CaseError::CaseError;
    static QString text(Case c);
};

// Blocked reasons written by the system, and the two that are not failures.
namespace NoteAIWorkReason {
inline const QString failure = QStringLiteral("failure");
inline const QString partialThinking = QStringLiteral("partial-thinking");
inline const QString partialOrganization = QStringLiteral("partial-organization");
inline const QString remoteSync = QStringLiteral("remote_sync");
inline const QString escape = QStringLiteral("escape");
// A reason is 1...256 UTF-8 bytes.
bool isValid(const QString &reason);
} // namespace NoteAIWorkReason

// The allowed (from, to) pairs of a compare-and-set.
bool isAllowedNoteAIWorkTransition(NoteAIWorkStatus from, NoteAIWorkStatus to);

// Decoders of queue rows (the AI work query shapes of the row-decoder family).
namespace NoteAIWorkDecoders {
// Every row read by NoteAIWorkItem::read, in row order.
std::vector<NoteAIWorkItem> items(SQLiteDatabase &db, const QString &sql, const SQLiteDatabase::Values &values);
// The last row, none without a row.
std::optional<NoteAIWorkItem> item(SQLiteDatabase &db, const QString &sql, const SQLiteDatabase::Values &values);
} // namespace NoteAIWorkDecoders

} // namespace vossel
