#pragma once

// The one list of the application model's features. To add a feature: write its class
// (deriving virtually from AppModelFeature, see AppModelFeature.h), include its header here
// and add it to the bases below. Nothing else of AppModel changes.

#include "vossel/App/AppModelAI.h"
#include "vossel/App/AppModelArchiveFolders.h"
#include "vossel/App/AppModelBackgroundWork.h"
#include "vossel/App/AppModelBoard.h"
#include "vossel/App/AppModelCanvasOperations.h"
#include "vossel/App/AppModelCanvases.h"
#include "vossel/App/AppModelCardGroups.h"
#include "vossel/App/AppModelContent.h"
#include "vossel/App/AppModelCreation.h"
#include "vossel/App/AppModelDeletion.h"
#include "vossel/App/AppModelDiary.h"
#include "vossel/App/AppModelEditing.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/AppModelInk.h"
#include "vossel/App/AppModelLayout.h"
#include "vossel/App/AppModelLibrary.h"
#include "vossel/App/AppModelLists.h"
#include "vossel/App/AppModelNoteLinks.h"
#include "vossel/App/AppModelNotices.h"
#include "vossel/App/AppModelNotifications.h"
#include "vossel/App/AppModelOrganization.h"
#include "vossel/App/AppModelOwners.h"
#include "vossel/App/AppModelPanels.h"
#include "vossel/App/AppModelPositions.h"
#include "vossel/App/AppModelPractice.h"
#include "vossel/App/AppModelRecentMarks.h"
#include "vossel/App/AppModelRelated.h"
#include "vossel/App/AppModelSelection.h"
#include "vossel/App/AppModelSettings.h"
#include "vossel/App/AppModelSideData.h"
#include "vossel/App/AppModelSidebarRows.h"
#include "vossel/App/AppModelSidebarTags.h"
#include "vossel/App/AppModelStorage.h"
#include "vossel/App/AppModelTodos.h"
#include "vossel/App/AppModelVideoMemos.h"
#include "vossel/App/AppModelLandingPoint.h"
#include "vossel/App/AppModelMemoSplit.h"
#include "vossel/App/AppModelWritingFocus.h"
#include "vossel/App/AppModelTodoTransfer.h"
#include "vossel/App/AppModelMoveUndo.h"

namespace vossel {

class AppModelFeatures : public virtual AppModelFeature,
                         public AppModelStorage,
                         public AppModelLibrary,
                         public AppModelSideData,
                         public AppModelCanvases,
                         public AppModelPanels,
                         public AppModelSettings,
                         public AppModelSelection,
                         public AppModelOwners,
                         public AppModelAI,
                         public AppModelNotifications,
                         public AppModelLists,
                         public AppModelSidebarRows,
                         public AppModelTodos,
                         public AppModelBoard,
                         public AppModelEditing,
                         public AppModelContent,
                         public AppModelNoteLinks,
                         public AppModelCardGroups,
                         public AppModelRecentMarks,
                         public AppModelRelated,
                         public AppModelCreation,
                         public AppModelPositions,
                         public AppModelCanvasOperations,
                         public AppModelVideoMemos,
                         public AppModelDeletion,
                         public AppModelDiary,
                         public AppModelLayout,
                         public AppModelPractice,
                         public AppModelOrganization,
                         public AppModelInk,
                         public AppModelNotices,
                         public AppModelSidebarTags,
                         public AppModelArchiveFolders,
                         public AppModelBackgroundWork,
                         public AppModelLandingPoint,
                         public AppModelMemoSplit,
                         public AppModelWritingFocus,
                         public AppModelTodoTransfer,
                         public AppModelMoveUndo
{
protected:
    AppModelFeatures() = default;
};

} // namespace vossel
