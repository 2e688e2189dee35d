#include "vossel/App/AppModel.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Goal/GoalTaskOwners.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/Canvas/CanvasNotifications.h"
#include "vossel/Canvas/FreeCanvasPlacement.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vossel {

AppModelCanvasOperations::AppModelCanvasOperations() = default;
AppModelCanvasOperations::~AppModelCanvasOperations() = default;

namespace {

template<typename List>
auto findByID(List &list, const QUuid &id)
{
    return std::find_if(list.begin(), list.end(), [&](const auto &c) { return c.id == id; });
}

std::vector<QUuid> idsOf(const std::vector<MemoCanvas> &list)
{
    std::vector<QUuid> ids;
    ids.reserve(list.size());
    for (const auto &c : list)
        ids.push_back(c.id);
    return ids;
}

} // namespace

// --- shared steps ---

void AppModelCanvasOperations::startCanvasSync()
{
    // The pass runs on a later turn of the main queue; the operation does not wait for it.
    if (auto sync = canvasServices.syncCanvasesNow)
        QTimer::singleShot(0, &model(), [sync = std::move(sync)] { sync(); });
}

void AppModelCanvasOperations::publishCanvasList(std::vector<MemoCanvas> list)
{
    AppModel &m = model();
    MemoCanvasState state = m.canvasState();
    state.canvases = list;
    m.setCanvasState(std::move(state));
    // The observer of `canvases` recomputes what derives from the list.
    m.canvases = std::move(list);
}

void AppModelCanvasOperations::replaceCanvas(const MemoCanvas &canvas)
{
    std::vector<MemoCanvas> list = model().canvasState().canvases;
    for (auto &c : list) {
        if (c.id == canvas.id)
            c = canvas;
    }
    publishCanvasList(std::move(list));
}

const MemoCanvas *AppModelCanvasOperations::findCanvas(const QUuid &canvasID) const
{
    const auto &list = model().canvases();
    const auto it = findByID(list, canvasID);
    return it == list.end() ? nullptr : &*it;
}

// --- selecting, opening, revealing ---

bool AppModelCanvasOperations::selectCanvas(const QUuid &canvasID, bool announcesLifeMapEntry, bool restoresCard,
                                            bool opensBookCanvas)
{
    assertMainThread();
    AppModel &m = model();
    if (opensBookCanvas) {
        if (const auto book = m.bookNoteID(canvasID))
            return m.openBookCanvas(*book);
    }
    if (m.inboxCanvasID && canvasID == *m.inboxCanvasID) {
        if (canvasServices.openInbox)
            canvasServices.openInbox();
        return true;
    }
    if (!findCanvas(canvasID) || !m.unhideCanvas(canvasID))
        return false;
    m.clearBoardLink();
    const bool same = m.selectedCanvasID() == canvasID;
    MemoCanvasState state = m.canvasState();
    state.selectCanvas(canvasID);
    m.setCanvasState(state);

    std::optional<QUuid> card;
    if (!same) {
        m.selectedCanvasID = canvasID;
        m.refreshTodoProjection();
        if (restoresCard) {
            card = m.canvasState().rememberedNoteID(canvasID);
            if (!card)
                card = m.firstNote(canvasID);
        }
    }
    if (m.canvasSelection.id() != card)
        m.selectNote(card);

    const MemoCanvas *canvas = findCanvas(canvasID);
    if (!canvas)
        return true;
    const std::optional<QUuid> goalID = canvas->goalID;
    const std::optional<QUuid> historyID = canvas->historyID;
    if (goalID && canvasServices.selectGoal)
        canvasServices.selectGoal(*goalID);
    if (announcesLifeMapEntry) {
        if (goalID)
            emit CanvasNotifications::center().goalCanvasSelected(*goalID);
        if (historyID)
            emit CanvasNotifications::center().historyCanvasSelected(*historyID);
    }
    return true;
}

void AppModelCanvasOperations::openCanvas(const QUuid &canvasID)
{
    assertMainThread();
    AppModel &m = model();
    if (m.inboxCanvasID && canvasID == *m.inboxCanvasID) {
        if (canvasServices.openInbox)
            canvasServices.openInbox();
        return;
    }
    if (const auto book = m.bookNoteID(canvasID)) {
        m.openBookCanvas(*book);
        return;
    }
    if (!findCanvas(canvasID) || !m.unhideCanvas(canvasID))
        return;
    MemoCanvasState state = m.canvasState();
    state.selectCanvas(canvasID);
    m.setCanvasState(state);
    if (m.selectedCanvasID() != canvasID)
        m.selectedCanvasID = canvasID;
    m.refreshTodoProjection();
    const std::optional<QUuid> card = m.canvasState().noteIDToRestore(m.notes());
    m.selectNote(card);
    if (card)
        m.todoCanvasSelectionRequest = TodoCanvasSelectionRequest{QUuid::createUuid(), *card, QUuid(), Date::now()};
}

