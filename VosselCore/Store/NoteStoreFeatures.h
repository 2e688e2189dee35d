#pragma once

// The one list of the note store's features. To add a feature: write its class (deriving
// virtually from NoteStoreFeature, see NoteStoreFeature.h), include its header here and
// add it to the bases below. Nothing else of NoteStore changes.

#include "VosselCore/Store/NoteStoreFeature.h"
#include "VosselCore/Store/NoteStoreLibraryFeatures.h"
#include "VosselCore/Store/NoteStoreMemoFeatures.h"

namespace vossel {

class NoteStoreFeatures : public virtual NoteStoreFeature,
                          public NoteStoreLibraryFeatures,
                          public NoteStoreMemoFeatures
{
protected:
    NoteStoreFeatures() = default;
};

} // namespace vossel
