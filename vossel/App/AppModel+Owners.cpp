#include "vossel/App/AppModel.h"

#include <QPointer>

namespace vossel {

AppModelOwners::AppModelOwners() = default;
AppModelOwners::~AppModelOwners() = default;

GoalController &AppModelOwners::goals()
{
    if (!m_goals) {
        AppModel &m = model();
        const auto &factory = m.parameters().makeGoalController;
        m_goals = factory ? factory(m.preferences, m.databasePath())
                          : std::make_unique<GoalController>(m.preferences, m.databasePath());
        // The controller's hooks hold the model weakly.
        QPointer<AppModel> weak(&m);
        m_goals->onRoutineRecorded = [weak](const VosselGoal &goal, Date at) {
            if (weak)
                weak->recordRoutinePractice(goal, at);
        };
        m_goals->onRoutineCanceled = [weak](const VosselGoal &goal, Date at) {
            if (weak)
                weak->cancelRoutinePractice(goal, at);
        };
        m_goals->onOpenStarterDiary = [weak](const QUuid &goalID) {
            if (weak)
                weak->startDiaryEntry(goalID, weak->clock->date());
        };
    }
    return *m_goals;
}

GoalProposalController &AppModelOwners::goalProposals()
{
    if (!m_goalProposals) {
        AppModel &m = model();
        const auto &factory = m.parameters().makeGoalProposalController;
        m_goalProposals = factory ? factory(m.databasePath()) : std::make_unique<GoalProposalController>(m.databasePath());
        QPointer<AppModel> weak(&m);
        m_goalProposals->sourceIsAvailable = [weak](const QUuid &noteID) {
            if (!weak)
                return false;
            const auto note = weak->note(noteID);
            return note && !note->archivedAt && !note->secureCard;
        };
        m_goalProposals->sourceTaskCount = [weak](const QUuid &noteID) {
            if (!weak)
                return 0;
            const auto note = weak->note(noteID);
            return note && note->checklist ? int(note->checklist->size()) : 0;
        };
        m_goalProposals->setAvailability(m.idleThinkingEnabled, m.hasReplacementAIOperations() || m.ai->status().isConnected());
    }
    return *m_goalProposals;
}

AIInboxController &AppModelOwners::aiInbox()
{
    if (!m_aiInbox) {
        AppModel &m = model();
        QPointer<AppModel> weak(&m);
        auto sourceIsAvailable = [weak](const QUuid &noteID) {
            if (!weak)
                return false;
            const auto note = weak->note(noteID);
            return note && !note->archivedAt && !weak->dirtyIDs.contains(noteID);
        };
        auto title = [weak](const QUuid &noteID) -> std::optional<QString> {
            if (!weak)
                return std::nullopt;
            const auto note = weak->note(noteID);
            return note ? std::optional(note->displayTitle()) : std::nullopt;
        };
        const auto &factory = m.parameters().makeAIInbox;
        m_aiInbox = factory ? factory(m.databasePath(), m.preferences, sourceIsAvailable, title)
                            : std::make_unique<AIInboxController>(m.databasePath(), m.preferences, sourceIsAvailable,
                                                                  title);
    }
    return *m_aiInbox;
}

bool AppModelOwners::canSyncCanvases() const
{
    const AppModel &m = model();
    return m.store && m.dirtyIDs.empty();
}

CloudCanvasController &AppModelOwners::canvasCloudSync()
{
    if (!m_canvasCloudSync) {
        AppModel &m = model();
        QPointer<AppModel> weak(&m);
        CloudCanvasController::CanSync canSync = [weak] { return weak && weak->canSyncCanvases(); };
        const auto &factory = m.parameters().makeCloudCanvasController;
        m_canvasCloudSync = factory ? factory(m.dataDirectory, std::move(canSync))
                                    : std::make_unique<CloudCanvasController>(m.dataDirectory, std::move(canSync));
    }
    return *m_canvasCloudSync;
}

RepositoryBackupController &AppModelOwners::repositoryBackup()
{
    if (!m_repositoryBackup) {
        AppModel &m = model();
        QPointer<AppModel> weak(&m);
        RepositoryBackupController::Configuration c;
        c.repository = m.dataDirectory;
        c.backupRoot = RepositoryBackupController::backupRootFromEnvironment(m.environment);
        c.iCloudRoot = RepositoryBackupController::iCloudRootFromEnvironment(m.environment);
        c.restoreParent = m.runtimeSupportDirectory;
        c.preferences = m.preferences;
        c.exportsPreferences = m.preferences.get() == m.parameters().standardDefaults.get();
        // Memo edits are written as they happen; nothing waits in memory to be flushed yet.
        c.flush = [] {};
        c.storeIsEmpty = [weak] { return weak && weak->store && weak->notes().empty(); };
        const auto &factory = m.parameters().makeRepositoryBackup;
        m_repositoryBackup = factory ? factory(std::move(c)) : std::make_unique<RepositoryBackupController>(std::move(c));
    }
    return *m_repositoryBackup;
}

const MemoCanvasState &AppModelOwners::canvasState()
{
    if (!m_canvasState)
        m_canvasState.emplace(model().preferences);
    return *m_canvasState;
}

void AppModelOwners::setCanvasState(MemoCanvasState state)
{
    m_canvasState = std::move(state);
}

} // namespace vossel