void AppModelCanvasOperations::revealNote(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    if (note->archivedAt) {
        m.libraryDestination = LibraryDestination::archive;
        const auto &filing = m.archiveFolderByNote();
        const auto folder = filing.find(noteID);
        m.selectedArchiveFolderID = folder == filing.end() ? ArchiveFolder::baseID() : folder->second;
        m.canvasSelection.select(noteID);
        emit CanvasNotifications::center().revealArchivedNote(&m, noteID);
        return;
    }
    if (!findCanvas(note->canvasID))
        return;
    if (m.isInboxNote(*note)) {
        m.revealInboxNote(noteID);
        return;
    }
    if (const auto book = m.bookNoteID(note->canvasID); book && m.openBookCanvas(*book))
        return;
    m.libraryDestination = LibraryDestination::canvas;
    m.search = QString();
    const std::optional<QString> oldTag = m.selectedTag();
    m.selectedTag = std::nullopt;
    m.selectedTagDidChange(oldTag);
    MemoCanvasState state = m.canvasState();
    state.selectCanvas(note->canvasID);
    m.setCanvasState(state);
    if (m.selectedCanvasID() != note->canvasID) {
        m.selectedCanvasID = note->canvasID;
        m.refreshTodoProjection();
    }
    m.selectNote(noteID);
}

std::optional<QUuid> AppModelCanvasOperations::canvasID(const std::function<bool(const MemoCanvas &)> &matches) const
{
    for (const auto &c : model().canvases()) {
        if (matches(c))
            return c.id;
    }
    return std::nullopt;
}

std::optional<QUuid> AppModelCanvasOperations::canvasIDForGoal(const QUuid &goalID) const
{
    return canvasID([&](const MemoCanvas &c) { return c.goalID == goalID; });
}

std::optional<QUuid> AppModelCanvasOperations::canvasIDForHistory(const QUuid &historyID) const
{
    return canvasID([&](const MemoCanvas &c) { return c.historyID == historyID; });
}

// --- renaming, colour, reload ---

bool AppModelCanvasOperations::renameCanvas(const QUuid &canvasID, const QString &name)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    MemoCanvas renamed;
    try {
        renamed = m.store->renameCanvas(canvasID, name);
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("캔버스 이름을 바꾸지 못했어요. "), error);
        return false;
    }
    replaceCanvas(renamed);
    if (canvasServices.syncArchiveFolderNames)
        canvasServices.syncArchiveFolderNames(renamed);
    startCanvasSync();
    return true;
}

bool AppModelCanvasOperations::setCanvasPlanetColor(const LifeUniverseNodeID &node, NoteColor color)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    std::optional<QUuid> id;
    if (node.kind == LifeUniverseNodeID::Kind::goal)
        id = canvasIDForGoal(node.id);
    else if (node.kind == LifeUniverseNodeID::Kind::history)
        id = canvasIDForHistory(node.id);
    if (!id)
        return false;
    const MemoCanvas *canvas = findCanvas(*id);
    if (!canvas)
        return false;
    if (canvas->noteColor == color)
        return true;
    try {
        m.store->setCanvasPlanetColor(*id, color);
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("행성 색상을 바꾸지 못했어요. "), error);
        return false;
    }
    std::vector<MemoCanvas> list = m.canvases();
    for (auto &c : list) {
        if (c.id == *id)
            c.noteColor = color;
    }
    publishCanvasList(std::move(list));
    startCanvasSync();
    return true;
}

void AppModelCanvasOperations::reloadCanvasesFromStore()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    std::vector<MemoCanvas> stored;
    try {
        stored = m.store->canvases();
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("목표 캔버스를 불러오지 못했어요. "), error);
        return;
    }
    std::erase_if(stored, [](const MemoCanvas &c) { return c.deletedAt.has_value(); });
    m.reloadBookshelves();
    if (stored == m.canvases())
        return;
    std::map<QUuid, QString> oldNames;
    for (const auto &c : m.canvases())
        oldNames[c.id] = c.name;
    publishCanvasList(stored);
    if (canvasServices.syncArchiveFolderNames) {
        for (const auto &c : stored) {
            const auto old = oldNames.find(c.id);
            if (old != oldNames.end() && old->second != c.name)
                canvasServices.syncArchiveFolderNames(c);
        }
    }
    startCanvasSync();
}

