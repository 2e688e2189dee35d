#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/Shell/ShellModelHooks.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

class StickyWindowCoordinator;

// The application's commands as plain decisions: titles, keys, when they are offered, and
// what each does to the model. The menu bar and the tray menu are built from these.
namespace ShellCommands {

inline const QString newMemoTitle = QStringLiteral("새 메모");
inline const QString importCanvasTitle = QStringLiteral("캔버스 가져오기…");
inline const QString openIndexTitle = QStringLiteral("색인 열기");
inline const QString goToTabTitle = QStringLiteral("캔버스 탭으로 가기");
inline const QString checkForUpdatesTitle = QStringLiteral("업데이트 확인…");
inline const QString quitTitle = QStringLiteral("vossel 종료");
inline const QString libraryWindowTitle = QStringLiteral("vossel");
inline const QString inboxWindowTitle = QStringLiteral("Inbox");
inline const QString gamesMenuTitle = QStringLiteral("퓸");

// ⌘ is Ctrl, ⌥ Alt, ⌃ Meta.
inline const QKeySequence newMemoKey{Qt::CTRL | Qt::Key_N};
inline const QKeySequence quitKey{Qt::CTRL | Qt::Key_Q};
inline const QKeySequence fullQuitKey{Qt::CTRL | Qt::ALT | Qt::Key_Q};
inline const QKeySequence inboxToggleKey{Qt::CTRL | Qt::ALT | Qt::Key_I};

// "n번째 탭" and its key: Ctrl with the last digit of n (the tenth tab is Ctrl+0).
QString tabTitle(int n);
int tabDigit(int n);
QKeySequence tabKey(int n);

struct Game
{
    QString title;
    int index;
    QKeySequence key;
};
std::vector<Game> games();

// New Memo from the File menu: the archive's canvas or folder when the library shows one,
// else the user's destination setting; a memo window as the active window makes the memo
// in a window of its own.
void newMemo(ShellModelHooks &model, bool keyWindowIsMemoWindow);

// Switches the inbox off (quitting completely in inbox-only mode), or on.
void toggleInbox(ShellModelHooks &model);
// "Inbox" in the window menu: switches the inbox on when off, then shows its panel.
void openInbox(ShellModelHooks &model);
// Asks to terminate with the inbox fallback suppressed; the flag is cleared again when the
// request comes back (the quit was cancelled).
void quitCompletely(const std::function<void()> &requestTermination);

// The tray menu's recent memos: unarchived suggestion memos, newest updatedAt first (ties
// keep their order), at most five.
std::vector<Note> recentMemos(const std::vector<Note> &suggestionNotes);

// The tray menu, top to bottom.
struct TrayItem
{
    enum class Kind { action, caption, separator };
    enum class Role {
        newMemo,
        shortcutError,
        retryShortcut,
        shortcutHint,
        openCanvas,
        openArchive,
        recentMemo,
        settings,
        toggleInbox,
        quit,
        fullQuit,
        none
    };
    Kind kind = Kind::action;
    Role role = Role::none;
    QString title;
    QKeySequence key;
    bool enabled = true;
    std::optional<QUuid> noteID;
};
struct TrayInputs
{
    bool storeOpen = false;
    std::optional<QString> globalShortcutError;
    bool inboxOn = false;
    std::vector<Note> suggestionNotes;
    bool libraryHasNotes = false;
};
std::vector<TrayItem> trayItems(const TrayInputs &inputs);

} // namespace ShellCommands

} // namespace vossel
