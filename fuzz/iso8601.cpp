// ISO-8601 time points: the parser on any text, the writer on any double (no undefined
// behaviour however far the value lies), and a written date within the four-digit years
// parses back to the same second.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Base/Date.h"

#include <cmath>
#include <cstring>

using namespace vossel;

namespace {

// Years 0000 to 9999, the years a four-digit field can write.
bool hasFourDigitYear(Date date)
{
    return date.secondsSince1970 >= -62167219200.0 && date.secondsSince1970 < 253402300800.0;
}

void checkWritten(Date date)
{
    const QString plain = date.iso8601();
    const QString fractional = date.iso8601(true);
    fuzz::check(plain.isEmpty() == fractional.isEmpty());
    if (plain.isEmpty() || !hasFourDigitYear(date))
        return;
    const auto back = Date::parseISO8601(plain);
    fuzz::check(back.has_value());
    // The writer rounds to the millisecond first, so the second can move by one at most.
    fuzz::check(std::fabs(back->secondsSince1970 - std::floor(date.secondsSince1970)) <= 1.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkWritten(Date{raw});
    }
    if (const auto parsed = Date::parseISO8601(fuzz::text(data, size)))
        checkWritten(*parsed);
    return 0;
}
