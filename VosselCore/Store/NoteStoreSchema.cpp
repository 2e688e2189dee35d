#include "VosselCore/Store/NoteStoreSchema.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Database/SQLiteDatabase.h"

namespace vossel::NoteStoreSchema {

namespace {

using Values = SQLiteDatabase::Values;

// The stored definition of secure_cards, lower-cased and without white space.
QString compactSecureCardsDefinition(SQLiteDatabase &db)
{
    return db.queryCompactSQL(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name='secure_cards'"),
                              {});
}

} // namespace

QString defaultCanvasName()
{
    return QStringLiteral("메모 캔버스");
}

// --- probes ---

bool tableExists(SQLiteDatabase &db, const QString &table)
{
    return db.queryExists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? LIMIT 1"),
                          {SQLiteValue::text(table)});
}

bool columnExists(SQLiteDatabase &db, const QString &column, const QString &table)
{
    return db.queryHasColumn(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'), {}, column);
}

std::optional<QString> storedSQL(SQLiteDatabase &db, const QString &type, const QString &name)
{
    std::optional<QString> sql;
    db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"),
             {SQLiteValue::text(type), SQLiteValue::text(name)}, [&](sqlite3_stmt *s) {
                 if (!SQLiteDatabase::isNullColumn(s, 0))
                     sql = SQLiteDatabase::textColumn(s, 0);
             });
    return sql;
}

QString storedForm(const QString &createStatement)
{
    static const IcuRegex head = IcuRegex::constant(
        QStringLiteral("^CREATE\\s+(?:(?:TEMP|TEMPORARY)\\s+)?(UNIQUE\\s+)?(TABLE|INDEX|TRIGGER|VIEW)\\s+"
                       "(?:IF\\s+NOT\\s+EXISTS\\s+)?"),
        IcuRegex::caseInsensitive);
    const auto match = head.firstMatch(createStatement);
    if (!match)
        return createStatement;
    QString out = QStringLiteral("CREATE ");
    if (match->groups[1].found())
        out += QStringLiteral("UNIQUE ");
    out += match->captured(createStatement, 2).toUpper() + QLatin1Char(' ');
    out += createStatement.mid(match->range().location + match->range().length);
    return out;
}

void rollbackIgnoringFailure(SQLiteDatabase &db) noexcept
{
    try {
        db.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The failure that made us roll back is the one the caller reports.
    }
}

// --- column additions ---

void addColumnIfMissing(SQLiteDatabase &db, const QString &table, const QString &column,
                        const QString &alterStatement)
{
    if (!columnExists(db, column, table))
        db.execute(alterStatement);
}

void repairMissingColumn(SQLiteDatabase &db, const QString &table, const QString &column,
                         const QString &alterStatement)
{
    if (columnExists(db, column, table))
        return;
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Another connection may have added it while we waited for the write lock.
        addColumnIfMissing(db, table, column, alterStatement);
        db.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackIgnoringFailure(db);
        throw;
    }
}

// --- opening repairs ---

void ensureClimberRemarkResponses(SQLiteDatabase &db)
{
    repairMissingColumn(db, QStringLiteral("climber_remarks"), QStringLiteral("responses"),
                        NoteStoreDDL::climberRemarksResponsesColumn);
}

void ensureArchiveFolderCanvasColumn(SQLiteDatabase &db)
{
    repairMissingColumn(db, QStringLiteral("archive_folders"), QStringLiteral("canvas_id"),
                        NoteStoreDDL::archiveFoldersCanvasIDColumn);
}

void ensureArchiveFolderGoalColumn(SQLiteDatabase &db)
{
    repairMissingColumn(db, QStringLiteral("archive_folders"), QStringLiteral("goal_id"),
                        NoteStoreDDL::archiveFoldersGoalIDColumn);
}

void ensureCanvasPositionHeight(SQLiteDatabase &db)
{
    repairMissingColumn(db, QStringLiteral("note_canvas_positions"), QStringLiteral("height"),
                        NoteStoreDDL::noteCanvasPositionsHeightColumn);
}

void ensureCanvasFileAssets(SQLiteDatabase &db)
{
    db.execute(NoteStoreDDL::canvasFileAssetsTable);
    const QString table = QStringLiteral("canvas_file_assets");
    addColumnIfMissing(db, table, QStringLiteral("link_path"), NoteStoreDDL::canvasFileAssetsLinkPathColumn);
    addColumnIfMissing(db, table, QStringLiteral("link_bookmark"), NoteStoreDDL::canvasFileAssetsLinkBookmarkColumn);
}

