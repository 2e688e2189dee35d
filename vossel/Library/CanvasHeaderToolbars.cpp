#include "vossel/Library/CanvasHeaderToolbars.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

namespace CanvasHeaderToolbars {

Toolbar choose(const CanvasHeaderSnapshot &s)
{
    if (!s.isBrowsing)
        return Toolbar::canvas;
    if (s.archivedCanvasID && s.archivedCanvasName)
        return Toolbar::archivedCanvas;
    if (s.isArchive && s.namesGroup)
        return Toolbar::archive;
    return Toolbar::memoBrowser;
}

QString emptyTrashDetail(int count)
{
    return QStringLiteral("휴지통의 메모 %1개가 완전히 지워지고 되돌릴 수 없어요.").arg(count);
}

QString archivedCanvasNewMemoHelp(const QString &canvasName)
{
    return canvasName + QStringLiteral("에 새 메모 작성 · ⌘N");
}

ArchiveToolbar archiveToolbar(const CanvasHeaderSnapshot &s, const std::optional<QUuid> &trashFolderID, int trashCount)
{
    ArchiveToolbar t;
    const bool isTrash = trashFolderID && s.selectedTabID == *trashFolderID;
    const bool isBase = s.selectedTabID == ArchiveFolder::baseID();
    t.symbol = isTrash ? QStringLiteral("trash") : isBase ? QStringLiteral("tray.2") : QStringLiteral("tray");
    if (isTrash) {
        t.folderName = trashTitle;
    } else if (isBase) {
        t.folderName = allArchivedMemos;
    } else {
        const auto it = std::find_if(s.tabs.begin(), s.tabs.end(),
                                     [&](const MemoCanvas &c) { return c.id == s.selectedTabID; });
        t.folderName = it != s.tabs.end() ? it->name : allArchivedMemos;
    }
    if (s.noteCounts) {
        const auto count = s.noteCounts->find(s.selectedTabID);
        t.count = count != s.noteCounts->end() ? count->second : 0;
    }
    if (isTrash)
        t.trailing = trashCount >= 1 ? ArchiveToolbar::Trailing::emptyTrash : ArchiveToolbar::Trailing::none;
    else
        t.trailing = ArchiveToolbar::Trailing::newMemo;
    return t;
}

MemoBrowserHeading memoBrowserHeading(const CanvasHeaderSnapshot &s)
{
    MemoBrowserHeading h;
    if (s.namesGroup) {
        h.kind = MemoBrowserHeading::Kind::titleWithCount;
        h.symbol = s.isArchive ? QStringLiteral("archivebox") : QStringLiteral("square.stack");
        return h;
    }
    if (!s.tagMembers.empty()) {
        h.kind = MemoBrowserHeading::Kind::tagMembers;
        h.chips.push_back({allTagMembers, QStringLiteral("browser-tag-member-all"), std::nullopt,
                           !s.selectedTagMember.has_value()});
        for (const QString &member : s.tagMembers)
            h.chips.push_back({QStringLiteral("#") + member, QStringLiteral("browser-tag-member-") + member, member,
                               s.selectedTagMember == member});
        return h;
    }
    h.kind = MemoBrowserHeading::Kind::title;
    return h;
}

} // namespace CanvasHeaderToolbars

CanvasHeaderActions::CanvasHeaderActions(AppModel &model) : m_model(model) {}

void CanvasHeaderActions::returnToCanvas()
{
    if (services.showCanvasDestination) {
        services.showCanvasDestination();
        return;
    }
    m_model.search = QString();
    m_model.archiveSearch = QString();
    m_model.selectedTag = std::nullopt;
    m_model.libraryDestination = LibraryDestination::canvas;
}

bool CanvasHeaderActions::restoreArchivedCanvas(const QUuid &canvasID)
{
    if (!m_model.unhideCanvas(canvasID))
        return false;
    returnToCanvas();
    m_model.selectCanvas(canvasID, false, false, false);
    return true;
}

void CanvasHeaderActions::createMemoInArchivedCanvas(const QUuid &canvasID)
{
    m_model.createNewMemo(canvasID, true);
}

void CanvasHeaderActions::chooseArchiveSort(const ArchiveSort &sort)
{
    if (services.setArchiveSort)
        services.setArchiveSort(sort);
}

void CanvasHeaderActions::confirmEmptyTrash(const QUuid &folderID)
{
    const auto counts = m_model.archiveNoteCounts();
    const auto it = counts.find(folderID);
    const int count = it != counts.end() ? it->second : 0;
    if (!services.confirm
        || !services.confirm(CanvasHeaderToolbars::emptyTrashQuestion, CanvasHeaderToolbars::emptyTrashDetail(count)))
        return;
    if (services.emptyArchiveTrash)
        services.emptyArchiveTrash();
    if (services.playTrashSound)
        services.playTrashSound();
}

void CanvasHeaderActions::showAllTagMembers()
{
    if (m_model.selectedTagMember())
        m_model.selectedTagMember = std::nullopt;
}

void CanvasHeaderActions::selectTagMember(const QString &member)
{
    if (m_model.selectedTagMember() != member)
        m_model.selectedTagMember = member;
}

void CanvasHeaderActions::startNewGoal()
{
    goalsBeforeCreation = services.goalIDs ? services.goalIDs() : std::set<QUuid>{};
    if (services.setAdoptingCanvasID)
        services.setAdoptingCanvasID(std::nullopt);
    newGoalStarter.reset();
    showsNewGoal = true;
}

void CanvasHeaderActions::convertCanvasToGoal(const QUuid &canvasID, const std::vector<MemoCanvas> &tabs)
{
    const auto it = std::find_if(tabs.begin(), tabs.end(), [&](const MemoCanvas &c) { return c.id == canvasID; });
    if (it == tabs.end())
        return;
    goalsBeforeCreation = services.goalIDs ? services.goalIDs() : std::set<QUuid>{};
    if (services.setAdoptingCanvasID)
        services.setAdoptingCanvasID(canvasID);
    newGoalStarter = GoalStarterDraft{it->name};
    showsNewGoal = true;
}

void CanvasHeaderActions::editGoal(const QUuid &goalID)
{
    if (services.openGoalEditor)
        services.openGoalEditor(goalID);
}

void CanvasHeaderActions::finishNewGoal()
{
    showsNewGoal = false;
    if (services.setAdoptingCanvasID)
        services.setAdoptingCanvasID(std::nullopt);
    newGoalStarter.reset();
    const std::optional<QUuid> selected = services.selectedGoalID ? services.selectedGoalID() : std::nullopt;
    if (!selected || goalsBeforeCreation.contains(*selected))
        return;
    const auto canvasID = m_model.canvasIDForGoal(*selected);
    if (!canvasID)
        return;
    m_model.selectCanvas(*canvasID, false, false, false);
    returnToCanvas();
}

} // namespace vossel
