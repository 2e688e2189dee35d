// Share requests arriving as URLs: a parsed request writes a URL that parses to an equal
// request (its title normalised once stays as it is).

#include "fuzz/FuzzInput.h"

#include "VosselCore/Base/VosselURLScheme.h"
#include "VosselCore/Note/YouTubeShareRequest.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    if (const auto request = YouTubeShareRequest::parse(text)) {
        const auto again = YouTubeShareRequest::parse(request->url());
        fuzz::check(again.has_value() && *again == *request);
    }
    // Any text as a title: normalising is idempotent.
    const QString once = YouTubeShareRequest::normalizedTitle(text);
    fuzz::check(YouTubeShareRequest::normalizedTitle(once) == once);
    if (const auto url = URL::parse(text))
        (void)VosselURLScheme::accepts(url->components().scheme());
    return 0;
}
