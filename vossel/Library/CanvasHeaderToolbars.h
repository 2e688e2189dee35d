#pragma once

#include "vossel/Library/CanvasHeaderSnapshot.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class AppModel;

// Which toolbar the canvas header shows, and what each browser toolbar holds: decisions
// from the header snapshot only.
namespace CanvasHeaderToolbars {

enum class Toolbar { canvas, archivedCanvas, archive, memoBrowser };
Toolbar choose(const CanvasHeaderSnapshot &snapshot);

inline const QString returnToCanvas = QStringLiteral("캔버스로 돌아가기");
inline const QString archivedCanvasLabel = QStringLiteral("보관된 캔버스");
inline const QString restoreToTabs = QStringLiteral("탭으로 복원");
inline const QString trashTitle = QStringLiteral("휴지통");
inline const QString allArchivedMemos = QStringLiteral("모든 보관함 메모");
inline const QString aiNotice = QStringLiteral("보관함 메모는 AI와 연동하지 않습니다.");
inline const QString emptyTrash = QStringLiteral("휴지통 비우기");
inline const QString emptyTrashQuestion = QStringLiteral("휴지통을 비울까요?");
inline const QString emptyTrashConfirm = QStringLiteral("비우기");
inline const QString cancel = QStringLiteral("취소");
inline const QString allTagMembers = QStringLiteral("전체");
QString emptyTrashDetail(int count);
// The help of the archived canvas's new-memo button.
QString archivedCanvasNewMemoHelp(const QString &canvasName);

// The archive toolbar's folder title and trailing button.
struct ArchiveToolbar
{
    enum class Trailing { none, emptyTrash, newMemo };
    QString symbol;
    QString folderName;
    int count = 0;
    Trailing trailing = Trailing::newMemo;
    friend bool operator==(const ArchiveToolbar &, const ArchiveToolbar &) = default;
};
// `trashFolderID` is the folder used as the trash, `trashCount` its archived memos.
ArchiveToolbar archiveToolbar(const CanvasHeaderSnapshot &snapshot, const std::optional<QUuid> &trashFolderID,
                              int trashCount);

// One chip of the memo browser's tag members.
struct TagChip
{
    QString title;
    QString identifier;
    std::optional<QString> member; // none: "전체"
    bool selected = false;
    friend bool operator==(const TagChip &, const TagChip &) = default;
};

// The memo browser's heading: the title with its count, the tag member chips, or the title.
struct MemoBrowserHeading
{
    enum class Kind { titleWithCount, tagMembers, title };
    Kind kind = Kind::title;
    QString symbol; // titleWithCount only
    std::vector<TagChip> chips;
};
MemoBrowserHeading memoBrowserHeading(const CanvasHeaderSnapshot &snapshot);

} // namespace CanvasHeaderToolbars

// What the header's buttons do to the model. Operations that other features own are
// injected; an unset one does nothing (or answers no).
class CanvasHeaderActions
{
public:
    explicit CanvasHeaderActions(AppModel &model);

    struct Services
    {
        // The model's return to the canvas screen (ends browsing, searches and the tag).
        // Unset: the destination becomes the canvas and the search and tag are cleared.
        std::function<void()> showCanvasDestination;
        std::function<void(const ArchiveSort &)> setArchiveSort;
        // Deletes every archived memo of the trash folder for good.
        std::function<void()> emptyArchiveTrash;
        // Asks the platform's modal question; true for the destructive button.
        std::function<bool(const QString &message, const QString &detail)> confirm;
        std::function<void()> playTrashSound;
        // The goal controller: ids of all goals, the selected one, the canvas a new goal adopts.
        std::function<std::set<QUuid>()> goalIDs;
        std::function<std::optional<QUuid>()> selectedGoalID;
        std::function<void(const std::optional<QUuid> &canvasID)> setAdoptingCanvasID;
        // Opens (or brings forward) a goal's editor window.
        std::function<void(const QUuid &goalID)> openGoalEditor;
    } services;

    void returnToCanvas();
    // Puts an archived canvas back into the tabs and shows it; false when the model refused.
    bool restoreArchivedCanvas(const QUuid &canvasID);
    void createMemoInArchivedCanvas(const QUuid &canvasID);
    void chooseArchiveSort(const ArchiveSort &sort);
    // Asks first, stating the count at that moment; deletes nothing when cancelled.
    void confirmEmptyTrash(const QUuid &folderID);
    void showAllTagMembers();
    void selectTagMember(const QString &member);

    // The new-goal sheet.
    struct GoalStarterDraft
    {
        QString title;
        friend bool operator==(const GoalStarterDraft &, const GoalStarterDraft &) = default;
    };
    bool showsNewGoal = false;
    std::set<QUuid> goalsBeforeCreation;
    std::optional<GoalStarterDraft> newGoalStarter;
    void startNewGoal();
    // Opens the sheet to turn a canvas of the tabs into a goal; nothing for another id.
    void convertCanvasToGoal(const QUuid &canvasID, const std::vector<MemoCanvas> &tabs);
    void editGoal(const QUuid &goalID);
    // Runs whenever the sheet goes away: a goal made meanwhile gets its canvas shown.
    void finishNewGoal();

private:
    AppModel &m_model;
};

} // namespace vossel
