#pragma once

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace vossel {

// Memo connections: listing them and the AI's dismissals, saving one link, replacing a
// memo's automatic links, hiding and showing a pair, and moving AI continuations onto the
// memo their source was merged into.
class NoteStoreConnections : public virtual NoteStoreFeature
{
public:
    // Every row, by source id then target id. (One memo's rows and one pair's rows are read
    // by the memo connection feature.)
    std::vector<NoteConnection> allConnections();
    std::vector<AIConnectionDismissal> connectionDismissals(const QUuid &forNoteID);
    std::vector<AIConnectionDismissal> allConnectionDismissals();

    // One link under the pair rules (a manual or hidden pair is kept against automatic
    // links). Equal ends or a score outside 0...1 throw NoteStoreError invalidConnection.
    void saveConnection(const NoteConnection &connection);
    // Replaces the memo's automatic links with the given ones (validated first); manual
    // and hidden pairs and links to the memo's AI continuations stay.
    void replaceAutomaticConnections(const QUuid &forNoteID, const std::vector<NoteConnection> &connections);
    // Hides or shows the pair in both directions; hiding an unlinked pair leaves a marker
    // that showing removes again.
    void setConnectionHidden(const QUuid &sourceID, const QUuid &targetID, bool hidden);

    // Moves the AI continuations of `fromID` (or only those in `only`) onto `toID` with their
    // links; receipts stay with the old source. Returns the moved ids in id order.
    std::vector<QUuid> reparentAIReplies(const QUuid &fromID, const QUuid &toID,
                                         const std::optional<std::set<QUuid>> &only = std::nullopt);

    // Runs `body` while the connection waits at least 50 ms for other writers.
    template<typename Body>
    auto waitingBrieflyForWriters(Body &&body) -> std::invoke_result_t<Body &>
    {
        return database().withBusyTimeout(briefWriterWaitMilliseconds, body);
    }
    static constexpr qint64 briefWriterWaitMilliseconds = 50;

protected:
    NoteStoreConnections() = default;
};

} // namespace vossel
