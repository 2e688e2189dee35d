#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

QUuid otherEnd(const QUuid &sourceID, const QUuid &targetID, const QUuid &id)
{
    return sourceID == id ? targetID : sourceID;
}

// Until the core's engine arrives: the linked memos, manual links first, then by score.
std::vector<RelatedNote> matchByLinks(const Note &note, const std::vector<Note> &among,
                                      const std::vector<NoteConnection> &connections,
                                      const std::vector<AIConnectionDismissal> &, int limit)
{
    std::map<QUuid, const Note *> byID;
    for (const Note &n : among)
        byID.emplace(n.id, &n);
    std::vector<const NoteConnection *> kept;
    for (const auto &link : connections) {
        if (!link.isHidden && std::isfinite(link.score)
            && byID.contains(otherEnd(link.sourceID, link.targetID, note.id)))
            kept.push_back(&link);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const NoteConnection *a, const NoteConnection *b) {
        if ((a->kind == ConnectionKind::manual) != (b->kind == ConnectionKind::manual))
            return a->kind == ConnectionKind::manual;
        return a->score > b->score;
    });
    std::vector<RelatedNote> result;
    std::set<QUuid> listed;
    for (const NoteConnection *link : kept) {
        const QUuid other = otherEnd(link->sourceID, link->targetID, note.id);
        if (int(result.size()) >= limit || !listed.insert(other).second)
            continue;
        result.emplace_back(*byID.at(other), link->reason, std::clamp(link->score, 0.0, 1.0), link->kind);
    }
    return result;
}

} // namespace

AppModelRelated::AppModelRelated() : relatedMatcher(matchByLinks) {}
AppModelRelated::~AppModelRelated() = default;

AppModelRelated::RelatedNoteList AppModelRelated::relatedNotes(const QUuid &id, int limit)
{
    assertMainThread();
    AppModel &m = model();
    if (limit <= 0 || !m.suggestionNotesByID.contains(id))
        return {};
    const auto first = [&](const RelatedNoteList &list) {
        const qsizetype count = std::min<qsizetype>(list.size(), std::min(limit, relatedLimit));
        return count == list.size() ? list : list.first(count);
    };
    if (const auto cached = relatedCache.find(id); cached != relatedCache.end())
        return first(cached->second);
    const auto &links = m.connections();
    if (const auto own = links.find(id); own != links.end() && !own->second.empty()) {
        requestRelatedWork(id);
        auto fallback = relatedFallbackCache.find(id);
        if (fallback == relatedFallbackCache.end())
            fallback = relatedFallbackCache.emplace(id, relatedFallback(id)).first;
        return first(fallback->second);
    }
    relatedCache[id] = {};
    return {};
}

AppModelRelated::RelatedNoteList AppModelRelated::relatedFallback(const QUuid &id) const
{
    const AppModel &m = model();
    const auto &links = m.connections();
    const auto own = links.find(id);
    if (own == links.end())
        return {};
    std::set<QUuid> hidden;
    for (const auto &link : own->second) {
        if (link.isHidden)
            hidden.insert(otherEnd(link.sourceID, link.targetID, id));
    }
    std::set<QUuid> dismissed;
    if (const auto dismissals = m.connectionDismissals.find(id); dismissals != m.connectionDismissals.end()) {
        for (const auto &dismissal : dismissals->second)
            dismissed.insert(otherEnd(dismissal.sourceID, dismissal.targetID, id));
    }
    struct Candidate
    {
        const NoteConnection *link;
        QUuid other;
        QString otherText;
    };
    std::vector<Candidate> kept;
    for (const auto &link : own->second) {
        const QUuid other = otherEnd(link.sourceID, link.targetID, id);
        if (other == id || link.kind == ConnectionKind::keyword || link.isHidden || !std::isfinite(link.score)
            || hidden.contains(other) || (link.kind != ConnectionKind::manual && dismissed.contains(other))
            || !m.suggestionNotesByID.contains(other))
            continue;
        kept.push_back({&link, other, uuidText(other)});
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate &a, const Candidate &b) {
        const bool aManual = a.link->kind == ConnectionKind::manual;
        const bool bManual = b.link->kind == ConnectionKind::manual;
        if (aManual != bManual)
            return aManual;
        if (a.link->score != b.link->score)
            return a.link->score > b.link->score;
        return a.otherText < b.otherText;
    });
    RelatedNoteList list;
    std::set<QUuid> listed;
    for (const Candidate &candidate : kept) {
        if (int(list.size()) >= relatedLimit || !listed.insert(candidate.other).second)
            continue;
        list.emplace_back(m.suggestionNotesByID.at(candidate.other), candidate.link->reason,
                          std::clamp(candidate.link->score, 0.0, 1.0), candidate.link->kind);
    }
    return list;
}

void AppModelRelated::requestRelatedWork(const QUuid &id)
{
    AppModel &m = model();
    if (m.isTerminating)
        return;
    if (activeRelatedWork && activeRelatedWork->first == id && activeRelatedWork->second == m.relatedGeneration)
        return;
    pendingRelatedMatches.insert(id);
    if (std::find(relatedWorkOrder.begin(), relatedWorkOrder.end(), id) == relatedWorkOrder.end())
        relatedWorkOrder.push_back(id);
    startRelatedWorkerIfNeeded();
}

