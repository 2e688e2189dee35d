#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Shell/ShellCommands.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselAppDelegate.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QMimeData>

using namespace vossel;
using namespace vossel::testing;
using Reply = VosselAppDelegate::TerminateReply;

namespace {
GlobalNewNoteShortcut::RegistrationFunctions fakeHotKeys(GlobalNewNoteShortcut::Status status)
{
    GlobalNewNoteShortcut::RegistrationFunctions f;
    f.install = [](GlobalNewNoteShortcut::Handler, void *, GlobalNewNoteShortcut::Ref *ref) {
        *ref = 1;
        return GlobalNewNoteShortcut::noErr;
    };
    f.register_ = [status](std::uint32_t, std::uint32_t, GlobalNewNoteShortcut::HotKeyID, std::uint32_t,
                           GlobalNewNoteShortcut::Ref *ref) {
        *ref = status == 0 ? 2 : 0;
        return status;
    };
    f.unregister = [](GlobalNewNoteShortcut::Ref) { return GlobalNewNoteShortcut::noErr; };
    f.remove = [](GlobalNewNoteShortcut::Ref) { return GlobalNewNoteShortcut::noErr; };
    return f;
}

struct DelegateFixture : ::testing::Test
{
    FakeModel model;
    StickyWindowCoordinator coordinator{StickyWindowCoordinator::PresentationMode::recording};
    int alerts = 0;
    std::unique_ptr<VosselAppDelegate> delegate;

    void make(Environment environment = {}, QStringList arguments = {},
              GlobalNewNoteShortcut::Status hotKeyStatus = GlobalNewNoteShortcut::noErr)
    {
        delegate = std::make_unique<VosselAppDelegate>(environment, arguments, coordinator);
        delegate->hotKeyFunctions = fakeHotKeys(hotKeyStatus);
        delegate->showModalAlert = [this](const QString &message, const QString &, const QString &button) {
            EXPECT_EQ(message, "저장하지 못한 메모가 있어요");
            EXPECT_EQ(button, "계속 편집");
            ++alerts;
        };
        delegate->applicationWillFinishLaunching();
    }
    void TearDown() override
    {
        InboxOnlyMode::shared().exit();
        InboxOnlyMode::shared().quitsCompletely = false;
        InboxOnlyMode::shared().systemIsEnding = false;
    }
};
} // namespace

TEST_F(DelegateFixture, QuitFallsBackToInboxOnlyModeOnlyWhenEverythingAllowsIt)
{
    struct Case
    {
        const char *name;
        bool dataDirectorySet, inboxOn, quitsCompletely, systemEnding;
        Reply reply;
    };
    const Case cases[] = {
        {"inbox on", false, true, false, false, Reply::cancel},
        {"inbox off", false, false, false, false, Reply::now},
        {"full quit", false, true, true, false, Reply::now},
        {"session ends", false, true, false, true, Reply::now},
        {"isolated data folder", true, true, false, false, Reply::now},
    };
    for (const Case &c : cases) {
        Environment environment;
        if (c.dataDirectorySet)
            environment[QStringLiteral("WEMBI_DATA_DIR")] = QString();
        make(environment);
        model.preferences->setBool(InboxKeys::enabled, c.inboxOn);
        delegate->setModel(&model.hooks);
        InboxOnlyMode::shared().quitsCompletely = c.quitsCompletely;
        InboxOnlyMode::shared().systemIsEnding = c.systemEnding;
        model.prepared = 0;
        EXPECT_EQ(delegate->terminationReply(), c.reply) << c.name;
        EXPECT_EQ(InboxOnlyMode::shared().isActive(), c.reply == Reply::cancel) << c.name;
        EXPECT_EQ(model.prepared, c.reply == Reply::now ? 1 : 0) << c.name;
        TearDown();
    }
}

TEST_F(DelegateFixture, AnUnsavableMemoKeepsTheProcessAndTheOthersAreStillSaved)
{
    make();
    model.preferences->setBool(InboxKeys::enabled, false);
    delegate->setModel(&model.hooks);
    const QUuid a = model.addNote(), b = model.addNote(), c = model.addNote();
    model.dirty = {a, b, c};
    model.failingSaves = {b};
    EXPECT_EQ(delegate->terminationReply(), Reply::cancel);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(model.saved.size(), 2u);
    EXPECT_EQ(model.prepared, 0);
    EXPECT_FALSE(InboxOnlyMode::shared().isActive());
    // Without a model nothing holds the quit.
    delegate->setModel(nullptr);
    EXPECT_EQ(delegate->terminationReply(), Reply::now);
}

