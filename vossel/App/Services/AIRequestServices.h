#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Published.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// Spacing rules of AI requests, in seconds.
struct AIRequestLimits
{
    double globalInterval = 0;
    double noteInterval = 0;
    double focusSettleInterval = 1;
    double failureInterval = 5;
    friend bool operator==(const AIRequestLimits &, const AIRequestLimits &) = default;
};

// Timing of the follow-up question controller, in seconds.
struct ThoughtPromptTiming
{
    double startupDelay = 1;
    double quietInterval = 3;
    friend bool operator==(const ThoughtPromptTiming &, const ThoughtPromptTiming &) = default;
};

// The persisted ledger of AI requests per memo. The request orchestration brings its
// stored form; until then it counts the attempts of this run.
class AIRequestLedger
{
public:
    static inline const QString preferenceKey = QStringLiteral("Wembi.semanticAnalysisLedger.v1");

    explicit AIRequestLedger(std::shared_ptr<UserDefaults> preferences) : m_preferences(std::move(preferences)) {}
    virtual ~AIRequestLedger() = default;

    // Told after each recorded attempt: the memo and its new attempt count.
    std::function<void(const QUuid &noteID, int count)> onAttemptRecorded;

    std::optional<int> attemptCount(const QUuid &noteID) const;
    void recordAttempt(const QUuid &noteID);

private:
    std::shared_ptr<UserDefaults> m_preferences;
    std::map<QUuid, int> m_attempts;
};

// Attempt counts of the open memo windows.
class AIWindowSessionAttempts
{
public:
    // The state of one open memo window; the window shows its attempt count.
    struct State
    {
        ObjectWillChange objectWillChange;
        Published<int> attemptCount{&objectWillChange, 0};
    };

    // The attempts the ledger stored for a memo.
    std::function<std::optional<int>(const QUuid &noteID)> storedCount;
    std::set<QUuid> active;
    std::map<QUuid, std::shared_ptr<State>> states;
};

// Organisation results per memo, kept in the preferences.
class NoteOrganizationCache
{
public:
    static inline const QString preferenceKey = QStringLiteral("Wembi.manualOrganizationCache.v1");
    explicit NoteOrganizationCache(std::shared_ptr<UserDefaults> preferences) : preferences(std::move(preferences)) {}
    const std::shared_ptr<UserDefaults> preferences;
};

// Follow-up questions per memo, kept in the preferences.
class ThoughtPromptCache
{
public:
    static inline const QString preferenceKey = QStringLiteral("Wembi.thoughtSuggestionCache.v2");
    explicit ThoughtPromptCache(std::shared_ptr<UserDefaults> preferences) : preferences(std::move(preferences)) {}
    const std::shared_ptr<UserDefaults> preferences;
};

// The follow-up question controller. Its work arrives with the AI companions of a memo;
// until then it holds what the model gives it.
class ThoughtPromptController
{
public:
    static inline const QString enabledKey = QStringLiteral("Wembi.thoughtPromptsEnabled");

    ThoughtPromptController(std::shared_ptr<UserDefaults> preferences, AIRequestLimits limits,
                            ThoughtPromptTiming timing, bool hasOperation, std::function<bool()> runtimeBusy,
                            bool enabled);

    ObjectWillChange objectWillChange;
    const std::shared_ptr<UserDefaults> preferences;
    ThoughtPromptCache cache{preferences};
    const AIRequestLimits limits;
    const ThoughtPromptTiming timing;
    // A replacement request was given: it needs no provider runtime.
    const bool hasOperation;
    std::function<bool()> runtimeBusy;
    bool runtimeAvailable;
    bool analysisHasPriority = false;
    QString selectedModel;
    QString selectedModelCacheKey;
    Published<bool> enabled;
};

// A goal proposal as the AI inbox lists it. The proposal records arrive with the goal
// proposals; the inbox needs only their identity and title.
struct GoalProposalItem
{
    QUuid id;
    QString title;
    friend bool operator==(const GoalProposalItem &, const GoalProposalItem &) = default;
};

// The AI inbox: goal proposals and AI thoughts waiting for the user.
class AIInboxController
{
public:
    // At most this many proposals are shown.
    static constexpr std::size_t shownProposalLimit = 24;

    AIInboxController(QString databasePath, std::shared_ptr<UserDefaults> preferences,
                      std::function<bool(const QUuid &)> sourceIsAvailable,
                      std::function<std::optional<QString>(const QUuid &)> title);
    virtual ~AIInboxController() = default;

    ObjectWillChange objectWillChange;
    const QString databasePath;
    const std::shared_ptr<UserDefaults> preferences;
    const std::function<bool(const QUuid &)> sourceIsAvailable;
    const std::function<std::optional<QString>(const QUuid &)> title;

    std::vector<GoalProposalItem> allProposals;
    Published<std::vector<GoalProposalItem>> proposals{&objectWillChange};
    std::set<QUuid> decidedProposals;
    bool runtimeBusy = false;
    bool available = true;
    Published<std::optional<QString>> pauseMessage{&objectWillChange};
    int activityRefreshCount = 0;

    void setProposals(const std::vector<GoalProposalItem> &list);
    void setDecidedProposals(const std::set<QUuid> &decided);
    void setAvailable(bool isAvailable);
    virtual void refreshActivity();
    // Drops the items drawn from a memo whose text changed.
    virtual void removeItems(const QUuid &noteID) { removedItemNotes.push_back(noteID); }
    std::vector<QUuid> removedItemNotes;
};

} // namespace vossel
