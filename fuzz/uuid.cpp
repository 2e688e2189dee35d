// The strict UUID parser: a parsed id is written as the upper-case form of its text and
// parses back to itself.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Base/UUID.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    if (const auto id = parseUUID(text)) {
        const QString written = uuidText(*id);
        fuzz::check(written == text.toUpper());
        fuzz::check(parseUUID(written) == id);
    }
    return 0;
}
