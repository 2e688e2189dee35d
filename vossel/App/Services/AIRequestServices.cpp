#include "vossel/App/Services/AIRequestServices.h"

namespace vossel {

std::optional<int> AIRequestLedger::attemptCount(const QUuid &noteID) const
{
    const auto it = m_attempts.find(noteID);
    if (it == m_attempts.end())
        return std::nullopt;
    return it->second;
}

void AIRequestLedger::recordAttempt(const QUuid &noteID)
{
    const int count = ++m_attempts[noteID];
    if (onAttemptRecorded)
        onAttemptRecorded(noteID, count);
}

ThoughtPromptController::ThoughtPromptController(std::shared_ptr<UserDefaults> preferences, AIRequestLimits limits,
                                                 ThoughtPromptTiming timing, bool hasOperation,
                                                 std::function<bool()> runtimeBusy, bool enabled)
    : preferences(std::move(preferences)), limits(limits), timing(timing), hasOperation(hasOperation),
      runtimeBusy(std::move(runtimeBusy)), runtimeAvailable(hasOperation), enabled(&objectWillChange, enabled)
{
}

AIInboxController::AIInboxController(QString databasePath, std::shared_ptr<UserDefaults> preferences,
                                     std::function<bool(const QUuid &)> sourceIsAvailable,
                                     std::function<std::optional<QString>(const QUuid &)> title)
    : databasePath(std::move(databasePath)), preferences(std::move(preferences)),
      sourceIsAvailable(std::move(sourceIsAvailable)), title(std::move(title))
{
}

void AIInboxController::setProposals(const std::vector<GoalProposalItem> &list)
{
    if (list == allProposals)
        return;
    allProposals = list;
    const auto shown = std::min(list.size(), shownProposalLimit);
    proposals = std::vector<GoalProposalItem>(list.begin(), list.begin() + std::ptrdiff_t(shown));
    refreshActivity();
}

void AIInboxController::setDecidedProposals(const std::set<QUuid> &decided)
{
    if (decided == decidedProposals)
        return;
    objectWillChange.send();
    decidedProposals = decided;
}

void AIInboxController::setAvailable(bool isAvailable)
{
    available = isAvailable;
    if (!isAvailable) {
        allProposals.clear();
        if (!proposals().empty())
            proposals = {};
    }
    refreshActivity();
}

void AIInboxController::refreshActivity()
{
    ++activityRefreshCount;
}

} // namespace vossel
