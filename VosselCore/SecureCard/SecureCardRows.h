#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/SecureCard/SecureCardEnvelope.h"

#include <QString>
#include <QUuid>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vossel {

// The secure_cards rows beside the ordinary notes rows: reading envelopes, writing a card's
// envelope after its memo row, and the check that keeps secure cards and ordinary memos from
// overwriting each other. Everything runs inside the caller's transaction.
//
// The note store inherits this so that its operations read as NoteStore::upsertSecureCard.
struct SecureCardRows
{
    // The largest sealed content a row holds.
    static constexpr qint64 maximumSealedBytes = 458780;
    // The largest stored asset list text.
    static constexpr qint64 maximumAssetListBytes = 8192;

    // "note_id,version,key_id,sealed_data," then attachment_assets, or NULL on an older table.
    static QString secureCardColumns(SQLiteDatabase &database);

    // One row of the column list: the memo id and its validated envelope. Throws
    // NoteStoreError invalidStoredData, JsonError, or the envelope's SecureCardError.
    static std::pair<QUuid, SecureCardEnvelope> envelopeRow(sqlite3_stmt *row);

    // Every stored envelope by memo id; one bad row fails the whole read.
    static std::unordered_map<QUuid, SecureCardEnvelope> secureCardEnvelopes(SQLiteDatabase &database);

    // The bound value of attachment_assets: the compact JSON of the list, or NULL when absent.
    static SQLiteValue attachmentAssetsColumnValue(const SecureCardEnvelope &envelope);

    // After the memo row is written: for a memo with an envelope, verifies its assets, flags
    // the memo, upserts its secure_cards row and replaces its asset references. Nothing for
    // an ordinary memo.
    static void upsertSecureCard(const Note &note, SQLiteDatabase &database);

    // Before a memo is written: its metadata rule, then the stored flag, the memo's
    // envelope and the stored row must agree (SecureCardError incompatibleNote; a flagged
    // memo without a row is NoteStoreError invalidStoredData), and no write lowers a
    // card's version.
    static void checkSecureCardState(const Note &note, SQLiteDatabase &database);

    // Whether the stored memo is flagged; false for a memo that is not stored and, with
    // `checkingColumn`, for a notes table without the flag column.
    static bool isSecureCard(const QUuid &noteID, SQLiteDatabase &database, bool checkingColumn = true);

    // Every listed asset has a row of the same length and digest (SecureCardError
    // invalidEnvelope otherwise).
    static void verifySecureCardAttachmentAssets(const std::vector<SecureCardAttachmentAsset> &assets,
                                                 SQLiteDatabase &database);
    // Verifies the list, then makes it the memo's only asset references.
    static void replaceSecureCardAttachmentReferences(const std::vector<SecureCardAttachmentAsset> &assets,
                                                      const QUuid &noteID, SQLiteDatabase &database);
};

} // namespace vossel
