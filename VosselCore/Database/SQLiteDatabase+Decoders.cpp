// The fixed-rule row decoders: each is SQLiteDatabase::query with one row rule.
#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/SQLiteDatabase.h"

namespace vossel {

// --- schema checks ---

bool SQLiteDatabase::queryHasColumn(const QString &sql, const Values &values, const QString &column)
{
    bool found = false;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (!found && textColumn(s, 1) == column)
            found = true;
    });
    return found;
}

std::vector<QString> SQLiteDatabase::queryQuotedColumnNames(const QString &sql, const Values &values)
{
    std::vector<QString> names;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (intColumn(s, 6) != 0)
            return;
        names.push_back(quotedIdentifier(textColumn(s, 1)));
    });
    return names;
}

void SQLiteDatabase::queryExpectingNoRows(const QString &sql, const Values &values)
{
    query(sql, values, [](sqlite3_stmt *) { throw NoteStoreError::invalidStoredData(); });
}

bool SQLiteDatabase::queryAllOK(const QString &sql, const Values &values)
{
    bool sawRow = false;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (textColumn(s, 0) != QLatin1String("ok"))
            throw NoteStoreError::invalidStoredData();
        sawRow = true;
    });
    return sawRow;
}

qint64 SQLiteDatabase::queryPragmaInteger(const QString &sql, const Values &values, qint64 startValue)
{
    qint64 value = startValue;
    query(sql, values, [&](sqlite3_stmt *s) { value = qint64(intColumn(s, 0)); });
    return value;
}

std::set<QString> SQLiteDatabase::queryTextSet(const QString &sql, const Values &values, int column)
{
    std::set<QString> texts;
    query(sql, values, [&](sqlite3_stmt *s) { texts.insert(textColumn(s, column)); });
    return texts;
}

QString SQLiteDatabase::queryCompactSQL(const QString &sql, const Values &values)
{
    QString compact;
    query(sql, values, [&](sqlite3_stmt *s) {
        const QString lowered = text::lowercased(textColumn(s, 0));
        QString kept;
        kept.reserve(lowered.size());
        for (char32_t c : text::scalars(lowered)) {
            if (text::hasWhiteSpaceProperty(c))
                continue;
            kept += QString::fromUcs4(&c, 1);
        }
        compact = kept;
    });
    return compact;
}

bool SQLiteDatabase::queryHasForeignKeyTo(const QString &sql, const Values &values, const QString &table)
{
    bool found = false;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (textColumn(s, 2) == table)
            found = true;
    });
    return found;
}

// --- shared shapes ---

bool SQLiteDatabase::queryExists(const QString &sql, const Values &values)
{
    bool found = false;
    query(sql, values, [&](sqlite3_stmt *) { found = true; });
    return found;
}

bool SQLiteDatabase::queryBool(const QString &sql, const Values &values, bool startValue)
{
    bool value = startValue;
    query(sql, values, [&](sqlite3_stmt *s) { value = intColumn(s, 0) != 0; });
    return value;
}

qint64 SQLiteDatabase::queryInt64(const QString &sql, const Values &values, qint64 startValue)
{
    qint64 value = startValue;
    query(sql, values, [&](sqlite3_stmt *s) { value = int64Column(s, 0); });
    return value;
}

std::optional<qint64> SQLiteDatabase::queryRevision(const QString &sql, const Values &values)
{
    std::optional<qint64> value;
    query(sql, values, [&](sqlite3_stmt *s) { value = int64Column(s, 0); });
    return value;
}

std::optional<qint64> SQLiteDatabase::querySingleInteger(const QString &sql, const Values &values)
{
    std::optional<qint64> value;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (value || columnType(s, 0) != SQLITE_INTEGER)
            throw NoteStoreError::invalidStoredData();
        value = int64Column(s, 0);
    });
    return value;
}

std::optional<qint64> SQLiteDatabase::queryInteger(const QString &sql, const Values &values)
{
    std::optional<qint64> value;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (columnType(s, 0) == SQLITE_INTEGER)
            value = int64Column(s, 0);
    });
    return value;
}

SQLiteDatabase::FoundFlag SQLiteDatabase::queryFlag(const QString &sql, const Values &values)
{
    FoundFlag flag;
    query(sql, values, [&](sqlite3_stmt *s) {
        flag.found = true;
        flag.value = intColumn(s, 0) != 0;
    });
    return flag;
}

