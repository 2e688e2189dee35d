#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

AppModelNoteLinks::AppModelNoteLinks() = default;
AppModelNoteLinks::~AppModelNoteLinks() = default;

void AppModelNoteLinks::syncNoteLinks(const Note &note, bool refreshesDiet)
{
    AppModel &m = model();
    const auto known = m.suggestionNotesByID.find(note.id);
    const std::optional<Note> previous =
        known == m.suggestionNotesByID.end() ? std::nullopt : std::optional<Note>(known->second);

    if (!note.secureCard && !previous) {
        const auto &canvases = m.canvases();
        const auto canvas = std::find_if(canvases.begin(), canvases.end(),
                                         [&](const MemoCanvas &c) { return c.id == note.canvasID; });
        if (canvas != canvases.end() && canvas->goalID) {
            GoalController &goals = m.goals();
            const auto &list = goals.goals();
            const QUuid goalID = *canvas->goalID;
            const bool goalExists =
                std::any_of(list.begin(), list.end(), [&](const GoalListItem &g) { return g.id == goalID; });
            const auto existing = goals.links(note.id);
            const bool linked = std::any_of(existing.begin(), existing.end(),
                                            [&](const GoalNoteLink &l) { return l.goalID == goalID; });
            if (goalExists && !linked) {
                auto links = goals.storedLinks;
                links.push_back(GoalNoteLink{note.id, goalID, GoalLinkSource::manual, QString(), QString(), false,
                                             note.createdAt, note.updatedAt});
                goals.replaceLinks(std::move(links), true);
            }
        }
        if (canvas != canvases.end() && canvas->historyID) {
            LifeHistoryController &history = m.goals().timeline.lifeHistory;
            if (!history.linkedNoteIDs(*canvas->historyID).contains(note.id))
                history.setHistory(*canvas->historyID, note.id);
        }
    }

    // The snapshot shares the live memo when it is the same.
    const std::shared_ptr<const Note> shared = m.sharedNote(note);
    auto &snapshots = m.suggestionNotes;
    if (const auto slot = snapshots.indexOf(note.id)) {
        snapshots.replace(*slot, shared);
    } else {
        const std::size_t position = m.notes().indexOf(note.id).value_or(snapshots.size());
        snapshots.insert(snapshots.begin() + std::ptrdiff_t(std::min(position, snapshots.size())), shared);
    }
    ++m.savedNotesRevision;
    m.goals().notesDidChange(snapshots);
    m.suggestionNotesByID.insert_or_assign(note.id, shared);
    ++m.browserNotesRevision;

    const bool contentChanged = !previous || previous->title != note.title || previous->body != note.body
                                || previous->images != note.images || previous->createdAt != note.createdAt
                                || previous->canvasID != note.canvasID
                                || previous->archivedAt.has_value() != note.archivedAt.has_value();
    if (!note.secureCard && refreshesDiet && contentChanged && m.dietMemoController) {
        if (m.neighbours->dietGoalID(note) || (previous && m.neighbours->dietGoalID(*previous)))
            ++m.dietMemoController->revision;
    }
}

} // namespace vossel