// --- deletion ---

std::optional<QString> AppModelCanvasOperations::canvasDeletionBlockReason(const QUuid &canvasID) const
{
    const MemoCanvas *canvas = findCanvas(canvasID);
    if (!canvas)
        return QStringLiteral("캔버스를 찾을 수 없어요.");
    if (canvas->goalID)
        return QStringLiteral("목표 캔버스는 목표를 먼저 삭제한 뒤 삭제할 수 있어요.");
    if (canvas->historyID)
        return QStringLiteral("과거의 일 캔버스는 과거의 일을 먼저 삭제한 뒤 삭제할 수 있어요.");
    if (model().canvases().size() <= 1)
        return QStringLiteral("마지막 캔버스는 삭제할 수 없어요.");
    return std::nullopt;
}

bool AppModelCanvasOperations::deleteCanvas(const QUuid &canvasID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || canvasDeletionBlockReason(canvasID))
        return false;
    std::optional<int> tabIndex;
    {
        const auto tabs = m.tabCanvases();
        const auto it = findByID(tabs, canvasID);
        if (it != tabs.end())
            tabIndex = static_cast<int>(it - tabs.begin());
    }
    std::vector<QUuid> active;
    for (const auto &n : m.notes()) {
        if (n.canvasID == canvasID && !n.archivedAt)
            active.push_back(n.id);
    }
    for (const QUuid &id : active) {
        if (!canvasServices.deleteNote || !canvasServices.deleteNote(id)) {
            m.actionError = QStringLiteral("캔버스의 메모를 삭제하지 못해 캔버스를 그대로 두었어요.");
            return false;
        }
    }
    try {
        m.store->deleteCanvas(canvasID);
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("캔버스를 삭제하지 못했어요. "), error);
        return false;
    }
    m.removeInk({canvasID});
    const bool wasSelected = m.selectedCanvasID() == canvasID;
    if (const MemoCanvas *canvas = findCanvas(canvasID)) {
        const bool keepsArchived = std::any_of(m.notes().begin(), m.notes().end(),
                                               [&](const Note &n) { return n.canvasID == canvasID; });
        if (keepsArchived) {
            MemoCanvas retired = *canvas;
            retired.deletedAt = Date::now();
            m.retiredCanvases.modify([&](std::vector<MemoCanvas> &list) { list.push_back(retired); });
        }
    }
    MemoCanvasState state = m.canvasState();
    std::erase_if(state.canvases, [&](const MemoCanvas &c) { return c.id == canvasID; });
    state.selectedNoteIDByCanvasID.erase(canvasID);
    state.saveRememberedNotes();
    std::vector<MemoCanvas> list = state.canvases;
    m.setCanvasState(std::move(state));
    m.canvases = std::move(list);
    if (wasSelected) {
        if (const auto next = canvasToSelect(canvasID, tabIndex))
            openCanvas(*next);
    }
    return true;
}

bool AppModelCanvasOperations::deleteGoalAndCanvas(const QUuid &goalID)
{
    assertMainThread();
    const std::optional<QUuid> canvas = canvasIDForGoal(goalID);
    const bool deleted = canvasServices.deleteGoal && canvasServices.deleteGoal(goalID);
    if (deleted) {
        reloadCanvasesFromStore();
        if (canvas && !canvasDeletionBlockReason(*canvas))
            deleteCanvas(*canvas);
    }
    return deleted;
}

std::optional<QUuid> AppModelCanvasOperations::canvasToSelect(const QUuid &leaving,
                                                             std::optional<int> preferredIndex) const
{
    const AppModel &m = model();
    std::vector<MemoCanvas> tabs = m.tabCanvases();
    std::erase_if(tabs, [&](const MemoCanvas &c) { return c.id == leaving; });
    for (auto it = m.recentCanvasIDs.rbegin(); it != m.recentCanvasIDs.rend(); ++it) {
        if (*it != leaving && findByID(tabs, *it) != tabs.end())
            return *it;
    }
    if (!tabs.empty()) {
        const int last = static_cast<int>(tabs.size()) - 1;
        return tabs[static_cast<std::size_t>(std::clamp(preferredIndex.value_or(0), 0, last))].id;
    }
    for (const auto &c : m.canvases()) {
        if (c.id != leaving)
            return c.id;
    }
    return std::nullopt;
}

// --- order, hiding, moving memos ---

