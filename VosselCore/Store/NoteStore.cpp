#include "VosselCore/Store/NoteStore.h"

#include "VosselCore/Store/NoteStoreMigrations.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <exception>

namespace vossel {

static_assert(NoteStore::schemaVersion == NoteStoreSchema::currentVersion);

// --- shared part ---

NoteStoreFeature::~NoteStoreFeature() = default;

bool NoteStoreFeature::tableExists(const QString &table) const
{
    return NoteStoreSchema::tableExists(database(), table);
}

bool NoteStoreFeature::columnExists(const QString &column, const QString &table) const
{
    return NoteStoreSchema::columnExists(database(), column, table);
}

void NoteStoreFeature::rollbackIgnoringFailure() noexcept
{
    NoteStoreSchema::rollbackIgnoringFailure(database());
}

// --- opening ---

namespace {

// For the opening's optional steps: each table or column they make is made again by the
// operations that need it, so their failure must not keep the library closed.
template<typename Step>
void ignoringFailure(Step &&step) noexcept
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace

NoteStore::NoteStore(const QString &path, qint64 busyTimeoutMilliseconds, bool createIfMissing)
{
    // A newer (or never written) version is refused before the connection writes anything.
    m_database = std::make_unique<SQLiteDatabase>(path, busyTimeoutMilliseconds, createIfMissing,
                                                  [](SQLiteDatabase &db) { NoteStoreMigrations::refuseUnsupportedVersion(db); });
    NoteStoreMigrations::migrate(database());
    runOpeningRepairs();
}

NoteStore::~NoteStore() = default;

void NoteStore::runOpeningRepairs()
{
    SQLiteDatabase &db = database();

    NoteStoreSchema::ensureClimberRemarkResponses(db);
    NoteStoreSchema::ensureArchiveFolderCanvasColumn(db);
    NoteStoreSchema::ensureArchiveFolderGoalColumn(db);

    ignoringFailure([&] { NoteStoreSchema::ensureCanvasPositionHeight(db); });
    ignoringFailure([&] { db.execute(NoteStoreDDL::canvasLockedNotesTable); });
    ignoringFailure([&] { NoteStoreSchema::ensureCanvasFileAssets(db); });
    ignoringFailure([&] { db.execute(QStringLiteral("DROP TABLE IF EXISTS note_summaries")); });
    for (QLatin1String table : {NoteStoreDDL::noteReviewsTable, NoteStoreDDL::dailyPaperLinesTable,
                                NoteStoreDDL::dailyPaperEditionsTable, NoteStoreDDL::dailyPaperSummariesTable,
                                NoteStoreDDL::noteSyncArrivalsTable}) {
        ignoringFailure([&] { db.execute(table); });
    }

    // Usually this only reads. When it has to write (a new or just migrated file) while
    // another store opening the same file wrote first, the deferred snapshot cannot become
    // a write: run it once more holding the write lock from the start.
    try {
        readTransaction([&] { NoteStoreSchema::ensureSecureCardSchema(db); });
    } catch (const NoteStoreError &error) {
        if (error.code() != NoteStoreError::Case::busy)
            throw;
        writeTransaction([&] { NoteStoreSchema::ensureSecureCardSchema(db); });
    }
}

} // namespace vossel
