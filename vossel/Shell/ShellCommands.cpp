#include "vossel/Shell/ShellCommands.h"

#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Shell/EditorShortcuts.h"

#include <algorithm>

namespace vossel::ShellCommands {

QString tabTitle(int n)
{
    return QStringLiteral("%1번째 탭").arg(n);
}

int tabDigit(int n)
{
    return n % 10;
}

QKeySequence tabKey(int n)
{
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + tabDigit(n)));
}

std::vector<Game> games()
{
    return {
        {QStringLiteral("단어 타자 게임"), 0, QKeySequence(Qt::META | Qt::Key_1)},
        {QStringLiteral("단문 타자 게임"), 1, QKeySequence(Qt::META | Qt::Key_2)},
        {QStringLiteral("영어 단어 맞추기"), 2, QKeySequence(Qt::META | Qt::Key_3)},
        {QStringLiteral("영어 문장 맞추기"), 3, QKeySequence(Qt::META | Qt::Key_4)},
    };
}

void newMemo(ShellModelHooks &model, bool keyWindowIsMemoWindow)
{
    if (!keyWindowIsMemoWindow) {
        const auto destination = ShellModelHooks::call(model.libraryDestination, LibraryDestination::canvas);
        if (destination == LibraryDestination::archive) {
            if (const auto canvas = ShellModelHooks::call(model.archivedCanvasPresentation, std::optional<QUuid>())) {
                ShellModelHooks::call(model.createNewMemo, std::optional<QUuid>(), *canvas);
                return;
            }
            if (ShellModelHooks::call(model.memoBrowserHasQuery, false)) {
                ShellModelHooks::call(model.createMemoInArchiveFolder, std::optional<QUuid>(),
                                      ShellModelHooks::call(model.selectedArchiveFolderID, std::optional<QUuid>()));
                return;
            }
        }
        ShellModelHooks::run(model.newMemoFromCommand);
        return;
    }
    ShellModelHooks::call(model.nextNoteSlot, std::optional<QUuid>(), true);
}

void toggleInbox(ShellModelHooks &model)
{
    InboxCanvasController &inbox = InboxCanvasController::shared();
    const auto preferences = ShellModelHooks::call(model.preferences, std::shared_ptr<UserDefaults>());
    if (!preferences)
        return;
    inbox.preferences = preferences;
    if (inboxEnabledPreference(*preferences))
        inbox.switchOff();
    else
        inbox.setEnabled(true, preferences);
}

void openInbox(ShellModelHooks &model)
{
    InboxCanvasController &inbox = InboxCanvasController::shared();
    const auto preferences = ShellModelHooks::call(model.preferences, std::shared_ptr<UserDefaults>());
    if (preferences && !inboxEnabledPreference(*preferences))
        inbox.setEnabled(true, preferences);
    inbox.open(true);
}

void quitCompletely(const std::function<void()> &requestTermination)
{
    InboxOnlyMode &mode = InboxOnlyMode::shared();
    mode.quitsCompletely = true;
    if (requestTermination)
        requestTermination();
    // Reached only when the quit was cancelled: a later plain quit keeps the inbox again.
    mode.quitsCompletely = false;
}

std::vector<Note> recentMemos(const std::vector<Note> &suggestionNotes)
{
    std::vector<Note> recent;
    for (const Note &note : suggestionNotes)
        if (!note.archivedAt)
            recent.push_back(note);
    std::stable_sort(recent.begin(), recent.end(),
                     [](const Note &a, const Note &b) { return a.updatedAt.secondsSince1970 > b.updatedAt.secondsSince1970; });
    if (recent.size() > 5)
        recent.resize(5);
    return recent;
}

std::vector<TrayItem> trayItems(const TrayInputs &inputs)
{
    using K = TrayItem::Kind;
    using R = TrayItem::Role;
    std::vector<TrayItem> items;
    items.push_back({K::action, R::newMemo, newMemoTitle, newMemoKey, inputs.storeOpen, {}});
    if (inputs.globalShortcutError) {
        items.push_back({K::caption, R::shortcutError, *inputs.globalShortcutError, {}, false, {}});
        items.push_back({K::action, R::retryShortcut, QStringLiteral("전역 단축키 다시 등록"), {}, true, {}});
    } else {
        const QString keys = KeyShortcut::displayText(KeyShortcut::shiftBit | KeyShortcut::commandBit, QStringLiteral("N"));
        items.push_back({K::caption, R::shortcutHint, QStringLiteral("어디서나 새 메모  ") + keys, {}, false, {}});
    }
    items.push_back({K::action, R::openCanvas, QStringLiteral("메모 캔버스 열기"), {}, true, {}});
    items.push_back({K::action, R::openArchive, QStringLiteral("보관함 열기"), {}, true, {}});
    items.push_back({K::separator, R::none, {}, {}, true, {}});
    for (const Note &note : recentMemos(inputs.suggestionNotes))
        items.push_back({K::action, R::recentMemo, note.displayTitle(), {}, true, note.id});
    if (inputs.libraryHasNotes)
        items.push_back({K::separator, R::none, {}, {}, true, {}});
    items.push_back({K::action, R::settings, QStringLiteral("설정…"), {}, true, {}});
    items.push_back({K::separator, R::none, {}, {}, true, {}});
    items.push_back({K::action, R::toggleInbox, InboxOnlyMode::inboxToggleTitle(inputs.inboxOn), {}, true, {}});
    items.push_back({K::action, R::quit, quitTitle, quitKey, true, {}});
    if (inputs.inboxOn)
        items.push_back({K::action, R::fullQuit, InboxOnlyMode::fullQuitTitle(), fullQuitKey, true, {}});
    return items;
}

} // namespace vossel::ShellCommands