void AppModelRelated::startRelatedWorkerIfNeeded()
{
    if (relatedWorker || relatedWorkOrder.empty() || model().isTerminating)
        return;
    relatedWorker = true;
    QPointer<AppModel> weak(&model());
    QMetaObject::invokeMethod(
        &model(),
        [weak] {
            if (weak)
                weak->runRelatedWorkerPass();
        },
        Qt::QueuedConnection);
}

std::optional<AppModelRelated::RelatedWorkSnapshot> AppModelRelated::nextRelatedWorkSnapshot()
{
    AppModel &m = model();
    while (!relatedWorkOrder.empty()) {
        const QUuid id = relatedWorkOrder.front();
        relatedWorkOrder.erase(relatedWorkOrder.begin());
        if (pendingRelatedMatches.erase(id) == 0)
            continue;
        const auto note = m.suggestionNotesByID.find(id);
        if (note == m.suggestionNotesByID.end())
            continue;
        RelatedWorkSnapshot snapshot;
        snapshot.id = id;
        snapshot.generation = m.relatedGeneration;
        const auto counter = relatedNoteGenerations.find(id);
        snapshot.noteGeneration = counter == relatedNoteGenerations.end() ? 0 : counter->second;
        snapshot.note = note->second;
        std::set<QUuid> others;
        if (const auto own = m.connections().find(id); own != m.connections().end()) {
            for (const auto &link : own->second) {
                if (link.kind == ConnectionKind::keyword)
                    continue;
                snapshot.connections.push_back(link);
                others.insert(otherEnd(link.sourceID, link.targetID, id));
            }
        }
        for (const QUuid &other : others) {
            if (const auto entry = m.suggestionNotesByID.find(other); entry != m.suggestionNotesByID.end())
                snapshot.notes.push_back(entry->second);
        }
        if (const auto dismissals = m.connectionDismissals.find(id); dismissals != m.connectionDismissals.end())
            snapshot.dismissals = dismissals->second;
        return snapshot;
    }
    return std::nullopt;
}

void AppModelRelated::runRelatedWorkerPass()
{
    AppModel &m = model();
    if (m.isTerminating) {
        stopRelatedWorker();
        return;
    }
    std::optional<RelatedWorkSnapshot> snapshot = nextRelatedWorkSnapshot();
    if (!snapshot) {
        stopRelatedWorker();
        return;
    }
    activeRelatedWork = std::make_pair(snapshot->id, snapshot->generation);
    QPointer<AppModel> weak(&m);
    auto work = std::make_shared<RelatedWorkSnapshot>(std::move(*snapshot));
    m.noteMatchingWorker.run<std::vector<RelatedNote>>(
        &m,
        [work, matcher = relatedMatcher] {
            return matcher(work->note, work->notes, work->connections, work->dismissals, relatedLimit);
        },
        [weak, work](std::vector<RelatedNote> result) {
            if (!weak)
                return;
            AppModel &model = *weak;
            model.activeRelatedWork.reset();
            if (model.isTerminating) {
                model.stopRelatedWorker();
                return;
            }
            const auto counter = model.relatedNoteGenerations.find(work->id);
            const qint64 current = counter == model.relatedNoteGenerations.end() ? 0 : counter->second;
            if (model.relatedGeneration != work->generation) {
                // Every list was reset meanwhile: drop the result.
            } else if (current != work->noteGeneration) {
                model.requestRelatedWork(work->id);
            } else {
                RelatedNoteList matched(std::make_move_iterator(result.begin()), std::make_move_iterator(result.end()));
                const auto fallback = model.relatedFallbackCache.find(work->id);
                const bool differs = fallback == model.relatedFallbackCache.end() ? !matched.isEmpty()
                                                                                 : fallback->second != matched;
                model.relatedCache[work->id] = std::move(matched);
                model.relatedFallbackCache.erase(work->id);
                if (differs)
                    model.publishChangeUnlessTyping();
            }
            model.runRelatedWorkerPass();
        });
}

void AppModelRelated::stopRelatedWorker()
{
    activeRelatedWork.reset();
    relatedWorker = false;
    startRelatedWorkerIfNeeded();
}

void AppModelRelated::resetRelatedCaches()
{
    AppModel &m = model();
    m.relatedGeneration = newUUID();
    m.suggestionNotesByID.assign(m.suggestionNotes);
    relatedCache.clear();
    relatedFallbackCache.clear();
    pendingRelatedMatches.clear();
    relatedWorkOrder.clear();
}

void AppModelRelated::invalidateRelated(const std::set<QUuid> &ids)
{
    for (const QUuid &id : ids) {
        ++relatedNoteGenerations[id];
        relatedCache.erase(id);
        relatedFallbackCache.erase(id);
    }
}

void AppModelRelated::publishChangeUnlessTyping()
{
    if (model().hasRecentTyping()) {
        ContentBatch batch(*this);
        batch.keepChangeOwed();
        sendContentChangeNotice();
        return;
    }
    sendContentChangeNotice();
}

} // namespace vossel
