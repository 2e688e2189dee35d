#pragma once

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/AI/NoteAIOrganizationCompletion.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Applies everything one AI organisation run concluded about a memo in one transaction:
// tags, automatic connections and dismissals, AI goal links with the goal memory they
// feed, the thought, the mark and the final state of the memo's work item.
class NoteStoreAIResults : public virtual NoteStoreFeature
{
public:
    // The whole result is validated before the database is touched (NoteStoreError,
    // GoalStoreError); a secure card throws SecureCardError invalidMetadata. Returns false,
    // writing nothing, when the completion carries a revision at which the memo's item is
    // no longer processing.
    bool replaceAnalyzedConnections(const QUuid &noteID, const std::vector<NoteConnection> &connections,
                                    const std::vector<AIConnectionDismissal> &dismissals,
                                    const std::optional<Note> &updatingTagsFrom,
                                    const std::optional<NoteAIOrganizationCompletion> &completion,
                                    bool replacingConnections);

protected:
    NoteStoreAIResults() = default;
};

} // namespace vossel
