#pragma once

#include "VosselCore/Note/NoteImageAttachment.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

namespace vossel {

// The limits every stored image respects; the image_assets table repeats them as CHECKs.
namespace NoteImageLimits {

inline constexpr std::int64_t maximumAttachments = 12;
inline constexpr std::int64_t maximumBytes = 20971520;     // encoded bytes of one image
inline constexpr std::int64_t maximumPixels = 80000000;    // width × height
inline constexpr std::int64_t maximumDimension = 20000;    // each of width and height
inline constexpr qsizetype maximumFilenameCharacters = 160; // user-perceived characters
inline constexpr qsizetype maximumFilenameUTF8Bytes = 1024;

// Exact, case-sensitive identifiers of the approved image formats.
const QSet<QString> &approvedTypeIdentifiers();

// The id is not examined.
bool isValid(const NoteImageAttachment &attachment);
// At most 12 entries, distinct ids, each valid; throws NoteImageStoreError invalidAttachment.
void validateAttachments(const std::vector<NoteImageAttachment> &attachments);

} // namespace NoteImageLimits
} // namespace vossel
