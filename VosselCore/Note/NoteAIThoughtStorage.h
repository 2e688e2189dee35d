#pragma once

namespace vossel::NoteAIThoughtStorage {

// The most AI thoughts kept for one memo: adding one removes all but the newest 200, and a
// memo with more stored is treated as damaged data when thoughts are loaded.
inline constexpr int maximumPerNote = 200;

} // namespace vossel::NoteAIThoughtStorage
