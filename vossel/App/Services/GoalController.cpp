#include "vossel/App/Services/GoalController.h"

namespace vossel {

GoalController::GoalController(std::shared_ptr<UserDefaults> preferences, std::optional<QString> databasePath)
    : preferences(std::move(preferences)), databasePath(std::move(databasePath))
{
}

GoalController::~GoalController() = default;

void GoalController::reload(NoteStore &) {}

void GoalController::syncHiddenGoalCanvases(const std::vector<MemoCanvas> &canvases)
{
    std::vector<QUuid> hidden;
    for (const auto &canvas : canvases) {
        if (canvas.goalID && canvas.hiddenAt && !canvas.deletedAt)
            hidden.push_back(*canvas.goalID);
    }
    hiddenGoalIDs = std::move(hidden);
}

void GoalController::notesDidChange(const NoteList &) {}

GoalProposalController::GoalProposalController(QString databasePath) : databasePath(std::move(databasePath)) {}

GoalProposalController::~GoalProposalController() = default;

void GoalProposalController::reload()
{
    if (availability != Availability::ready || !store)
        return;
    ++reloadCount;
}

void GoalProposalController::setAvailability(bool idleThinkingEnabled, bool aiAvailable)
{
    // Idle thinking decides only how eagerly proposals are made, not whether they load.
    Q_UNUSED(idleThinkingEnabled);
    const Availability next = aiAvailable ? Availability::ready : Availability::none;
    if (next == availability)
        return;
    availability = next;
    if (next == Availability::ready) {
        reload();
    } else if (!proposals().empty()) {
        proposals = {};
    }
}

std::vector<GoalNoteLink> GoalController::links(const QUuid &noteID) const
{
    std::vector<GoalNoteLink> found;
    for (const auto &link : storedLinks) {
        if (link.noteID == noteID && !link.isDismissed)
            found.push_back(link);
    }
    return found;
}

std::vector<GoalNoteLink> GoalController::linksByGoal(const QUuid &goalID) const
{
    std::vector<GoalNoteLink> found;
    for (const auto &link : storedLinks) {
        if (link.goalID == goalID)
            found.push_back(link);
    }
    return found;
}

void GoalController::replaceLinks(std::vector<GoalNoteLink> links, bool reannounces)
{
    const bool changed = links != storedLinks;
    storedLinks = std::move(links);
    if (changed)
        ++revision;
    if (changed || reannounces) {
        ++linkAnnouncements;
        objectWillChange.send();
    }
}

} // namespace vossel
