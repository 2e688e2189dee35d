#pragma once

#include "vossel/App/AppModelFeature.h"
#include "vossel/App/Services/AIRequestServices.h"
#include "vossel/App/Services/GoalController.h"
#include "vossel/App/Services/LibraryServices.h"
#include "vossel/Canvas/MemoCanvasState.h"

#include <memory>
#include <optional>

namespace vossel {

// Owners the model builds on first use and keeps for its life. Each getter builds its
// owner once (through the factory the model was given, else the default) and returns the
// same object afterwards; closures handed to owners hold the model weakly.
class AppModelOwners : public virtual AppModelFeature
{
public:
    GoalController &goals();
    GoalProposalController &goalProposals();
    AIInboxController &aiInbox();
    CloudCanvasController &canvasCloudSync();
    RepositoryBackupController &repositoryBackup();

    // The canvas state is a value: read a copy, change it, store it back.
    const MemoCanvasState &canvasState();
    void setCanvasState(MemoCanvasState state);
    // Changes the canvas state in place through `change` (a function of MemoCanvasState &),
    // as setCanvasState would store a changed copy, without copying every memo's place.
    template<typename Change>
    void changeCanvasState(Change &&change)
    {
        canvasState();
        change(*m_canvasState);
    }

    // Whether an owner was built (construction builds only those start-up reads).
    bool hasGoals() const { return static_cast<bool>(m_goals); }
    bool hasGoalProposals() const { return static_cast<bool>(m_goalProposals); }
    bool hasAIInbox() const { return static_cast<bool>(m_aiInbox); }
    bool hasCanvasCloudSync() const { return static_cast<bool>(m_canvasCloudSync); }
    bool hasRepositoryBackup() const { return static_cast<bool>(m_repositoryBackup); }
    bool hasCanvasState() const { return m_canvasState.has_value(); }

    // Whether canvas sync may deliver changes now: a store is open and no memo waits to be
    // saved.
    bool canSyncCanvases() const;

protected:
    AppModelOwners();
    ~AppModelOwners();

private:
    std::unique_ptr<GoalController> m_goals;
    std::unique_ptr<GoalProposalController> m_goalProposals;
    std::unique_ptr<AIInboxController> m_aiInbox;
    std::unique_ptr<CloudCanvasController> m_canvasCloudSync;
    std::unique_ptr<RepositoryBackupController> m_repositoryBackup;
    std::optional<MemoCanvasState> m_canvasState;
};

} // namespace vossel