TEST_F(DelegateFixture, HotKeyOutcomeIsPublishedAndRetriedFromScratch)
{
    make({}, {}, GlobalNewNoteShortcut::eventHotKeyExistsErr);
    delegate->setModel(&model.hooks);
    ASSERT_TRUE(model.shortcutError);
    EXPECT_EQ(*model.shortcutError, "Ctrl+Shift+N 전역 단축키를 등록하지 못했어요. 다른 앱의 단축키 설정을 확인한 뒤 다시 "
                                    "시도해 주세요.");
    delegate->hotKeyFunctions = fakeHotKeys(GlobalNewNoteShortcut::noErr);
    // The shortcut keeps the functions it was made with; a retry with a working system
    // needs a new delegate here, as in the application a retry asks the same system again.
    make();
    delegate->setModel(&model.hooks);
    EXPECT_EQ(model.shortcutError, std::nullopt);
    ASSERT_TRUE(delegate->globalNewNoteShortcut()->registration());
    delegate->setModel(&model.hooks); // the same model: nothing happens
    delegate->setModel(nullptr);
    EXPECT_FALSE(delegate->globalNewNoteShortcut()->registration());
}

TEST_F(DelegateFixture, AnIsolatedRunRegistersNoHotKeyAndNoLoginLaunch)
{
    make({{QStringLiteral("WEMBI_DATA_DIR"), QStringLiteral("/tmp/x")}}, {InboxOnlyMode::launchedAtLoginArgument});
    delegate->setModel(&model.hooks);
    EXPECT_FALSE(delegate->globalNewNoteShortcut());
    EXPECT_FALSE(delegate->launchedForInbox());
}

TEST_F(DelegateFixture, ALoginLaunchEntersInboxOnlyModeWhenTheInboxIsOn)
{
    make({}, {InboxOnlyMode::launchedAtLoginArgument});
    EXPECT_TRUE(delegate->launchedForInbox());
    delegate->setModel(&model.hooks);
    EXPECT_FALSE(delegate->launchedForInbox());
    EXPECT_FALSE(InboxOnlyMode::shared().isActive()); // deferred to the next turn
    QCoreApplication::processEvents();
    EXPECT_TRUE(InboxOnlyMode::shared().isActive());
    // No window had been hidden: the reopen goes on as usual, and the mode is left.
    EXPECT_TRUE(delegate->applicationShouldHandleReopen());
    EXPECT_FALSE(InboxOnlyMode::shared().isActive());
}

TEST_F(DelegateFixture, PasteMakesALinkMemoOrBeeps)
{
    make();
    delegate->setModel(&model.hooks);
    std::vector<QString> created;
    std::vector<QString> lookedUp;
    int beeps = 0;
    delegate->beep = [&] { ++beeps; };
    model.hooks.createTextMemo = [&](const QString &text) {
        created.push_back(text);
        return std::optional<QUuid>(QUuid::createUuid());
    };
    model.hooks.openNoteForWriting = [&](const QUuid &, const QString &link) { lookedUp.push_back(link); };
    QMimeData link;
    link.setText(QStringLiteral("  https://example.com/a?b=1 \n"));
    EXPECT_TRUE(delegate->paste(&link));
    QMimeData text;
    text.setText(QStringLiteral("장보기 https://example.com"));
    EXPECT_TRUE(delegate->paste(&text));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
    files.setText(QStringLiteral("/tmp/a.pdf"));
    EXPECT_FALSE(delegate->paste(&files));
    EXPECT_EQ(created, (std::vector<QString>{"https://example.com/a?b=1", "장보기 https://example.com"}));
    EXPECT_EQ(lookedUp, (std::vector<QString>{"https://example.com/a?b=1"}));
    EXPECT_EQ(beeps, 1);
}

TEST(VosselAppDelegate, LinkURLTakesOnlyOneWebLink)
{
    const std::vector<std::pair<QString, bool>> cases = {
        {"https://example.com", true}, {"HTTP://Example.com/x", true}, {" http://a.b \n", true},
        {"ftp://example.com", false},  {"https://", false},           {"https://a.b c", false},
        {"example.com", false},        {"", false},
    };
    for (const auto &[text, ok] : cases)
        EXPECT_EQ(VosselAppDelegate::linkURL(text).has_value(), ok) << text.toStdString();
}

TEST(ShellCommands, TabEntriesAndGameKeys)
{
    EXPECT_EQ(ShellCommands::tabTitle(1), "1번째 탭");
    EXPECT_EQ(ShellCommands::tabTitle(10), "10번째 탭");
    EXPECT_EQ(ShellCommands::tabKey(1).toString(), "Ctrl+1");
    EXPECT_EQ(ShellCommands::tabKey(10).toString(), "Ctrl+0");
    EXPECT_EQ(ShellCommands::tabDigit(10), 0);
    EXPECT_EQ(ShellCommands::games().at(3).key.toString(), "Meta+4");
    EXPECT_EQ(ShellCommands::fullQuitKey.toString(), "Ctrl+Alt+Q");
    EXPECT_EQ(ShellCommands::inboxToggleKey.toString(), "Ctrl+Alt+I");
}

