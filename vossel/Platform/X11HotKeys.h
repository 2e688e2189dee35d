#pragma once

#include "vossel/Shell/GlobalNewNoteShortcut.h"

namespace vossel::X11HotKeys {

// The X11 form of the hot-key system calls: handlers go into one native event filter, a hot
// key is an XGrabKey on the root window for the combination and its Num Lock / Caps Lock
// variants, with detectable auto-repeat. Anything but the xcb platform refuses with a
// non-zero status (Wayland offers no global grabs).
GlobalNewNoteShortcut::RegistrationFunctions functions();

// X modifier mask for a classic modifier mask (command → Control, option → Alt (Mod1),
// control → Super (Mod4), shift → Shift).
unsigned xModifiers(std::uint32_t classicModifiers);

} // namespace vossel::X11HotKeys
