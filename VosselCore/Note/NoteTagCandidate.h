#pragma once

#include <QStringView>

namespace vossel::NoteTagCandidate {

// Whether a word or short phrase taken from memo text (Korean with English mixed in) is
// worth offering as a tag: not too long, and every word a content word (no function word,
// inflected predicate, counted quantity, word with a case particle, or word without letters).
bool isMeaningful(QStringView text);

} // namespace vossel::NoteTagCandidate