TEST(ShellCommands, TrayMenuOrderRecentMemosAndInboxItems)
{
    using R = ShellCommands::TrayItem::Role;
    ShellCommands::TrayInputs inputs;
    inputs.storeOpen = false;
    inputs.inboxOn = true;
    for (int i = 0; i < 7; ++i) {
        Note n;
        n.id = QUuid::createUuid();
        n.title = QString::number(i);
        n.updatedAt = Date::fromSecondsSince1970(100 + i);
        if (i == 6)
            n.archivedAt = Date::fromSecondsSince1970(1);
        inputs.suggestionNotes.push_back(n);
    }
    inputs.libraryHasNotes = true;
    const auto items = ShellCommands::trayItems(inputs);
    QStringList titles;
    for (const auto &item : items)
        titles << (item.kind == ShellCommands::TrayItem::Kind::separator ? QStringLiteral("—") : item.title);
    EXPECT_EQ(titles.join(u'|'), "새 메모|어디서나 새 메모  Ctrl+Shift+N|메모 캔버스 열기|보관함 열기|—|5|4|3|2|1|—|설정…|—|"
                                 "Inbox 끄기|vossel 종료|vossel 완전 종료하기");
    EXPECT_FALSE(items.front().enabled);

    inputs.inboxOn = false;
    inputs.globalShortcutError = QStringLiteral("실패");
    inputs.suggestionNotes.resize(1);
    inputs.suggestionNotes[0].archivedAt = Date::fromSecondsSince1970(1);
    const auto off = ShellCommands::trayItems(inputs);
    EXPECT_EQ(off[1].role, R::shortcutError);
    EXPECT_EQ(off[2].role, R::retryShortcut);
    EXPECT_EQ(off.back().role, R::quit);
    EXPECT_EQ(off.back().key.toString(), "Ctrl+Q");
    EXPECT_EQ(std::count_if(off.begin(), off.end(), [](const auto &i) { return i.role == R::recentMemo; }), 0);
    // The divider after the recent list follows the library, not the list.
    EXPECT_EQ(std::count_if(off.begin(), off.end(),
                            [](const auto &i) { return i.kind == ShellCommands::TrayItem::Kind::separator; }),
              3);
}

TEST_F(DelegateFixture, ACancelledFullQuitClearsTheFlag)
{
    make();
    delegate->setModel(&model.hooks);
    model.preferences->setBool(InboxKeys::enabled, true);
    bool sawFlag = false;
    ShellCommands::quitCompletely([&] {
        sawFlag = InboxOnlyMode::shared().quitsCompletely;
        model.dirty = {model.addNote()};
        model.failingSaves = model.dirty;
        EXPECT_EQ(delegate->terminationReply(), Reply::cancel);
    });
    EXPECT_TRUE(sawFlag);
    EXPECT_FALSE(InboxOnlyMode::shared().quitsCompletely);
}

TEST_F(DelegateFixture, NewMemoFollowsTheArchiveAndTheActiveWindow)
{
    QStringList calls;
    model.hooks.libraryDestination = [] { return LibraryDestination::archive; };
    const QUuid canvas = QUuid::createUuid();
    std::optional<QUuid> presented = canvas;
    model.hooks.archivedCanvasPresentation = [&] { return presented; };
    model.hooks.createNewMemo = [&](const QUuid &id) {
        calls << (id == canvas ? "archived canvas" : "?");
        return std::optional<QUuid>();
    };
    model.hooks.memoBrowserHasQuery = [] { return true; };
    model.hooks.createMemoInArchiveFolder = [&](const std::optional<QUuid> &) {
        calls << "archive folder";
        return std::optional<QUuid>();
    };
    model.hooks.nextNoteSlot = [&](bool window) {
        calls << (window ? "slot in window" : "slot");
        return std::optional<QUuid>();
    };
    ShellCommands::newMemo(model.hooks, false);
    presented.reset();
    ShellCommands::newMemo(model.hooks, false);
    ShellCommands::newMemo(model.hooks, true);
    model.hooks.libraryDestination = [] { return LibraryDestination::canvas; };
    ShellCommands::newMemo(model.hooks, false);
    EXPECT_EQ(calls, (QStringList{"archived canvas", "archive folder", "slot in window"}));
    EXPECT_EQ(model.newFromCommand, 1);
}
