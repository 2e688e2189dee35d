#pragma once

namespace vossel {

// A memo text view that may hold an input method's open composition (a half-built Hangul
// syllable). Escape leaves such a view to the input method, and closing or saving a memo
// window commits the composition first so nothing typed is lost.
class MarkedTextClient
{
public:
    virtual ~MarkedTextClient() = default;
    virtual bool hasMarkedText() const = 0;
    // Keeps what was typed as text and tells the input method to drop its composition.
    virtual void unmarkText() = 0;
};

} // namespace vossel
