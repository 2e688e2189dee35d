#include "vossel/CanvasTabs/CanvasTabStripState.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QCoreApplication>
#include <algorithm>

namespace vossel {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CanvasTabs", text);
}

} // namespace

const TabRowVocabulary &TabRowVocabulary::canvas()
{
    static const TabRowVocabulary words{
        QStringLiteral("canvas"),
        tr("새 메모 캔버스"),
        tr("캔버스 삭제"),
        tr("캔버스를 삭제합니다. 메모가 있으면 함께 삭제돼요"),
        tr("캔버스 이름 바꾸기"),
        tr("캔버스 이름"),
    };
    return words;
}

CanvasTabStripState::CanvasTabStripState(Later later, const TabRowVocabulary &words)
    : vocabulary(words), m_later(std::move(later))
{
}

// --- tabs ---

const MemoCanvas *CanvasTabStripState::canvas(const QUuid &id) const
{
    const auto it = std::find_if(inputs.canvases.begin(), inputs.canvases.end(),
                                 [&](const MemoCanvas &c) { return c.id == id; });
    return it == inputs.canvases.end() ? nullptr : &*it;
}

bool CanvasTabStripState::isActive(const QUuid &id) const
{
    return pressedID ? *pressedID == id : id == inputs.selectedCanvasID;
}

QString CanvasTabStripState::name(const MemoCanvas &c) const
{
    const auto it = inputs.displayNames.find(c.id);
    return it != inputs.displayNames.end() ? it->second : c.displayName();
}

int CanvasTabStripState::count(const QUuid &id) const
{
    if (!inputs.noteCounts)
        return 0;
    const auto it = inputs.noteCounts->find(id);
    return it == inputs.noteCounts->end() ? 0 : it->second;
}

QString CanvasTabStripState::kindSymbol(const MemoCanvas &c) const
{
    if (inputs.scheduleCanvasIDs.contains(c.id) || inputs.diaryCanvasIDs.contains(c.id))
        return QStringLiteral("calendar");
    if (c.goalID)
        return QStringLiteral("scope");
    if (c.historyID)
        return QStringLiteral("clock.arrow.circlepath");
    return {};
}

namespace {

QString kindName(const MemoCanvas &c)
{
    if (c.goalID)
        return tr("목표 캔버스");
    if (c.historyID)
        return tr("과거의 일 캔버스");
    return {};
}

QString lockNote(const MemoCanvas &c)
{
    if (c.goalID)
        return tr("이름은 목표를 따라 바뀝니다. 목표를 먼저 삭제해 주세요.");
    if (c.historyID)
        return tr("이름은 과거의 일을 따라 바뀝니다. 과거의 일을 먼저 삭제해 주세요.");
    return {};
}

} // namespace

QString CanvasTabStripState::toolTip(const MemoCanvas &c) const
{
    QString text = name(c);
    if (inputs.noteCounts)
        text += tr(" · 메모 %1개").arg(count(c.id));
    if (c.goalID || c.historyID)
        text += QStringLiteral(" · ") + kindName(c) + QStringLiteral(". ") + lockNote(c);
    return text;
}

QString CanvasTabStripState::accessibilityLabel(const MemoCanvas &c) const
{
    return c.goalID || c.historyID ? name(c) + QStringLiteral(" · ") + kindName(c) : name(c);
}

QString CanvasTabStripState::accessibilityValue(const MemoCanvas &c) const
{
    QStringList parts;
    if (inputs.noteCounts)
        parts << tr("메모 %1개").arg(count(c.id));
    if (inputs.shelfCanvasIDs.contains(c.id))
        parts << tr("책장");
    return parts.join(QStringLiteral(" · "));
}

QString CanvasTabStripState::identifier(const QString &part, const QUuid &id) const
{
    return vocabulary.identifierPrefix + u'-' + part + u'-' + uuidText(id);
}

void CanvasTabStripState::click(const QUuid &id)
{
    if (id == inputs.selectedCanvasID) {
        if (inputs.select)
            inputs.select(id);
        return;
    }
    pressedID = id;
    m_later(0.03, [this, id] {
        if (inputs.select)
            inputs.select(id);
        if (pressedID == id)
            pressedID.reset();
    });
}

