#pragma once

// The memo features of the note store, listed once in NoteStoreFeatures.h.

#include "VosselCore/Store/NoteStoreMemoExtras.h"
#include "VosselCore/Store/NoteStoreMemos.h"
#include "VosselCore/Store/NoteStoreSchedules.h"

namespace vossel {

class NoteStoreMemoFeatures : public NoteStoreMemos,
                              public NoteStoreSchedules,
                              public NoteStoreMemoConnections,
                              public NoteStoreRecentMarks,
                              public NoteStoreMemoImages
{
protected:
    NoteStoreMemoFeatures() = default;
};

} // namespace vossel
