#include "VosselCore/Note/Note.h"
#include "VosselCore/SecureCard/SecureCardError.h"

namespace vossel {

// A secure card keeps its content sealed: in the clear it may hold its title, its public
// tags and its placement, nothing else.
void Note::validateSecureCardMetadata() const
{
    if (!secureCard)
        return;
    secureCard->validate();
    SecureCardEnvelope::validatePublicTags(tags, tagPolicy);
    const auto emptyOrAbsent = [](const auto &list) { return !list || list->empty(); };
    if (!body.isEmpty() || !emptyOrAbsent(checklist) || !emptyOrAbsent(images) || !emptyOrAbsent(aiThoughts)
        || pdf || file || aiOrigin || pairThoughtAdoption || readingOrigin)
        throw SecureCardError(SecureCardError::Case::invalidMetadata);
}

} // namespace vossel