void CanvasTabStripState::framesMeasured(const std::map<QUuid, QRectF> &frames)
{
    if (!drag.draggingID && frames != tabFrames)
        tabFrames = frames;
}

// --- dragging ---

bool CanvasTabStripState::canDrag(const QUuid &id) const
{
    return inputs.canWrite && inputs.canvases.size() >= 2 && inputs.pinnedFirstID != id;
}

std::optional<int> CanvasTabStripState::dropTarget(const QUuid &id, double translation) const
{
    const auto dragged = drag.frames.find(id);
    if (dragged == drag.frames.end())
        return std::nullopt;
    const double x = dragged->second.center().x() + translation;
    int target = 0;
    for (const auto &c : inputs.canvases) {
        if (c.id == id)
            continue;
        const auto frame = drag.frames.find(c.id);
        if (frame != drag.frames.end() && frame->second.center().x() < x)
            ++target;
    }
    if (target == 0 && inputs.pinnedFirstID && !inputs.canvases.empty()
        && inputs.canvases.front().id == *inputs.pinnedFirstID)
        target = 1;
    return target;
}

void CanvasTabStripState::dragChanged(const QUuid &id, double translation)
{
    if (!canDrag(id))
        return;
    if (drag.draggingID != id) {
        drag.frames = tabFrames;
        drag.draggingID = id;
    }
    drag.translation = translation;
    const auto target = dropTarget(id, translation);
    if (target != drag.dropTarget)
        drag.dropTarget = target;
}

void CanvasTabStripState::dragEnded(const QUuid &id, double translation)
{
    const auto target = drag.draggingID == id ? dropTarget(id, translation) : std::nullopt;
    if (target && inputs.move)
        inputs.move(id, *target);
    drag = TabDragState{};
}

double CanvasTabStripState::dragOffset(const QUuid &id) const
{
    if (!drag.draggingID)
        return 0;
    if (*drag.draggingID == id)
        return drag.translation;
    if (!drag.dropTarget)
        return 0;
    const auto indexOf = [&](const QUuid &x) -> std::optional<int> {
        const auto it = std::find_if(inputs.canvases.begin(), inputs.canvases.end(),
                                     [&](const MemoCanvas &c) { return c.id == x; });
        return it == inputs.canvases.end() ? std::nullopt : std::optional(int(it - inputs.canvases.begin()));
    };
    const auto d = indexOf(*drag.draggingID);
    const auto m = indexOf(id);
    if (!d || !m)
        return 0;
    const auto &frames = drag.frames.empty() ? tabFrames : drag.frames;
    const auto frame = frames.find(*drag.draggingID);
    if (frame == frames.end())
        return 0;
    const double w = frame->second.width() + 4;
    const int t = *drag.dropTarget;
    if (*d < *m)
        return t >= *m ? -w : 0;
    if (*d > *m)
        return t <= *m ? w : 0;
    return 0;
}

// --- add menu ---

CanvasTabStripState::AddMenu CanvasTabStripState::addMenu() const
{
    return {inputs.canWrite, inputs.canWrite && static_cast<bool>(inputs.createGoal),
            inputs.canWrite && static_cast<bool>(inputs.createSchedule)};
}

void CanvasTabStripState::createCanvas()
{
    if (!inputs.canWrite || !inputs.create)
        return;
    if (const auto id = inputs.create(); id && inputs.select)
        inputs.select(*id);
}

void CanvasTabStripState::createGoalCanvas()
{
    if (inputs.canWrite && inputs.createGoal)
        inputs.createGoal();
}

void CanvasTabStripState::createScheduleCanvas()
{
    if (!inputs.canWrite || !inputs.createSchedule)
        return;
    if (const auto id = inputs.createSchedule(); id && inputs.select)
        inputs.select(*id);
}

void CanvasTabStripState::openArchive()
{
    if (inputs.canWrite)
        archivePresented = true;
}

