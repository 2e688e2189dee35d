#include "VosselCore/AI/NoteAIWorkItem.h"

#include "VosselCore/Base/UnicodeText.h"

#include <cmath>

namespace vossel {

NoteAIWorkItem NoteAIWorkItem::read(sqlite3_stmt *statement)
{
    const auto id = SQLiteDatabase::uuidColumn(statement, 0);
    const qint64 revision = SQLiteDatabase::int64Column(statement, 1);
    const auto status = parseRawValue<NoteAIWorkStatus>(SQLiteDatabase::textColumn(statement, 2));
    const double updatedAt = SQLiteDatabase::doubleColumn(statement, 3);
    if (!id || revision < 1 || !status || !std::isfinite(updatedAt))
        throw NoteStoreError::invalidStoredData();
    return NoteAIWorkItem{*id, revision, *status, Date{updatedAt}};
}

QString NoteAIWorkQueueError::text(Case)
{
    return {};
}

bool NoteAIWorkReason::isValid(const QString &reason)
{
    const qsizetype bytes = text::utf8Length(reason);
    return bytes >= 1 && bytes <= 256;
}

bool isAllowedNoteAIWorkTransition(NoteAIWorkStatus from, NoteAIWorkStatus to)
{
    using S = NoteAIWorkStatus;
    switch (from) {
    case S::pending:
        return to == S::processing || to == S::completed || to == S::blocked;
    case S::processing:
        return to == S::pending || to == S::completed || to == S::blocked;
    case S::blocked:
        return to == S::blocked;
    case S::completed:
        return false;
    }
    return false;
}

std::vector<NoteAIWorkItem> NoteAIWorkDecoders::items(SQLiteDatabase &db, const QString &sql,
                                                      const SQLiteDatabase::Values &values)
{
    return db.queryRecords(sql, values, &NoteAIWorkItem::read);
}

std::optional<NoteAIWorkItem> NoteAIWorkDecoders::item(SQLiteDatabase &db, const QString &sql,
                                                       const SQLiteDatabase::Values &values)
{
    std::optional<NoteAIWorkItem> result;
    db.query(sql, values, [&](sqlite3_stmt *s) { result = NoteAIWorkItem::read(s); });
    return result;
}

} // namespace vossel
