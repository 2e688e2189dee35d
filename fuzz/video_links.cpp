// Video links: a parsed link's canonical watch link parses to the same video, and the
// split of a text around its link joins back to a text holding that link.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Note/YouTubeVideo.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    if (const auto video = YouTubeVideo::parse(text)) {
        fuzz::check(video->startSeconds() >= 0 && video->startSeconds() <= YouTubeVideo::maximumStartSeconds);
        const auto again = YouTubeVideo::parse(video->watchURL().absoluteString());
        fuzz::check(again.has_value() && *again == *video);
    }
    (void)YouTubeVideo::first(text);
    if (const auto split = YouTubeVideo::splitLink(text)) {
        fuzz::check(YouTubeVideo::parse(split->link).has_value());
        fuzz::check(YouTubeVideo::joinLink(split->link, split->rest).contains(split->link));
    }
    return 0;
}