// --- secure cards ---

const std::vector<QString> &secureCardGuardedTables()
{
    static const std::vector<QString> tables{
        QStringLiteral("note_checklist_items"),  QStringLiteral("note_image_attachments"),
        QStringLiteral("canvas_pdf_assets"),     QStringLiteral("canvas_file_assets"),
        QStringLiteral("note_books"),            QStringLiteral("note_schedule_events"),
        QStringLiteral("ai_continuation_origins"), QStringLiteral("pair_thought_adoption_origins"),
        QStringLiteral("note_reading_origins"),  QStringLiteral("note_ai_thoughts"),
        QStringLiteral("note_ai_suggestions"),   QStringLiteral("note_ai_suggestions_history"),
        QStringLiteral("note_chat_messages"),    QStringLiteral("note_chat_memories"),
        QStringLiteral("note_perspectives"),     QStringLiteral("note_chat_research"),
        QStringLiteral("ai_organization_marks"), QStringLiteral("climber_remarks"),
        QStringLiteral("climber_conversations"),
    };
    return tables;
}

QString secureCardPlaintextGuard(const QString &eventWord)
{
    // A secure card keeps an empty body and only plain manual tags in the clear.
    static const QString publicTags = QStringLiteral(
        "CASE WHEN NEW.tags='[]' THEN 1\n"
        "WHEN json_valid(NEW.tags)=0 THEN 0\n"
        "ELSE json_type(NEW.tags)='object'\n"
        "  AND json_type(NEW.tags,'$.values')='array'\n"
        "  AND json_type(NEW.tags,'$.policy')='object'\n"
        "  AND json_type(NEW.tags,'$.policy.manualTags')='array'\n"
        "  AND json_type(NEW.tags,'$.policy.suppressedTags')='array'\n"
        "  AND json_array_length(NEW.tags,'$.values')<=20\n"
        "  AND json_array_length(NEW.tags,'$.policy.suppressedTags')=0\n"
        "  AND json_extract(NEW.tags,'$.values')=json_extract(NEW.tags,'$.policy.manualTags')\n"
        "  AND NOT EXISTS(SELECT 1 FROM json_each(NEW.tags) WHERE key NOT IN ('values','policy'))\n"
        "  AND NOT EXISTS(SELECT 1 FROM json_each(NEW.tags,'$.policy')\n"
        "                 WHERE key NOT IN ('manualTags','suppressedTags'))\n"
        "  AND NOT EXISTS(SELECT 1 FROM json_each(NEW.tags,'$.values')\n"
        "                 WHERE type!='text' OR length(value) NOT BETWEEN 1 AND 40)\n"
        "  AND (SELECT count(*) FROM json_each(NEW.tags,'$.values'))=\n"
        "      (SELECT count(DISTINCT value COLLATE NOCASE) FROM json_each(NEW.tags,'$.values'))\n"
        "END");
    QString sql = QStringLiteral("CREATE TRIGGER secure_card_guard_") + eventWord.toLower() + QStringLiteral(" BEFORE ")
                  + eventWord.toUpper() + QStringLiteral(" ON notes\nWHEN ");
    if (eventWord.toLower() == QLatin1String("update"))
        sql += QStringLiteral("(OLD.is_secure_card=1 AND NEW.is_secure_card!=1) OR ");
    sql += QStringLiteral("(NEW.is_secure_card=1 AND (NEW.body!='' OR COALESCE((") + publicTags
           + QStringLiteral("),0)!=1))\nBEGIN SELECT RAISE(ABORT, 'secure_card_plaintext_rejected'); END");
    return sql;
}

QString secureCardMetadataGuard(const QString &table, const QString &event)
{
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS secure_card_guard_") + table + QLatin1Char('_')
           + event.toLower() + QStringLiteral("\nBEFORE ") + event + QStringLiteral(" ON ") + table
           + QStringLiteral("\nWHEN EXISTS(SELECT 1 FROM notes WHERE id=NEW.note_id AND is_secure_card=1)\n"
                            "BEGIN SELECT RAISE(ABORT, 'secure_card_metadata_rejected'); END");
}

