#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Goal/VosselGoal.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteList.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Published.h"
#include "vossel/App/Services/AIRequestServices.h"

#include <QString>
#include <QUuid>
#include <algorithm>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class NoteStore;

// A goal as the application model watches it. The goal records arrive with the goal
// model; the model compares the list as a whole and needs nothing more.
struct GoalListItem
{
    QUuid id;
    QString title;
    QString status;
    Date updatedAt;
    // The template of the goal's tracking ("weight", "reading" …), when it has one.
    std::optional<QString> templateID{};
    friend bool operator==(const GoalListItem &, const GoalListItem &) = default;
};

// A past-life entry as the application model watches it (its id and title).
struct LifeHistoryEntryItem
{
    QUuid id;
    QString title;
    Date date;
    friend bool operator==(const LifeHistoryEntryItem &, const LifeHistoryEntryItem &) = default;
};

class LifeHistoryController
{
public:
    ObjectWillChange objectWillChange;
    Published<std::vector<LifeHistoryEntryItem>> entries{&objectWillChange};

    // The birth profile of the life map; only whether there is one matters here.
    std::optional<Date> profile;
    std::set<QUuid> birthLinkedNoteIDs;
    int revision = 0;
    // Links a memo to the birth while a profile exists.
    void linkNoteToBirth(const QUuid &noteID)
    {
        if (!profile)
            return;
        birthLinkedNoteIDs.insert(noteID);
        ++revision;
    }

    // Forgets a deleted memo's entry and birth links.
    void forgetNote(const QUuid &noteID)
    {
        for (auto &[entry, ids] : noteIDsByHistory)
            ids.erase(noteID);
        if (birthLinkedNoteIDs.erase(noteID) > 0)
            ++revision;
    }

    // Memos linked to each entry, in memory.
    std::map<QUuid, std::set<QUuid>> noteIDsByHistory;
    std::set<QUuid> linkedNoteIDs(const QUuid &historyID) const
    {
        const auto found = noteIDsByHistory.find(historyID);
        return found == noteIDsByHistory.end() ? std::set<QUuid>{} : found->second;
    }
    // Links the memo to the entry; an entry the controller does not hold is ignored.
    void setHistory(const QUuid &historyID, const QUuid &noteID)
    {
        const auto &all = entries();
        if (std::none_of(all.begin(), all.end(), [&](const LifeHistoryEntryItem &e) { return e.id == historyID; }))
            return;
        for (auto &[entry, ids] : noteIDsByHistory)
            ids.erase(noteID);
        noteIDsByHistory[historyID].insert(noteID);
    }
};

class GoalTimelineController
{
public:
    LifeHistoryController lifeHistory;
    std::function<void(Date birthDate, int horizonAge)> onBirthDateSaved;
};

// The application's goal hub. The goal controller proper arrives with its feature; until
// then this holds the state and the callbacks the application model uses, and loads no
// goals.
class GoalController
{
public:
    GoalController(std::shared_ptr<UserDefaults> preferences, std::optional<QString> databasePath);
    virtual ~GoalController();
    GoalController(const GoalController &) = delete;
    GoalController &operator=(const GoalController &) = delete;

    ObjectWillChange objectWillChange;
    Published<std::vector<GoalListItem>> goals{&objectWillChange};
    // The selected goal is shown in the Today panel.
    Published<bool> showsGoalInToday{&objectWillChange, false};
    GoalTimelineController timeline;

    const std::shared_ptr<UserDefaults> preferences;
    const std::optional<QString> databasePath;

    std::function<void()> onSelectedScopeChange;
    // Told the goal of a diary-template request that the store reported as already made.
    std::function<void(const QUuid &goalID)> onOpenStarterDiary;
    // Told after a practice check-in was saved or withdrawn, with the goal as saved.
    std::function<void(const VosselGoal &, Date)> onRoutineRecorded;
    std::function<void(const VosselGoal &, Date)> onRoutineCanceled;
    // Validates and saves a goal; whether it succeeded.
    virtual bool saveGoal(const VosselGoal &goal)
    {
        savedGoals.push_back(goal);
        return true;
    }
    std::vector<VosselGoal> savedGoals;

    // Reloads the goals and what hangs on them from the store; throws the store's errors.
    virtual void reload(NoteStore &store);
    // Given the model's canvas list, recomputes the goals whose canvases are hidden.
    virtual void syncHiddenGoalCanvases(const std::vector<MemoCanvas> &canvases);
    // The memo list for progress counting, while progress is watched.
    virtual void notesDidChange(const NoteList &notes);

    // Memo links of the goals as loaded, dismissed ones included.
    std::vector<GoalNoteLink> storedLinks;
    // The memo's links that are not dismissed.
    std::vector<GoalNoteLink> links(const QUuid &noteID) const;
    // Takes a new link list; with `reannounces`, observers hear of it even when unchanged.
    virtual void replaceLinks(std::vector<GoalNoteLink> links, bool reannounces);
    int linkAnnouncements = 0;
    // Changes with the goal data (links included).
    int revision = 0;
    // The undismissed and dismissed links of a goal, as stored.
    std::vector<GoalNoteLink> linksByGoal(const QUuid &goalID) const;
    // Recounts the progress of the selected goal.
    virtual void refreshSelectedProgress() { ++progressRefreshes; }
    int progressRefreshes = 0;

    // Canvases last given to syncHiddenGoalCanvases, for the goals' universe visibility.
    std::vector<QUuid> hiddenGoalIDs;
};

// AI goal proposals. The proposal work arrives with its feature; until then this keeps
// the availability and the store the model gives it.
class GoalProposalController
{
public:
    enum class Availability { none, notReady, ready };

    explicit GoalProposalController(QString databasePath);
    virtual ~GoalProposalController();
    GoalProposalController(const GoalProposalController &) = delete;
    GoalProposalController &operator=(const GoalProposalController &) = delete;

    ObjectWillChange objectWillChange;
    const QString databasePath;
    // Set by the model once its store opened.
    NoteStore *store = nullptr;
    Published<std::vector<GoalProposalItem>> proposals{&objectWillChange};
    Published<std::set<QUuid>> decided{&objectWillChange};
    Availability availability = Availability::none;
    int reloadCount = 0;

    std::function<bool(const QUuid &noteID)> sourceIsAvailable;
    std::function<int(const QUuid &noteID)> sourceTaskCount;

    // Starts reading the proposals when ready and a store is set; otherwise nothing.
    virtual void reload();
    // Stops a reading of memos in progress (a memo's text changed under it).
    virtual void cancelRead() { ++readCancellations; }
    int readCancellations = 0;
    // Ready when AI work is available (idle thinking on or not); unavailable clears the
    // proposals.
    void setAvailability(bool idleThinkingEnabled, bool aiAvailable);
};

} // namespace vossel
