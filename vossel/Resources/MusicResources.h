#pragma once

namespace vossel {

// Registers the built-in music loops under ":/Music". The resources live in a static
// library, whose unreferenced objects the linker drops, so whoever plays them calls this
// first. Calling it again does nothing.
void registerMusicResources();

} // namespace vossel