// --- archive popover ---

std::vector<CanvasArchiveSection> CanvasTabStripState::archiveSections() const
{
    std::vector<CanvasArchiveSection> sections = {
        {tr("목표 캔버스"), QStringLiteral("scope"), QStringLiteral("goals"), {}},
        {tr("메모 캔버스"), QStringLiteral("note.text"), QStringLiteral("memos"), {}},
        {tr("과거의 일 캔버스"), QStringLiteral("clock.arrow.circlepath"), QStringLiteral("history"), {}},
    };
    CanvasArchiveSection shelves{tr("책장 보관함"), QStringLiteral("books.vertical"), QStringLiteral("shelves"), {}};
    for (const auto &c : inputs.archivedCanvases) {
        if (!c.hiddenAt || c.deletedAt)
            continue;
        if (inputs.shelfCanvasIDs.contains(c.id))
            shelves.canvases.push_back(c);
        else if (c.goalID)
            sections[0].canvases.push_back(c);
        else if (c.historyID)
            sections[2].canvases.push_back(c);
        else
            sections[1].canvases.push_back(c);
    }
    if (!shelves.canvases.empty())
        sections.push_back(std::move(shelves));
    return sections;
}

void CanvasTabStripState::restore(const QUuid &id)
{
    if (!canRestore())
        return;
    if (!inputs.restoreCanvas(id))
        return;
    archivePresented = false;
    if (inputs.select)
        inputs.select(id);
}

// --- tab menu and popovers ---

std::vector<TabMenuEntry> CanvasTabStripState::menuEntries(const QUuid &id) const
{
    std::vector<TabMenuEntry> entries;
    const MemoCanvas *c = canvas(id);
    if (!c)
        return entries;
    using K = TabMenuEntry::Kind;
    using A = TabMenuEntry::Action;
    const bool plain = isPlain(*c);
    const bool day = inputs.scheduleCanvasIDs.contains(id);
    const bool write = inputs.canWrite;
    const auto divider = [&] { entries.push_back({K::divider, A::none, {}, {}, {}, {}, true, false}); };
    if (c->goalID && inputs.editGoal) {
        entries.push_back({K::action, A::editGoal, tr("목표 캔버스 수정하기"), {}, identifier(QStringLiteral("edit-goal"), id),
                           {}, write, false});
        divider();
    }
    if (plain) {
        const bool renamable = !inputs.canRename || inputs.canRename(id);
        entries.push_back({K::action, A::rename, vocabulary.renameTitle, {}, {}, {}, write && renamable, false});
        if (inputs.convertToGoal && !day)
            entries.push_back({K::action, A::convertToGoal, tr("목표 캔버스로 바꾸기"), {},
                               identifier(QStringLiteral("convert-goal"), id),
                               tr("이 캔버스와 메모를 그대로 두고 새 목표의 캔버스로 만들어요"), write, false});
        divider();
    }
    if (inputs.shareCanvas)
        entries.push_back({K::action, A::share, tr("캔버스 공유…"), {}, identifier(QStringLiteral("share"), id),
                           tr("메모와 책장을 파일로 만들어 다른 사람에게 보낼 수 있어요"), true, false});
    if (inputs.archiveCanvas && !day)
        entries.push_back({K::action, A::archive, tr("캔버스 보관함으로 보내기"), {},
                           identifier(QStringLiteral("archive"), id),
                           tr("메모를 그대로 두고 캔버스 탭을 보관함으로 옮깁니다"), write, false});
    if (c->goalID && inputs.deleteGoal)
        entries.push_back({K::action, A::deleteGoal, tr("목표 캔버스 삭제하기"), {},
                           identifier(QStringLiteral("delete-goal"), id), {}, write, true});
    if (plain) {
        const auto reason = inputs.deletionReason ? inputs.deletionReason(id) : std::nullopt;
        const QString title =
            vocabulary.identifierPrefix == QStringLiteral("canvas") ? tr("캔버스 삭제하기") : vocabulary.deleteTitle;
        entries.push_back({K::action, A::deleteCanvas, title, {}, {}, reason.value_or(vocabulary.deleteHelp),
                           write && !reason, true});
    }
    if (c->historyID) {
        divider();
        entries.push_back({K::label, A::none, tr("과거의 일 캔버스"), QStringLiteral("clock.arrow.circlepath"), {}, {},
                           false, false});
        entries.push_back({K::note, A::none, tr("과거의 일을 먼저 삭제해 주세요."), {}, {}, {}, false, false});
    }
    return entries;
}