std::optional<QString> SQLiteDatabase::queryText(const QString &sql, const Values &values)
{
    std::optional<QString> text;
    query(sql, values, [&](sqlite3_stmt *s) { text = textColumn(s, 0); });
    return text;
}

std::pair<std::optional<QString>, std::optional<QString>> SQLiteDatabase::queryTextPair(const QString &sql,
                                                                                       const Values &values)
{
    std::pair<std::optional<QString>, std::optional<QString>> pair;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (columnType(s, 0) != SQLITE_NULL)
            pair.first = textColumn(s, 0);
        if (columnType(s, 1) != SQLITE_NULL)
            pair.second = textColumn(s, 1);
    });
    return pair;
}

std::vector<QString> SQLiteDatabase::queryTextList(const QString &sql, const Values &values)
{
    std::vector<QString> texts;
    query(sql, values, [&](sqlite3_stmt *s) { texts.push_back(textColumn(s, 0)); });
    return texts;
}

std::vector<QString> SQLiteDatabase::queryUppercasedTextList(const QString &sql, const Values &values)
{
    std::vector<QString> texts;
    query(sql, values, [&](sqlite3_stmt *s) { texts.push_back(text::uppercased(textColumn(s, 0))); });
    return texts;
}

std::vector<QString> SQLiteDatabase::queryPDFAssetSummary(const QString &sql, const Values &values)
{
    std::vector<QString> summary;
    query(sql, values, [&](sqlite3_stmt *s) { summary = {textColumn(s, 0), QString::number(int64Column(s, 1))}; });
    return summary;
}

std::vector<QString> SQLiteDatabase::queryFileAssetSummary(const QString &sql, const Values &values)
{
    std::vector<QString> summary;
    query(sql, values, [&](sqlite3_stmt *s) {
        summary = {textColumn(s, 0), textColumn(s, 1), QString::number(int64Column(s, 2))};
    });
    return summary;
}

std::optional<Date> SQLiteDatabase::queryEarliestDate(const QString &sql, const Values &values)
{
    std::optional<Date> date;
    query(sql, values, [&](sqlite3_stmt *s) {
        switch (columnType(s, 0)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            date = dateColumn(s, 0);
            return;
        default:
            throw NoteStoreError::invalidStoredData();
        }
    });
    return date;
}

std::optional<Date> SQLiteDatabase::queryOriginDate(const QString &sql, const Values &values)
{
    std::optional<Date> date;
    query(sql, values, [&](sqlite3_stmt *s) { date = boundedDateColumn(s, 0); });
    return date;
}

// --- ids ---

std::optional<QUuid> SQLiteDatabase::queryUUID(const QString &sql, const Values &values)
{
    std::optional<QUuid> id;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (id)
            throw NoteStoreError::invalidStoredData();
        id = requiredUUIDColumn(s, 0);
    });
    return id;
}

std::optional<QUuid> SQLiteDatabase::queryOptionalUUID(const QString &sql, const Values &values)
{
    std::optional<QUuid> id;
    query(sql, values, [&](sqlite3_stmt *s) { id = uuidColumn(s, 0); });
    return id;
}

std::optional<QUuid> SQLiteDatabase::queryNonNullUUID(const QString &sql, const Values &values)
{
    std::optional<QUuid> id;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (columnType(s, 0) != SQLITE_NULL)
            id = uuidColumn(s, 0);
    });
    return id;
}

std::optional<std::pair<QUuid, QUuid>> SQLiteDatabase::queryUUIDPair(const QString &sql, const Values &values)
{
    std::optional<std::pair<QUuid, QUuid>> pair;
    query(sql, values, [&](sqlite3_stmt *s) {
        const QUuid first = requiredUUIDColumn(s, 0);
        const QUuid second = requiredUUIDColumn(s, 1);
        if (first == second)
            throw NoteStoreError::invalidStoredData();
        pair.emplace(first, second);
    });
    return pair;
}

std::set<QUuid> SQLiteDatabase::queryUUIDSet(const QString &sql, const Values &values)
{
    std::set<QUuid> ids;
    query(sql, values, [&](sqlite3_stmt *s) { ids.insert(requiredUUIDColumn(s, 0)); });
    return ids;
}

std::set<QUuid> SQLiteDatabase::queryUUIDSetSkippingInvalid(const QString &sql, const Values &values)
{
    std::set<QUuid> ids;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (const auto id = uuidColumn(s, 0))
            ids.insert(*id);
    });
    return ids;
}