bool AppModelCanvasOperations::moveCanvasTab(const QUuid &canvasID, int tabIndex)
{
    assertMainThread();
    AppModel &m = model();
    std::vector<QUuid> tabs = idsOf(m.tabCanvases());
    const auto found = std::find(tabs.begin(), tabs.end(), canvasID);
    if (found == tabs.end())
        return false;
    tabs.erase(found);
    const int d = std::max(tabIndex, 0);
    const int o = std::min(d, static_cast<int>(tabs.size()));
    std::vector<QUuid> visible = idsOf(m.visibleCanvases);
    std::erase(visible, canvasID);
    const auto visibleIndex = [&](const QUuid &id) -> std::optional<int> {
        const auto it = std::find(visible.begin(), visible.end(), id);
        return it == visible.end() ? std::nullopt : std::optional(static_cast<int>(it - visible.begin()));
    };
    if (d < static_cast<int>(tabs.size())) {
        if (const auto anchor = visibleIndex(tabs[static_cast<std::size_t>(o)]))
            return moveCanvas(canvasID, *anchor);
    }
    if (!tabs.empty()) {
        if (const auto last = visibleIndex(tabs.back()))
            return moveCanvas(canvasID, *last + 1);
    }
    return moveCanvas(canvasID, static_cast<int>(visible.size()));
}

bool AppModelCanvasOperations::moveCanvas(const QUuid &canvasID, int visibleIndex)
{
    return reorderCanvases(canvasID, visibleIndex, model().visibleCanvases);
}

bool AppModelCanvasOperations::moveArchivedCanvas(const QUuid &canvasID, int index)
{
    return reorderCanvases(canvasID, index, model().sidebarArchivedCanvases());
}

bool AppModelCanvasOperations::reorderCanvases(const QUuid &canvasID, int index, const std::vector<MemoCanvas> &list)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    std::vector<MemoCanvas> reordered = list;
    const auto found = findByID(reordered, canvasID);
    if (found == reordered.end())
        return false;
    const MemoCanvas moved = *found;
    reordered.erase(found);
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(reordered.size())));
    reordered.insert(reordered.begin() + static_cast<std::ptrdiff_t>(at), moved);

    // Canvases outside the reordered list (hidden, archived, the inbox) keep their slots.
    std::set<QUuid> members;
    for (const auto &c : reordered)
        members.insert(c.id);
    std::vector<MemoCanvas> merged = m.canvases();
    std::size_t next = 0;
    for (auto &c : merged) {
        if (members.contains(c.id) && next < reordered.size())
            c = reordered[next++];
    }
    if (idsOf(merged) == idsOf(m.canvases()))
        return true;
    try {
        m.store->reorderCanvases(idsOf(merged));
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("캔버스 순서를 바꾸지 못했어요. "), error);
        return false;
    }
    publishCanvasList(std::move(merged));
    startCanvasSync();
    return true;
}

bool AppModelCanvasOperations::hideCanvas(const QUuid &canvasID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    const auto &visible = m.visibleCanvases;
    const auto found = findByID(visible, canvasID);
    if (found == visible.end())
        return false;
    const int rememberedIndex = static_cast<int>(found - visible.begin());
    emit CanvasNotifications::center().canvasWillHide(canvasID);

    // Unsaved edits of the canvas's memos are written before its tab goes away.
    const auto &byNote = m.canvasState().canvasIDByNoteID;
    std::vector<QUuid> dirty;
    for (const QUuid &id : m.dirtyIDs) {
        const auto it = byNote.find(id);
        if (it != byNote.end() && it->second == canvasID)
            dirty.push_back(id);
    }
    for (const QUuid &id : dirty) {
        if (canvasServices.saveNote && !canvasServices.saveNote(id))
            return false;
    }
    MemoCanvas hidden;
    try {
        hidden = m.store->setCanvasHidden(canvasID, true, Date::now());
    } catch (const std::exception &error) {
        m.reportActionError(QString(), error);
        return false;
    }
    replaceCanvas(hidden);
    if (m.selectedCanvasID() == canvasID) {
        m.clearBoardLink();
        m.selectNote(std::nullopt);
        if (!m.visibleCanvases.empty()) {
            const int count = static_cast<int>(m.visibleCanvases.size());
            const QUuid next = m.visibleCanvases[static_cast<std::size_t>(std::min(count - 1, rememberedIndex))].id;
            selectCanvas(next, true, true, true);
        }
    }
    startCanvasSync();
    return true;
}

std::pair<int, int> AppModelCanvasOperations::canvasMemoCounts(const QUuid &canvasID) const
{
    int active = 0;
    int secure = 0;
    for (const auto &n : model().notes()) {
        if (n.archivedAt || n.canvasID != canvasID)
            continue;
        ++active;
        if (n.secureCard)
            ++secure;
    }
    return {active, secure};
}

