#pragma once

#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/Note/RelatedNote.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

// Related memos of each memo, answered at once from per-memo caches: the matched list the
// background worker computed or, until it exists, a fallback built from the memo's links.
class AppModelRelated : public virtual AppModelFeature
{
public:
    // The longest related list.
    static constexpr int relatedLimit = 100;

    // The matching of the core's related-memo engine: the memo, the memos at the ends of
    // its links, its links (no keyword links) and dismissals, and the limit; best first.
    using RelatedMatcher = std::function<std::vector<RelatedNote>(
        const Note &note, const std::vector<Note> &among, const std::vector<NoteConnection> &connections,
        const std::vector<AIConnectionDismissal> &dismissals, int limit)>;
    RelatedMatcher relatedMatcher;

    std::map<QUuid, std::vector<RelatedNote>> relatedCache;
    std::map<QUuid, std::vector<RelatedNote>> relatedFallbackCache;
    std::map<QUuid, qint64> relatedNoteGenerations;
    std::set<QUuid> pendingRelatedMatches;
    std::vector<QUuid> relatedWorkOrder;
    // Present while the worker runs.
    bool relatedWorker = false;
    std::optional<std::pair<QUuid, QUuid>> activeRelatedWork;

    // At most min(limit, 100) related memos, best first; never waits.
    std::vector<RelatedNote> relatedNotes(const QUuid &id, int limit = relatedLimit);
    // Forgets every list and all queued work; starts a new generation.
    void resetRelatedCaches();
    // Forgets the lists of these memos.
    void invalidateRelated(const std::set<QUuid> &ids);
    // Publishes a change, held back while the user types.
    void publishChangeUnlessTyping();

    // The fallback list of a memo, built from its own links.
    std::vector<RelatedNote> relatedFallback(const QUuid &id) const;

protected:
    AppModelRelated();
    ~AppModelRelated();

private:
    struct RelatedWorkSnapshot
    {
        QUuid id;
        QUuid generation;
        qint64 noteGeneration = 0;
        Note note;
        std::vector<Note> notes;
        std::vector<NoteConnection> connections;
        std::vector<AIConnectionDismissal> dismissals;
    };
    void requestRelatedWork(const QUuid &id);
    void startRelatedWorkerIfNeeded();
    std::optional<RelatedWorkSnapshot> nextRelatedWorkSnapshot();
    void runRelatedWorkerPass();
    void stopRelatedWorker();
};

} // namespace vossel
