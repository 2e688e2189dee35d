// The URL parser: any text either parses or not, and a parsed URL parses again to itself.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Base/URLComponents.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    for (const auto invalid : {URLComponents::InvalidCharacters::refuse, URLComponents::InvalidCharacters::percentEncode}) {
        if (const auto components = URLComponents::parse(text, invalid)) {
            (void)components->host();
            (void)components->path();
            (void)components->query();
            if (const auto written = components->string())
                fuzz::check(URLComponents::parse(*written).has_value());
        }
    }
    if (const auto url = URL::parse(text)) {
        const auto again = URL::parse(url->absoluteString());
        fuzz::check(again.has_value() && *again == *url);
        (void)url->components();
    }
    return 0;
}