bool AppModelCanvasOperations::deleteCanvasMovingMemos(const QUuid &canvasID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || canvasDeletionBlockReason(canvasID))
        return false;
    std::vector<QUuid> active;
    for (const auto &n : m.notes()) {
        if (!n.archivedAt && n.canvasID == canvasID)
            active.push_back(n.id);
    }
    for (const QUuid &id : active) {
        const std::optional<Note> note = m.note(id);
        if (!note)
            continue;
        const bool moved = note->secureCard
            ? canvasServices.archiveNote && canvasServices.archiveNote(id, ArchiveFolder::baseID())
            : canvasServices.moveNotesToTrashFolder && canvasServices.moveNotesToTrashFolder({id}, Date::now());
        if (!moved) {
            m.actionError = QStringLiteral("캔버스의 메모를 옮기지 못해 캔버스를 그대로 두었어요.");
            return false;
        }
    }
    return deleteCanvas(canvasID);
}

void AppModelCanvasOperations::openUniverseNodeCanvas(const LifeUniverseNodeID &node)
{
    assertMainThread();
    AppModel &m = model();
    std::optional<QUuid> id;
    if (node.kind == LifeUniverseNodeID::Kind::history)
        id = canvasIDForHistory(node.id);
    else if (node.kind == LifeUniverseNodeID::Kind::goal)
        id = canvasIDForGoal(node.id);
    if (!id)
        return;
    const MemoCanvas *canvas = findCanvas(*id);
    if (m.selectedCanvasID() == *id && m.libraryDestination() == LibraryDestination::canvas && canvas
        && !canvas->hiddenAt)
        return;
    if (selectCanvas(*id, false, false, true))
        m.libraryDestination = LibraryDestination::canvas;
}

void AppModelCanvasOperations::selectLiveNote(const QUuid &noteID, bool selectingGoal)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = m.note(noteID);
    if (!note || note->archivedAt || !findCanvas(note->canvasID))
        return;
    m.selectNote(noteID);
    if (selectingGoal && canvasServices.selectGoalForNote)
        canvasServices.selectGoalForNote(noteID);
    raiseCardGroup(noteID);
}

QSizeF AppModelCanvasOperations::estimatedCardSize(const Note &note) const
{
    const double storedWidth = note.canvasWidth.value_or(0);
    const double width = storedWidth >= 240 && storedWidth <= 960 ? storedWidth : 240;
    if (note.secureCard)
        return {width, 172};
    if (note.images && !note.images->empty()) {
        const auto &first = note.images->front();
        double pw = 3;
        double ph = 2;
        if (first.pixelWidth >= 1 && first.pixelHeight >= 1) {
            pw = first.pixelWidth;
            ph = first.pixelHeight;
        }
        const double s = std::min(224 / pw, 630 / ph);
        const double imageHeight = ph * s;
        const double picture = imageHeight >= 40 ? imageHeight + 90 : 130;
        return {240, picture};
    }
    // The card faces measure the text; until they do, a text card counts its minimum.
    double height = 116;
    if (note.pdf || note.file)
        height += 78;
    return {width, height};
}

