#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Shell/LibraryWindow.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselApp.h"
#include "vossel/Shell/VosselAppDelegate.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace vossel;
using namespace vossel::testing;

namespace {
QStringList titles(const QMenu &menu)
{
    QStringList list;
    for (QAction *a : menu.actions())
        list << (a->isSeparator() ? QStringLiteral("—") : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
    return list;
}
} // namespace

TEST(VosselApp, LibraryWindowMenusAndTrayMenuAsTheUserSeesThem)
{
    FakeModel model;
    model.addNote(QStringLiteral("장보기 목록"));
    model.hooks.suggestionNotes = model.hooks.notes;
    StickyWindowCoordinator coordinator(StickyWindowCoordinator::PresentationMode::offscreen);
    InboxEnabledState::shared().setOn(true);
    VosselApp app(nullptr, model.hooks, {}, {}, coordinator);
    app.start();
    LibraryWindow &library = app.libraryWindow();
    EXPECT_EQ(library.objectName(), "library");
    EXPECT_EQ(library.windowTitle(), "vossel");
    EXPECT_EQ(library.size(), QSize(1320, 850));
    EXPECT_EQ(app.delegate().model(), &app.hooks());

    QStringList menus;
    for (QAction *a : app.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"vossel", "파일", "보기", "윈도우", "퓸"}));
    auto *application = app.menuBar()->findChild<QMenu *>("menu-application");
    EXPECT_EQ(titles(*application), (QStringList{"업데이트 확인…", "—", "설정… Ctrl+,", "—", "Inbox 끄기 Ctrl+Alt+I", "—",
                                                 "vossel 종료 Ctrl+Q", "vossel 완전 종료하기 Ctrl+Alt+Q"}));
    EXPECT_EQ(titles(*app.menuBar()->findChild<QMenu *>("menu-file")), (QStringList{"새 메모 Ctrl+N", "캔버스 가져오기…"}));
    const auto tabs = titles(*app.menuBar()->findChild<QMenu *>("menu-tabs"));
    EXPECT_EQ(tabs.back(), "10번째 탭 Ctrl+0");
    EXPECT_EQ(titles(*app.menuBar()->findChild<QMenu *>("menu-games")).front(), "단어 타자 게임 Meta+1");

    // The offscreen platform has no hot-key service, so the tray shows the retry.
    app.rebuildTrayMenu();
    const QStringList tray = titles(app.trayMenu());
    EXPECT_EQ(tray.front(), "새 메모 Ctrl+N");
    EXPECT_TRUE(tray.contains("전역 단축키 다시 등록"));
    EXPECT_TRUE(tray.contains("장보기 목록"));
    EXPECT_EQ(tray.back(), "vossel 완전 종료하기 Ctrl+Alt+Q");

    InboxEnabledState::shared().setOn(false);
    EXPECT_EQ(titles(*application).back(), "vossel 종료 Ctrl+Q");
    EXPECT_EQ(titles(app.trayMenu()).back(), "vossel 종료 Ctrl+Q");
    InboxEnabledState::shared().setOn(true);

    library.grab().save(QStringLiteral("library-window.png"));
    app.trayMenu().adjustSize();
    app.trayMenu().grab().save(QStringLiteral("tray-menu.png"));
    application->grab().save(QStringLiteral("application-menu.png"));
}