void CanvasTabStripState::startRename(const QUuid &id)
{
    const MemoCanvas *c = canvas(id);
    if (!inputs.canWrite || !c || !isPlain(*c) || (inputs.canRename && !inputs.canRename(id)))
        return;
    renameDraft = c->displayName();
    renameCanvasID = id;
}

bool CanvasTabStripState::canSaveRename() const
{
    return !text::trimmedWhiteSpaceProperty(renameDraft).isEmpty();
}

void CanvasTabStripState::commitRename()
{
    if (!inputs.canWrite || !renameCanvasID)
        return;
    const MemoCanvas *c = canvas(*renameCanvasID);
    if (!c || !isPlain(*c) || (inputs.canRename && !inputs.canRename(c->id)) || !inputs.rename)
        return;
    if (inputs.rename(c->id, renameDraft))
        renameCanvasID.reset();
}

void CanvasTabStripState::renameDismissed(const QUuid &id)
{
    if (renameCanvasID == id)
        renameCanvasID.reset();
}

void CanvasTabStripState::deleteDismissed(const QUuid &id)
{
    if (deleteCanvasID == id)
        deleteCanvasID.reset();
}

int CanvasTabStripState::deleteCount(const QUuid &id) const
{
    return inputs.deletionMemoCount ? inputs.deletionMemoCount(id) : 0;
}

void CanvasTabStripState::requestDelete(const QUuid &id)
{
    if (!inputs.canWrite)
        return;
    if (deleteCount(id) < 1) {
        if (inputs.deleteCanvas)
            inputs.deleteCanvas(id);
        return;
    }
    deleteCanvasID = id;
}

QString CanvasTabStripState::deleteQuestion(const QUuid &id) const
{
    const MemoCanvas *c = canvas(id);
    return tr("‘%1’ 캔버스를 삭제할까요?").arg(c ? name(*c) : QString());
}

QString CanvasTabStripState::deleteDetail(const QUuid &id) const
{
    return tr("캔버스를 삭제하면 캔버스의 메모 %1개도 함께 삭제돼요.").arg(deleteCount(id));
}

std::optional<DestructiveConfirmation> CanvasTabStripState::confirmDeleteInPopover()
{
    if (!deleteCanvasID)
        return std::nullopt;
    const QUuid id = *deleteCanvasID;
    deleteCanvasID.reset();
    const MemoCanvas *c = canvas(id);
    return DestructiveConfirmation{tr("정말 삭제할까요?"),
                                   tr("‘%1’ 캔버스와 메모 %2개는 되돌릴 수 없어요.")
                                       .arg(c ? name(*c) : QString())
                                       .arg(deleteCount(id)),
                                   tr("삭제")};
}

DestructiveConfirmation CanvasTabStripState::goalDeletion(const QUuid &id) const
{
    const MemoCanvas *c = canvas(id);
    const int n = deleteCount(id);
    return {tr("‘%1’ 목표를 삭제할까요?").arg(c ? name(*c) : QString()),
            n < 1 ? tr("목표와 캔버스를 함께 삭제해요. 삭제한 목표는 되돌릴 수 없어요.")
                  : tr("목표와 캔버스를 함께 삭제해요. 캔버스의 메모 %1개는 휴지통으로 옮겨져요. 삭제한 목표는 "
                       "되돌릴 수 없어요.")
                        .arg(n),
            tr("목표 캔버스 삭제")};
}

bool CanvasTabStripState::archive(const QUuid &id)
{
    return inputs.canWrite && inputs.archiveCanvas && inputs.archiveCanvas(id);
}

} // namespace vossel