bool AppModelCanvasOperations::moveNotesToCanvas(const QUuid &noteID, const QUuid &toCanvasID, bool follow,
                                                 const std::optional<NoteCanvasPosition> &position,
                                                 bool resolvingGoalTasks,
                                                 const std::optional<std::vector<QUuid>> &taskIDs)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    const std::optional<Note> note = m.note(noteID);
    if (!note || note->canvasID == toCanvasID)
        return false;
    const MemoCanvas *target = findCanvas(toCanvasID);
    if (!target)
        return false;
    const QUuid sourceCanvasID = note->canvasID;
    const std::optional<QUuid> targetGoal = target->goalID;
    const std::optional<QUuid> targetHistory = target->historyID;

    std::optional<std::vector<QUuid>> transferring = taskIDs;
    if (resolvingGoalTasks && targetGoal) {
        std::map<QUuid, QUuid> owners;
        try {
            owners = GoalTaskOwners::goalTaskOwners(noteID, m.store->database());
        } catch (const std::exception &) {
            m.actionError = QStringLiteral("할 일의 소속을 확인하지 못해 메모를 옮기지 않았어요. 다시 시도해 주세요.");
            return false;
        }
        std::vector<QUuid> open;
        for (const auto &item : note->checklist.value_or(std::vector<NoteChecklistItem>{})) {
            if (item.isCompleted || NoteChecklist::textRange(item, note->body).length <= 0)
                continue;
            const auto owner = owners.find(item.id);
            if (owner != owners.end() && owner->second == *targetGoal)
                continue;
            open.push_back(item.id);
        }
        if (!open.empty())
            transferring = std::move(open);
    }

    std::optional<NoteCanvasPosition> landing = position;
    if (!landing && canvasServices.landingPoint)
        landing = canvasServices.landingPoint(estimatedCardSize(*note), toCanvasID, {});
    try {
        m.store->moveNote(noteID, toCanvasID, landing, transferring);
    } catch (const std::exception &error) {
        m.reportActionError(QStringLiteral("메모를 옮기지 못했어요. "), error);
        return false;
    }

    if (targetGoal) {
        if (canvasServices.reloadGoalLinks)
            canvasServices.reloadGoalLinks();
    } else if (m.readingGoalCanvasIDs().contains(sourceCanvasID)) {
        if (canvasServices.reloadGoalLinks)
            canvasServices.reloadGoalLinks();
    } else if (canvasServices.refreshGoalProgress) {
        canvasServices.refreshGoalProgress();
    }
    if (targetHistory && canvasServices.setHistoryForNote)
        canvasServices.setHistoryForNote(*targetHistory, noteID);

    const bool wasShelved = m.shelfByNote.contains(noteID);
    const bool wasSelected = m.canvasSelection.id() == noteID;
    if (!follow && m.boardLink() && m.boardLink()->noteID == noteID)
        m.clearBoardLink();
    {
        ContentBatch batch(*this);
        m.changeNotes([&](NoteList &notes) {
            notes.updateID(noteID, [&](Note &n) {
                n.canvasID = toCanvasID;
                n.canvasPosition = landing;
            });
        });
    }
    MemoCanvasState state = m.canvasState();
    state.noteDidMove(noteID, toCanvasID);
    m.setCanvasState(std::move(state));
    ++model().canvasLayoutGeneration;
    if (wasShelved || m.bookshelfReadingGoalIDs().contains(noteID))
        m.reloadBookshelves();
    if (wasSelected) {
        if (follow)
            revealNote(noteID);
        else
            m.selectNote(std::nullopt);
    }
    m.refreshTodoProjection();
    m.retiredCanvases.modify([&](std::vector<MemoCanvas> &retired) {
        std::erase_if(retired, [&](const MemoCanvas &c) {
            return std::any_of(m.notes().begin(), m.notes().end(), [&](const Note &n) { return n.canvasID == c.id; });
        });
    });
    return true;
}

// --- card stacks and raise order ---

std::vector<QUuid> AppModelCanvasOperations::connectedNoteIDs(const QUuid &noteID) const
{
    std::vector<QUuid> result;
    const auto &all = model().connections();
    const auto found = all.find(noteID);
    if (found == all.end())
        return result;
    for (const auto &c : found->second) {
        if (c.isHidden)
            continue;
        const QUuid other = c.sourceID == noteID ? c.targetID : c.sourceID;
        if (other != noteID && std::find(result.begin(), result.end(), other) == result.end())
            result.push_back(other);
    }
    return result;
}

bool AppModelCanvasOperations::toggleCardStack(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    auto stacks = m.cardStacks();
    if (stacks.erase(noteID)) {
        m.cardStacks = std::move(stacks);
        return true;
    }
    const std::vector<QUuid> connected = connectedNoteIDs(noteID);
    if (connected.empty())
        return false;
    std::set<QUuid> members(connected.begin(), connected.end());
    for (const QUuid &id : connected) {
        const auto absorbed = stacks.find(id);
        if (absorbed == stacks.end())
            continue;
        members.insert(absorbed->second.begin(), absorbed->second.end());
        stacks.erase(absorbed);
    }
    members.erase(noteID);
    std::vector<QUuid> ordered(members.begin(), members.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const QUuid &a, const QUuid &b) { return uuidText(a) < uuidText(b); });
    stacks[noteID] = std::move(ordered);
    m.cardStacks = std::move(stacks);
    return true;
}

bool AppModelCanvasOperations::dissolveCardStack(const QUuid &memberID)
{
    assertMainThread();
    AppModel &m = model();
    auto stacks = m.cardStacks();
    for (auto it = stacks.begin(); it != stacks.end(); ++it) {
        if (std::find(it->second.begin(), it->second.end(), memberID) != it->second.end()) {
            stacks.erase(it);
            m.cardStacks = std::move(stacks);
            return true;
        }
    }
    return false;
}

bool AppModelCanvasOperations::isStackedCard(const QUuid &noteID) const
{
    for (const auto &[front, members] : model().cardStacks()) {
        if (std::find(members.begin(), members.end(), noteID) != members.end())
            return true;
    }
    return false;
}

