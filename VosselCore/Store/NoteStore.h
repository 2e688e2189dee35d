#pragma once

#include "VosselCore/Store/NoteStoreFeatures.h"

#include <QString>
#include <QtGlobal>

namespace vossel {

// The one object through which the library file is read and written. Constructing it opens
// the file, brings its schema to the current version (refusing a newer one), runs the
// repairs every opening checks, and only then hands the store out: a store that fails any
// mandatory step is never returned.
//
// Several stores work on the same file at once (the application's, each sync pass, the
// background repositories), each on its own connection and thread; writers serialise on
// SQLite's write lock. The operations live in the features of NoteStoreFeatures.h.
class NoteStore final : public NoteStoreFeatures
{
public:
    // PRAGMA user_version of a current library file.
    static constexpr int schemaVersion = 75;

    // Opens the database file at `path` (a file-system path), waiting up to
    // `busyTimeoutMilliseconds` (clamped to 0...3000) for other writers; with
    // `createIfMissing` a missing file (and its folder) is created. Throws NoteStoreError
    // (`unsupportedSchema` for a file of a newer version, which is left untouched; `busy`
    // when another writer holds the file too long) or FileSystemError.
    NoteStore(const QString &path, qint64 busyTimeoutMilliseconds, bool createIfMissing);
    ~NoteStore();

private:
    void runOpeningRepairs();
};

} // namespace vossel
