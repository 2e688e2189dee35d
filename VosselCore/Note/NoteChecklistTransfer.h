#pragma once

#include "VosselCore/Base/VosselError.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QUuid>

namespace vossel {

enum class NoteChecklistTransferErrorCase {
    invalidSourceDocument,
    invalidDestinationDocument,
    missingItem,
    destinationCollision,
    sameNote,
    missingNote,
    preparedDocumentMismatch,
};

// Failures of moving a to-do line from one memo to another.
class NoteChecklistTransferError : public CaseError<NoteChecklistTransferError, NoteChecklistTransferErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
};

// The two memos' checklist documents after one item moved from the source to the end of
// the destination, keeping its id and state.
struct NoteChecklistTransferResult
{
    QUuid itemID;
    NoteChecklistDocument source;
    NoteChecklistDocument destination;

    friend bool operator==(const NoteChecklistTransferResult &, const NoteChecklistTransferResult &) = default;
};

namespace NoteChecklist {

// Cuts the item's box and text out of the source body and appends them as a new line of
// the destination body. Throws NoteChecklistTransferError; changes nothing.
NoteChecklistTransferResult transfer(const QUuid &itemID, const NoteChecklistDocument &source,
                                     const NoteChecklistDocument &destination);

// The checks the note store repeats on the two memos it is asked to save for a transfer,
// before it looks them up: not one memo (sameNote); carrying exactly the result's bodies
// (UTF-16 units) and items, the moved id gone from the source and once in the destination
// (preparedDocumentMismatch); both item lists valid for their bodies. An absent checklist
// counts as empty. Throws NoteChecklistTransferError.
void checkPreparedTransfer(const NoteChecklistTransferResult &result, const Note &source, const Note &destination);

} // namespace NoteChecklist
} // namespace vossel