void AppModelCanvasOperations::raiseCardGroup(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    std::vector<QUuid> candidates;
    if (const auto found = m.connections().find(noteID); found != m.connections().end()) {
        for (const auto &c : found->second) {
            if (!c.isHidden)
                candidates.push_back(c.sourceID == noteID ? c.targetID : c.sourceID);
        }
    }
    if (note->aiOrigin)
        candidates.push_back(note->aiOrigin->sourceNoteID);
    if (m_aiChildrenRevision != m.browserNotesRevision) {
        m_aiChildren.clear();
        for (const auto &n : m.notes()) {
            if (n.aiOrigin)
                m_aiChildren[n.aiOrigin->sourceNoteID].emplace_back(n.id, n.canvasID);
        }
        m_aiChildrenRevision = m.browserNotesRevision;
    }
    if (const auto children = m_aiChildren.find(noteID); children != m_aiChildren.end()) {
        for (const auto &[child, canvas] : children->second) {
            if (canvas == note->canvasID)
                candidates.push_back(child);
        }
    }
    std::vector<QUuid> group;
    for (const QUuid &id : candidates) {
        if (id == noteID)
            continue;
        const auto other = m.note(id);
        if (other && other->canvasID == note->canvasID)
            group.push_back(id);
    }
    group.push_back(noteID);

    // Already on top: every member stamped, rising along the group, nothing else above.
    auto &order = m.cardRaiseOrder;
    const auto stampOf = [&](const QUuid &id) -> std::optional<quint64> {
        const auto it = order.find(id);
        return it == order.end() ? std::nullopt : std::optional(it->second);
    };
    bool onTop = order.size() >= group.size();
    std::optional<quint64> previous;
    for (const QUuid &id : group) {
        const auto stamp = stampOf(id);
        if (!onTop || !stamp || (previous && *stamp <= *previous)) {
            onTop = false;
            break;
        }
        previous = stamp;
    }
    if (onTop) {
        const quint64 first = *stampOf(group.front());
        const auto above = std::count_if(order.begin(), order.end(), [&](const auto &e) { return e.second >= first; });
        onTop = static_cast<std::size_t>(above) == group.size();
    }
    if (onTop)
        return;
    quint64 next = 1;
    for (const auto &[id, stamp] : order)
        next = std::max(next, stamp + 1);
    for (std::size_t i = 0; i < group.size(); ++i)
        order[group[i]] = next + i;
    if (order.size() > raiseOrderLimit) {
        std::vector<std::pair<quint64, QUuid>> byStamp;
        byStamp.reserve(order.size());
        for (const auto &[id, stamp] : order)
            byStamp.emplace_back(stamp, id);
        std::sort(byStamp.begin(), byStamp.end());
        const std::size_t excess = order.size() - raiseOrderLimit;
        for (std::size_t i = 0; i < excess; ++i)
            order.erase(byStamp[i].second);
    }
    ++m.cardRaiseRevision;
    sendContentChangeNotice();
}

// --- free positions ---

std::set<QUuid> AppModelCanvasOperations::sameDayNoteIDs(Date day) const
{
    const AppModel &m = model();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(day.secondsSince1970 * 1000)));
    const QDateTime start = local.date().startOfDay();
    const QDateTime end = local.date().addDays(1).startOfDay();
    const double from = static_cast<double>(start.toMSecsSinceEpoch()) / 1000;
    const double to = static_cast<double>(end.toMSecsSinceEpoch()) / 1000;
    std::set<QUuid> ids;
    for (const auto &n : m.notes()) {
        if (n.canvasID == m.selectedCanvasID() && n.createdAt.secondsSince1970 >= from && n.createdAt.secondsSince1970 < to)
            ids.insert(n.id);
    }
    return ids;
}

std::vector<std::pair<QUuid, QRectF>> AppModelCanvasOperations::canvasCardFrames(const QUuid &canvasID) const
{
    const AppModel &m = model();
    std::vector<std::pair<QUuid, QRectF>> frames;
    for (const auto &n : m.notes()) {
        if (n.canvasID != canvasID || n.archivedAt || !n.canvasPosition || m.shelfByNote.contains(n.id))
            continue;
        const QSizeF size(n.canvasWidth.value_or(newCardWidth), n.canvasHeight.value_or(newCardHeight));
        frames.emplace_back(n.id, QRectF(QPointF(n.canvasPosition->x, n.canvasPosition->y), size));
    }
    return frames;
}

