// The tags column of a memo row, as a file from outside may hold it: it decodes or is
// refused as damaged data, and what decodes is written back to a text that decodes equal.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteTagPayload.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    NoteTagPayload payload;
    try {
        payload = NoteTagPayload::decodeStored(fuzz::text(data, size));
    } catch (const NoteStoreError &) {
        return 0;
    }
    QString stored;
    try {
        stored = NoteTagPayload::storedText(payload.values, payload.policy);
    } catch (const VosselError &) {
        fuzz::fail(); // whatever was read must be writable again
    }
    fuzz::check(NoteTagPayload::decodeStored(stored) == payload);
    return 0;
}
