#pragma once

// The library-wide features of the note store (canvases, archive folders, the AI work
// queue and AI results, connections, AI continuations and memo saving), listed once in
// NoteStoreFeatures.h.

#include "VosselCore/Store/NoteStoreAIContinuations.h"
#include "VosselCore/Store/NoteStoreAIResults.h"
#include "VosselCore/Store/NoteStoreAIWork.h"
#include "VosselCore/Store/NoteStoreArchiveFolders.h"
#include "VosselCore/Store/NoteStoreBookshelves.h"
#include "VosselCore/Store/NoteStoreCanvasFiles.h"
#include "VosselCore/Store/NoteStoreCanvases.h"
#include "VosselCore/Store/NoteStoreConnections.h"
#include "VosselCore/Store/NoteStoreSaving.h"

namespace vossel {

class NoteStoreLibraryFeatures : public NoteStoreCanvases,
                                 public NoteStoreArchiveFolders,
                                 public NoteStoreAIWork,
                                 public NoteStoreAIResults,
                                 public NoteStoreConnections,
                                 public NoteStoreAIContinuations,
                                 public NoteStoreSaving,
                                 public NoteStoreBookshelves,
                                 public NoteStoreCanvasFiles
{
protected:
    NoteStoreLibraryFeatures() = default;
};

} // namespace vossel