QPointF AppModelCanvasOperations::freeCanvasPosition(const QUuid &canvasID, const std::vector<QRectF> &extraRects,
                                                     const std::optional<QUuid> &leavingOutShelf,
                                                     const std::optional<Date> &day, QSizeF size,
                                                     QPointF preferred) const
{
    const std::set<QUuid> sameDay = day ? sameDayNoteIDs(*day) : std::set<QUuid>{};
    std::vector<QRectF> avoid;
    for (auto [id, frame] : canvasCardFrames(canvasID)) {
        // On a day-laid canvas a card of the same day keeps room for its date line.
        if (sameDay.contains(id))
            frame.setHeight(frame.height() + 44);
        avoid.push_back(frame);
    }
    if (canvasServices.shelfFrames) {
        for (const auto &[shelf, frame] : canvasServices.shelfFrames(canvasID)) {
            if (shelf != leavingOutShelf)
                avoid.push_back(frame);
        }
    }
    avoid.insert(avoid.end(), extraRects.begin(), extraRects.end());
    return FreeCanvasPlacement::freePosition(avoid, size, preferred);
}

std::optional<double> AppModelCanvasOperations::shelfWidth(const QUuid &shelfID) const
{
    const AppModel &m = model();
    if (!m.store || !canvasServices.shelfFrames)
        return std::nullopt;
    for (const auto &shelf : m.store->canvasBookshelves()) {
        if (shelf.id != shelfID)
            continue;
        for (const auto &[id, frame] : canvasServices.shelfFrames(shelf.canvasID)) {
            if (id == shelfID)
                return frame.width();
        }
    }
    return std::nullopt;
}

void AppModelCanvasOperations::makeRoomForWidenedShelf(const QUuid &shelfID, std::optional<double> previousWidth,
                                                       bool isNew)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || !canvasServices.shelfFrames)
        return;
    std::optional<CanvasBookshelf> shelf;
    std::vector<CanvasBookshelf> all;
    try {
        all = m.store->canvasBookshelves();
    } catch (const std::exception &) {
        return;
    }
    for (const auto &s : all) {
        if (s.id == shelfID)
            shelf = s;
    }
    if (!shelf)
        return;
    const auto shelves = canvasServices.shelfFrames(shelf->canvasID);
    const auto own = std::find_if(shelves.begin(), shelves.end(), [&](const auto &e) { return e.first == shelfID; });
    if (own == shelves.end())
        return;
    const QRectF widened = own->second;
    const double w = widened.width();
    if (!(isNew ? w > 0.5 : w > previousWidth.value_or(0) + 0.5))
        return;

    // Cards and shelves share one key space: ids never collide between them.
    std::vector<FreeCanvasPlacement::PlacedItem<QUuid>> items;
    std::set<QUuid> shelfIDs;
    for (const auto &[id, frame] : canvasCardFrames(shelf->canvasID))
        items.push_back({id, frame});
    for (const auto &[id, frame] : shelves) {
        shelfIDs.insert(id);
        if (id != shelfID)
            items.push_back({id, frame});
    }
    std::set<QUuid> pinned;
    for (const auto &s : all) {
        if (s.canvasID == shelf->canvasID && s.isPinned)
            pinned.insert(s.id);
    }
    const auto moved = FreeCanvasPlacement::pushAside(widened, std::move(items), pinned);
    std::map<QUuid, NoteCanvasPosition> notePositions;
    std::map<QUuid, QPointF> shelfPositions;
    for (const auto &[id, frame] : moved) {
        const double x = FreeCanvasPlacement::clampedCoordinate(frame.left());
        const double y = FreeCanvasPlacement::clampedCoordinate(frame.top());
        if (shelfIDs.contains(id))
            shelfPositions[id] = QPointF(x, y);
        else
            notePositions[id] = NoteCanvasPosition{x, y};
    }
    if (!notePositions.empty() && canvasServices.moveNotePositions)
        canvasServices.moveNotePositions(notePositions);
    if (!shelfPositions.empty() && canvasServices.moveBookshelves)
        canvasServices.moveBookshelves(shelfPositions);
}

void AppModelCanvasOperations::trackingShelfGrowth(const std::optional<QUuid> &canvasID,
                                                   const std::function<void()> &body)
{
    if (!canvasID || !model().store || !canvasServices.shelfFrames) {
        body();
        return;
    }
    std::map<QUuid, double> before;
    for (const auto &[id, frame] : canvasServices.shelfFrames(*canvasID))
        before[id] = frame.width();
    body();
    for (const auto &[id, frame] : canvasServices.shelfFrames(*canvasID)) {
        const auto old = before.find(id);
        if (old == before.end() ? frame.width() > 0.5 : frame.width() > old->second + 0.5)
            makeRoomForWidenedShelf(id, old == before.end() ? std::nullopt : std::optional(old->second),
                                    old == before.end());
    }
}

} // namespace vossel