void upgradeSecureCardTable(SQLiteDatabase &db)
{
    const QString definition = compactSecureCardsDefinition(db);
    const std::set<QString> columns = db.queryTextSet(QStringLiteral("PRAGMA table_info(secure_cards)"), {}, 1);
    const bool hasAttachments = columns.count(QStringLiteral("attachment_assets")) > 0;

    // Only a table from before envelope version 3 (which already had the 458780 limit) is
    // rebuilt; a current definition contains "check(versionin(1,2,3))" instead.
    if (!(definition.contains(QLatin1String("check(versionin(1,2))"))
          && definition.contains(QLatin1String("458780")))) {
        if (!hasAttachments)
            db.execute(NoteStoreDDL::secureCardsAttachmentAssetsColumn);
        return;
    }

    std::set<QString> expected{QStringLiteral("note_id"), QStringLiteral("version"), QStringLiteral("key_id"),
                               QStringLiteral("sealed_data")};
    if (hasAttachments)
        expected.insert(QStringLiteral("attachment_assets"));
    if (columns != expected)
        throw NoteStoreError::invalidStoredData();

    // A foreign key into secure_cards would be left pointing at the dropped table.
    for (const QString &table : db.queryTextList(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), {})) {
        const QString pragma = QStringLiteral("PRAGMA foreign_key_list(") + SQLiteDatabase::quotedIdentifier(table)
                               + QLatin1Char(')');
        if (db.queryHasForeignKeyTo(pragma, {}, QStringLiteral("secure_cards")))
            throw NoteStoreError::invalidStoredData();
    }

    const std::vector<QString> kept = db.queryTextList(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name='secure_cards' AND type IN ('index','trigger') "
                       "AND sql IS NOT NULL"),
        {});

    const QString attachments = hasAttachments ? QStringLiteral("attachment_assets") : QStringLiteral("NULL");
    db.execute(NoteStoreDDL::secureCardsUpgradeTable);
    db.execute(QStringLiteral("INSERT INTO secure_cards_attachment_upgrade SELECT note_id,version,key_id,sealed_data,")
               + attachments + QStringLiteral(" FROM secure_cards"));
    const qint64 before = db.queryInt64(QStringLiteral("SELECT count(*) FROM secure_cards"), {});
    const qint64 after = db.queryInt64(QStringLiteral("SELECT count(*) FROM secure_cards_attachment_upgrade"), {});
    const bool differs = db.queryExists(
        QStringLiteral("SELECT note_id,version,key_id,sealed_data,") + attachments
            + QStringLiteral(" FROM secure_cards EXCEPT SELECT note_id,version,key_id,sealed_data,attachment_assets "
                             "FROM secure_cards_attachment_upgrade"),
        {});
    if (differs || before != after)
        throw NoteStoreError::invalidStoredData();
    db.execute(QStringLiteral("DROP TABLE secure_cards"));
    db.execute(QStringLiteral("ALTER TABLE secure_cards_attachment_upgrade RENAME TO secure_cards"));
    for (const QString &statement : kept)
        db.execute(statement);
    db.queryExpectingNoRows(QStringLiteral("PRAGMA foreign_key_check(secure_cards)"), {});
}

bool secureCardTableSupportsArchive(SQLiteDatabase &db)
{
    if (!storedSQL(db, QStringLiteral("table"), QStringLiteral("secure_cards")))
        return false;
    const QString definition = compactSecureCardsDefinition(db);
    return (definition.contains(QLatin1String("check(versionin(1,2))"))
            || definition.contains(QLatin1String("check(versionin(1,2,3))")))
           && definition.contains(QLatin1String("458780"));
}

void ensureSecureCardSchema(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("notes"), QStringLiteral("is_secure_card"),
                       NoteStoreDDL::notesSecureCardColumn);
    db.execute(NoteStoreDDL::secureCardsTable);
    upgradeSecureCardTable(db);
    db.execute(NoteStoreDDL::secureCardAttachmentAssetsTable);
    db.execute(NoteStoreDDL::secureCardAttachmentRefsTable);

    for (const QString &event : {QStringLiteral("update"), QStringLiteral("insert")}) {
        const QString built = secureCardPlaintextGuard(event);
        const auto stored = storedSQL(db, QStringLiteral("trigger"), QStringLiteral("secure_card_guard_") + event);
        if (stored && *stored == built)
            continue;
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS secure_card_guard_") + event);
        db.execute(built);
    }

    for (const QString &table : secureCardGuardedTables()) {
        if (!tableExists(db, table))
            continue;
        db.execute(secureCardMetadataGuard(table, QStringLiteral("INSERT")));
        db.execute(secureCardMetadataGuard(table, QStringLiteral("UPDATE")));
    }
}

} // namespace vossel::NoteStoreSchema