std::vector<QUuid> SQLiteDatabase::queryUUIDList(const QString &sql, const Values &values)
{
    std::vector<QUuid> ids;
    query(sql, values, [&](sqlite3_stmt *s) { ids.push_back(requiredUUIDColumn(s, 0)); });
    return ids;
}

std::vector<QUuid> SQLiteDatabase::queryUUIDListSkippingInvalid(const QString &sql, const Values &values)
{
    std::vector<QUuid> ids;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (const auto id = uuidColumn(s, 0))
            ids.push_back(*id);
    });
    return ids;
}

void SQLiteDatabase::queryUnvisitedUUIDs(const QString &sql, const Values &values, std::set<QUuid> &visited,
                                         std::vector<QUuid> &list)
{
    query(sql, values, [&](sqlite3_stmt *s) {
        if (const auto id = uuidColumn(s, 0))
            if (visited.insert(*id).second)
                list.push_back(*id);
    });
}

std::map<QUuid, QUuid> SQLiteDatabase::queryUUIDMap(const QString &sql, const Values &values)
{
    std::map<QUuid, QUuid> map;
    query(sql, values, [&](sqlite3_stmt *s) {
        const QUuid key = requiredUUIDColumn(s, 0);
        map[key] = requiredUUIDColumn(s, 1);
    });
    return map;
}

std::map<QUuid, Date> SQLiteDatabase::queryUUIDDateMap(const QString &sql, const Values &values)
{
    std::map<QUuid, Date> map;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (const auto key = uuidColumn(s, 0))
            map[*key] = date2001Column(s, 1);
    });
    return map;
}

std::set<QUuid> SQLiteDatabase::queryIDsWithoutCanvasOrigin(const QString &sql, const Values &values)
{
    std::set<QUuid> ids;
    query(sql, values, [&](sqlite3_stmt *s) {
        const QUuid id = requiredUUIDColumn(s, 0);
        switch (intColumn(s, 1)) {
        case 0:
            ids.insert(id);
            return;
        case 1:
            return;
        default:
            throw NoteStoreError::invalidStoredData();
        }
    });
    return ids;
}

std::vector<QString> SQLiteDatabase::queryNumberedDefaultCanvasIDs(const QString &sql, const Values &values)
{
    static const IcuRegex numbered = IcuRegex::constant(QStringLiteral("^메모 캔버스 [0-9]+$"));
    std::vector<QString> ids;
    query(sql, values, [&](sqlite3_stmt *s) {
        if (numbered.contains(textColumn(s, 1)))
            ids.push_back(textColumn(s, 0));
    });
    return ids;
}

// --- small records ---

std::optional<SQLiteDatabase::TitleAndBody> SQLiteDatabase::queryTitleAndBody(const QString &sql,
                                                                             const Values &values)
{
    std::optional<TitleAndBody> result;
    query(sql, values, [&](sqlite3_stmt *s) { result = TitleAndBody{textColumn(s, 0), textColumn(s, 1)}; });
    return result;
}

bool SQLiteDatabase::queryHasCanvasOrigin(const QString &sql, const Values &values)
{
    bool flag = false;
    query(sql, values, [&](sqlite3_stmt *s) { flag = int64Column(s, 0) == 1; });
    return flag;
}

SQLiteDatabase::CanvasNoteCounts SQLiteDatabase::queryCanvasNoteCounts(const QString &sql, const Values &values)
{
    CanvasNoteCounts counts;
    query(sql, values, [&](sqlite3_stmt *s) { counts = CanvasNoteCounts{int64Column(s, 0), int64Column(s, 1)}; });
    return counts;
}

// --- blobs ---

std::optional<QByteArray> SQLiteDatabase::queryImageData(const QString &sql, const Values &values)
{
    std::optional<QByteArray> data;
    query(sql, values, [&](sqlite3_stmt *s) { data = blobColumn(s, 0, maximumImageBytes); });
    return data;
}

std::optional<QByteArray> SQLiteDatabase::queryCanvasPDFData(const QString &sql, const Values &values)
{
    std::optional<QByteArray> data;
    query(sql, values, [&](sqlite3_stmt *s) { data = blobColumn(s, 0, maximumPDFBytes); });
    return data;
}

} // namespace vossel
