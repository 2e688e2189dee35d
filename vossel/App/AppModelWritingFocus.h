#pragma once

#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <functional>

namespace vossel {

// Putting the cursor into a memo to go on writing: on its card in the library window when
// the library can show its canvas, else in the memo's own window. Both publish a body focus
// request to continue writing.
class AppModelWritingFocus : public virtual AppModelFeature
{
public:
    // Brings the library window forward; the shell installs it. Unset: nothing.
    std::function<void()> showLibraryWindow;

    // On the card when the memo is live, on a tab's canvas (or a reading goal's book
    // canvas) and has no window of its own; otherwise in its window.
    void focusNote(const QUuid &noteID);
    // In the memo's own window, opened or brought forward.
    void focusNoteInWindow(const QUuid &noteID);

protected:
    AppModelWritingFocus() = default;
    ~AppModelWritingFocus() = default;

private:
    void requestContinueWriting(const QUuid &noteID);
};

} // namespace vossel
