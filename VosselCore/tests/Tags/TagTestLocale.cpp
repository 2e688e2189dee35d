// Tag order follows the user's locale; the tests fix it so that they do not depend on the
// machine's settings (a "C" locale would sort like plain ASCII).
#include <unicode/locid.h>

namespace {

const bool localeFixed = [] {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    return U_SUCCESS(status);
}();

} // namespace
