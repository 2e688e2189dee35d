// Titled links in memo text: matches lie inside the text and in order, the plain text never
// grows, and markup built for a found link is found again with the same address.

#include "fuzz/FuzzInput.h"

#include "VosselCore/Note/NoteLinkMarkup.h"

using namespace vossel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    const auto found = NoteLinkMarkup::matches(text);
    qsizetype end = 0;
    for (const auto &match : found) {
        fuzz::check(match.range.location >= end && match.range.length > 0);
        fuzz::check(match.range.location + match.range.length <= text.size());
        fuzz::check(match.titleRange.location > match.range.location);
        end = match.range.location + match.range.length;

        const QString title = text.mid(match.titleRange.location, match.titleRange.length);
        const QString built = NoteLinkMarkup::markup(title, match.url);
        const auto again = NoteLinkMarkup::matches(built);
        if (!again.empty())
            fuzz::check(again.front().url == match.url);
    }
    if (!found.empty())
        fuzz::check(NoteLinkMarkup::mightContain(text));
    fuzz::check(NoteLinkMarkup::plainText(text).size() <= text.size());
    return 0;
}
