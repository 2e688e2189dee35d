#include "theme/Skin/VosselSkin.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/Library/CanvasHeaderPane.h"
#include "vossel/Library/LibraryNotices.h"
#include "vossel/Library/LibraryPanes.h"
#include "vossel/Library/LibraryView.h"
#include "vossel/tests/App/AppModelFixture.h"

#include "vossel/Library/CanvasCalendarDivider.h"
#include "vossel/Library/CanvasFloatingButton.h"
#include "vossel/Library/MemoPhotoMenuView.h"
#include "vossel/Library/VideoLinkComposer.h"
#include "vossel/NoteListSidebar/NoteListSidebar.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QVariantAnimation>
#include <QDir>
#include <QLabel>


namespace vossel {
namespace {

class LibraryViewTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        view = std::make_unique<LibraryView>(*model);
        view->animatesColumns = false;
        view->resize(1000, 760);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        if (model)
            model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    QWidget *child(const char *name) const { return view->findChild<QWidget *>(QString::fromLatin1(name)); }
    void grab(const QString &name) const
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        view->grab().save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<LibraryView> view;
};

TEST_F(LibraryViewTest, ColumnsAndCanvasOnlyMode)
{
    model->calendarVisible = true;
    view->refreshNow();
    EXPECT_EQ(child("note-sidebar")->geometry(), QRect(0, 0, 208, 760));
    EXPECT_EQ(child("note-sidebar-divider")->geometry(), QRect(208, 0, 8, 760));
    EXPECT_EQ(child("canvas-column")->geometry(), QRect(216, 0, 580, 760));
    EXPECT_EQ(child("canvas-calendar-divider")->geometry(), QRect(796, 0, 8, 760));
    EXPECT_EQ(child("board-sidebar")->geometry(), QRect(804, 0, 196, 760));
    grab(QStringLiteral("library-both-panels"));

    auto *focus = view->findChild<QAbstractButton *>(QStringLiteral("toggle-canvas-focus"));
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->accessibleName(), QStringLiteral("캔버스만 보기"));
    focus->click();
    EXPECT_FALSE(child("note-sidebar")->isVisible());
    EXPECT_FALSE(child("board-sidebar")->isVisible());
    EXPECT_EQ(child("canvas-column")->geometry(), QRect(0, 0, 1000, 760));
    EXPECT_EQ(focus->accessibleName(), QStringLiteral("패널 다시 열기"));
    EXPECT_TRUE(focus->isChecked());
    grab(QStringLiteral("library-canvas-only"));
    focus->click();
    EXPECT_TRUE(child("note-sidebar")->isVisible());
    EXPECT_TRUE(child("board-sidebar")->isVisible());
}

TEST_F(LibraryViewTest, HeaderCarriesTheTabsAndTheBoardButtons)
{
    EXPECT_EQ(view->state().bookCanvasBridge.parentScroll.data(), &view->canvasScrollView());
    for (const char *name : {"show-todos", "toggle-calendar", "show-daily-state"})
        EXPECT_TRUE(view->findChild<BoardPanelButtonView *>(QString::fromLatin1(name))) << name;
    view->header().panelButtons().runLater = [](int, std::function<void()> step) { step(); };
    view->header().button(BoardSidebarMode::todos)->click();
    EXPECT_TRUE(model->calendarVisible());
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::todos);
}

TEST_F(LibraryViewTest, NoticesShowTheirTextsWithUndo)
{
    struct Case
    {
        LibraryNotice notice;
        QString text;
    };
    int undone = 0;
    const auto undo = [&] { ++undone; };
    const Case cases[] = {
        {LibraryNotices::archive(2, undo, {}), QStringLiteral("연결된 메모 2개와 함께 보관했어요")},
        {LibraryNotices::archive(0, undo, {}), QStringLiteral("메모를 보관했어요")},
        {LibraryNotices::move(3, QStringLiteral("일"), undo, {}), QStringLiteral("연결된 메모 2개와 함께 ‘일’에 옮겼어요")},
        {LibraryNotices::move(1, QStringLiteral("일"), undo, {}), QStringLiteral("메모를 ‘일’에 옮겼어요")},
        {LibraryNotices::canvasArchive(QStringLiteral("여행"), undo, {}),
         QStringLiteral("‘여행’ 캔버스의 모든 메모를 보관함으로 이동했어요.")},
        {LibraryNotices::merge(undo, {}), QStringLiteral("메모를 합쳤어요")},
        {LibraryNotices::split(undo, {}), QStringLiteral("메모를 나눴어요")},
    };
    std::vector<LibraryNotice> all;
    for (const auto &c : cases) {
        EXPECT_EQ(c.notice.text, c.text);
        all.push_back(c.notice);
    }
    view->notices().setNotices(all);
    const auto undoButtons = view->notices().findChildren<QAbstractButton *>(QStringLiteral("undo-archive"));
    ASSERT_EQ(undoButtons.size(), 2);
    EXPECT_EQ(undoButtons.front()->text(), QStringLiteral("실행 취소"));
    undoButtons.front()->click();
    EXPECT_EQ(undone, 1);
    grab(QStringLiteral("library-notices"));
}

TEST_F(LibraryViewTest, FailedStoreShowsTheRetryPanel)
{
    model->storageError = QStringLiteral("데이터 폴더를 열 수 없어요.");
    view->refreshNow();
    auto *panel = child("storage-failure");
    ASSERT_TRUE(panel->isVisible());
    QStringList texts;
    for (auto *label : panel->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("메모 저장소를 확인해 주세요")));
    EXPECT_TRUE(texts.contains(QStringLiteral("데이터 폴더를 열 수 없어요.")));
    auto *retry = panel->findChild<QAbstractButton *>(QStringLiteral("retry-storage"));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), QStringLiteral("다시 시도"));
    grab(QStringLiteral("library-storage-failure"));

    // Retrying while the folder still cannot be made keeps the panel, with the new reason.
    QFile blocker(root.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    model->dataDirectory = root.filePath(QStringLiteral("blocker/library"));
    retry->click();
    view->refreshNow();
    ASSERT_TRUE(model->storageError());
    EXPECT_NE(*model->storageError(), QStringLiteral("데이터 폴더를 열 수 없어요."));
    EXPECT_TRUE(panel->isVisible());
    QStringList after;
    for (auto *label : panel->findChildren<QLabel *>())
        after << label->text();
    EXPECT_TRUE(after.contains(*model->storageError()));
}

TEST_F(LibraryViewTest, ModelNoticesStackInTheirOrderAndUndoThroughTheModel)
{
    bool undone = false;
    model->noticeUndoSteps.undoArchive = [&](const AppModel::ArchiveNotice &) { undone = true; };
    model->actionError = QStringLiteral("메모를 옮기지 못했어요. 디스크가 가득 찼어요.");
    model->showMergeNotice({QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()});
    model->showArchiveNotice({QUuid::createUuid(), QUuid::createUuid(), {QUuid::createUuid(), QUuid::createUuid()}});
    view->refreshNow();
    auto *archive = view->notices().findChild<QWidget *>(QStringLiteral("archive-notice"));
    auto *merge = view->notices().findChild<QWidget *>(QStringLiteral("merge-notice"));
    ASSERT_TRUE(archive && merge);
    EXPECT_LT(archive->geometry().bottom(), merge->geometry().top());
    QStringList texts;
    for (auto *label : view->notices().findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("연결된 메모 2개와 함께 보관했어요")));
    EXPECT_TRUE(texts.contains(*model->actionError()));
    grab(QStringLiteral("library-model-notices"));

    archive->findChild<QAbstractButton *>(QStringLiteral("undo-archive"))->click();
    EXPECT_TRUE(undone);
    EXPECT_FALSE(model->archiveNotice());
    view->refreshNow();
    EXPECT_FALSE(view->notices().findChild<QWidget *>(QStringLiteral("archive-notice")));

    // A move of one memo reads without "0개".
    model->showMoveNotice({QUuid::createUuid(), {QUuid::createUuid()}, QStringLiteral("일")});
    view->refreshNow();
    auto *move = view->notices().findChild<QWidget *>(QStringLiteral("move-notice"));
    ASSERT_TRUE(move);
    QStringList moveTexts;
    for (auto *label : move->findChildren<QLabel *>())
        moveTexts << label->text();
    EXPECT_TRUE(moveTexts.contains(QStringLiteral("메모를 ‘일’에 옮겼어요")));
}

TEST_F(LibraryViewTest, HiddenSelectedCanvasShowsTheEmptyStateAndKeepsTheButtons)
{
    EXPECT_EQ(view->centreScreen(), LibraryCentrePane::Screen::memoCanvas);
    EXPECT_EQ(child("canvas-content-divider")->geometry(), QRect(0, 45, 784, 1));
    model->visibleCanvasIDs.erase(model->selectedCanvasID());
    view->refreshNow();
    EXPECT_EQ(view->centreScreen(), LibraryCentrePane::Screen::allCanvasesHidden);
    EXPECT_TRUE(child("canvas-all-hidden")->isVisible());
    EXPECT_FALSE(view->canvasWidget()->isVisible());
    EXPECT_TRUE(child("canvas-bottom-controls")->isVisible());
    EXPECT_TRUE(child("youtube-add")->isVisible());
    grab(QStringLiteral("library-all-canvases-hidden"));

    // The memo browser: a taller header and no bottom controls.
    model->libraryDestination = LibraryDestination::memos;
    view->refreshNow();
    EXPECT_EQ(view->centreScreen(), LibraryCentrePane::Screen::memoBrowser);
    EXPECT_EQ(child("canvas-content-divider")->geometry().top(), 66);
    EXPECT_FALSE(child("canvas-bottom-controls")->isVisible());
}

TEST_F(LibraryViewTest, BottomButtonsSitTwelveFromTheCorner)
{
    const int room = CanvasFloatingButton::shadowRoom;
    auto *focus = child("toggle-canvas-focus");
    auto *video = child("youtube-add");
    auto *column = child("canvas-column");
    EXPECT_EQ(focus->mapTo(column, QPoint(room, room)), QPoint(12, 760 - 12 - 36));
    EXPECT_EQ(video->mapTo(column, QPoint(room, room)), QPoint(12 + 36 + 24, 760 - 12 - 36));
    EXPECT_EQ(focus->parentWidget(), child("canvas-bottom-controls"));
    // The centre keeps 320 pixels at the minimum window, so the stacked form (below 312)
    // only shows in narrower hosts; the decision itself is tested with the centre pane.
}

TEST_F(LibraryViewTest, VideoButtonMakesAMemoFromACopiedLinkOrOpensTheComposer)
{
    const std::size_t before = model->notes().size();
    QGuiApplication::clipboard()->setText(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    view->findChild<QAbstractButton *>(QStringLiteral("youtube-add"))->click();
    EXPECT_EQ(model->notes().size(), before + 1);
    EXPECT_FALSE(view->videoComposer() && view->videoComposer()->isVisible());

    QGuiApplication::clipboard()->setText(QStringLiteral("그냥 글"));
    view->findChild<QAbstractButton *>(QStringLiteral("youtube-add"))->click();
    ASSERT_TRUE(view->videoComposer());
    EXPECT_TRUE(view->videoComposer()->isVisible());
    EXPECT_EQ(model->notes().size(), before + 1);
    view->videoComposer()->linkField()->setText(QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_TRUE(view->videoComposer()->add());
    EXPECT_FALSE(view->videoComposer()->isVisible());
    EXPECT_EQ(model->notes().size(), before + 2);
}

TEST_F(LibraryViewTest, NewMemoInTheWindowDestinationOpensAMemoWindow)
{
    preferences->setString(AppModel::newMemoDestinationKey, QStringLiteral("window"));
    model->newMemoFromCommand();
    ASSERT_EQ(model->stickyWindows->opened.size(), 1u);
    // In the memo browser a memo is always written in its window, whatever the setting.
    preferences->setString(AppModel::newMemoDestinationKey, QStringLiteral("card"));
    model->libraryDestination = LibraryDestination::memos;
    model->newMemoFromCommand();
    EXPECT_EQ(model->stickyWindows->opened.size(), 2u);
    // The window's own edit action opens memos through the same service.
    view->state().editNote(model->stickyWindows->opened.front());
    EXPECT_EQ(model->stickyWindows->opened.size(), 3u);
    // So does the memo list's edit action, after selecting the memo.
    const QUuid second = model->stickyWindows->opened[1];
    view->noteSidebar().onEdit(second);
    EXPECT_EQ(model->stickyWindows->opened.back(), second);
    EXPECT_EQ(model->canvasSelection.id(), second);
}

TEST_F(LibraryViewTest, PhotoMenuOffersAFileOnlyWhileItCanRead)
{
    MemoPhotoMenuView button;
    std::vector<QSize> images;
    button.onImage = [&](const QImage &image) { images.push_back(image.size()); };
    button.setModelState(false, false);
    EXPECT_FALSE(button.makeMenu());
    EXPECT_DOUBLE_EQ(button.opacity(), 0.48);
    button.setModelState(true, true);
    EXPECT_FALSE(button.makeMenu()) << "no menu while a photo is being read";
    EXPECT_DOUBLE_EQ(button.opacity(), 1.0);
    button.setModelState(true, false);
    auto menu = button.makeMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("사진 파일 선택…"));
    EXPECT_EQ(button.objectName(), QStringLiteral("memo-photo-add"));

    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("memo.png"));
    QImage(12, 8, QImage::Format_RGB32).save(good);
    const QString bad = dir.filePath(QStringLiteral("broken.png"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    for (const std::optional<QString> &choice : {std::optional<QString>(), std::optional(bad), std::optional(good)}) {
        button.chooseImageFile = [choice] { return choice; };
        menu->actions().front()->trigger();
    }
    EXPECT_EQ(images, std::vector<QSize>{QSize(12, 8)});
}

TEST_F(LibraryViewTest, BrowsingShowsTheBrowserToolbarThatReturnsToTheCanvas)
{
    for (LibraryDestination destination : {LibraryDestination::memos, LibraryDestination::archive}) {
        model->libraryDestination = destination;
        view->refreshNow();
        auto *toolbar = child("browser-toolbar");
        ASSERT_TRUE(toolbar);
        EXPECT_TRUE(toolbar->isVisible());
        EXPECT_FALSE(view->findChild<BoardPanelButtonView *>(QStringLiteral("toggle-calendar"))->isVisible());
        if (destination == LibraryDestination::archive) {
            EXPECT_TRUE(child("archive-selected-folder"));
            EXPECT_TRUE(child("archive-ai-notice"));
            EXPECT_TRUE(child("archive-new-note"));
            grab(QStringLiteral("library-archive-toolbar"));
        } else {
            EXPECT_TRUE(child("browser-title-count"));
            grab(QStringLiteral("library-memo-browser-toolbar"));
        }
        view->findChild<QAbstractButton *>(QStringLiteral("browser-return-canvas"))->click();
        EXPECT_EQ(model->libraryDestination(), LibraryDestination::canvas);
        view->refreshNow();
        EXPECT_FALSE(child("browser-toolbar")->isVisible());
    }
}

TEST(BoardSidebarPaneLinks, OnlyTheLinkedBoardCarriesTheAnchor)
{
    using Link = std::optional<AppModelBoardLink>;
    using Role = std::optional<BoardSidebarPane::AnchorRole>;
    const QUuid note = QUuid::createUuid();
    const Role pane = BoardSidebarPane::AnchorRole::pane;
    struct Case
    {
        const char *name;
        Link link;
        Role calendar, todo;
        std::optional<QString> eventID;
    };
    const Case cases[] = {
        {"no link", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"memo", AppModelBoardLink{AppModelBoardLink::Source::memo(note), note}, std::nullopt, std::nullopt, std::nullopt},
        {"event", AppModelBoardLink{AppModelBoardLink::Source::event(QStringLiteral("e1")), note}, pane, std::nullopt,
         QStringLiteral("e1")},
        {"task", AppModelBoardLink{AppModelBoardLink::Source::task(QUuid::createUuid()), note}, std::nullopt, pane,
         std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BoardSidebarPane::calendarAnchorRole(c.link), c.calendar) << c.name;
        EXPECT_EQ(BoardSidebarPane::todoAnchorRole(c.link), c.todo) << c.name;
        EXPECT_EQ(BoardSidebarPane::linkedCalendarEventID(c.link), c.eventID) << c.name;
    }
}

TEST_F(LibraryViewTest, BoardCarriesTheIdentifierOfItsMode)
{
    model->calendarVisible = true;
    for (const auto &[mode, identifier] :
         {std::pair{BoardSidebarMode::calendar, "calendar-sidebar"}, std::pair{BoardSidebarMode::todos, "todo-sidebar"}}) {
        model->boardSidebarMode = mode;
        view->refreshNow();
        EXPECT_TRUE(child(identifier)) << identifier;
    }
    model->boardSidebarMode = BoardSidebarMode::today;
    view->refreshNow();
    EXPECT_FALSE(child("calendar-sidebar"));
    EXPECT_FALSE(child("todo-sidebar"));
}

TEST_F(LibraryViewTest, DividersReportTheirValues)
{
    model->calendarVisible = true;
    model->setSidebarWidthScale(1.555);
    view->refreshNow();
    auto *left = view->findChild<CanvasCalendarDivider *>(QStringLiteral("note-sidebar-divider"));
    auto *right = view->findChild<CanvasCalendarDivider *>(QStringLiteral("canvas-calendar-divider"));
    EXPECT_EQ(left->accessibleDescription(), QStringLiteral("메모 목록 156퍼센트"));
    EXPECT_EQ(left->accessibleName(), QStringLiteral("메모 목록과 캔버스 경계"));
    EXPECT_DOUBLE_EQ(right->fraction(), view->metrics().boardWidth / view->metrics().boardSpace);
    EXPECT_EQ(LibraryViewState::sidebarDividerValue(1.125), QStringLiteral("메모 목록 113퍼센트"));
    LibrarySplitMetrics none;
    EXPECT_EQ(LibraryViewState::boardDividerFraction(none), 0);
}

TEST_F(LibraryViewTest, DailyPaperTickRunsWhileTheWindowIsShown)
{
    int ticks = 0;
    view->dailyPaperTick = [&] { ++ticks; };
    view->hide();
    EXPECT_FALSE(view->dailyPaperTickRunning());
    view->show();
    testing::processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(view->dailyPaperTickRunning()) << "the next run waits its interval";
    view->hide();
    EXPECT_FALSE(view->dailyPaperTickRunning());
}

TEST_F(LibraryViewTest, ClosingTheSidebarSlidesTheColumns)
{
    view->animatesColumns = true;
    model->setNoteSidebarVisible(false);
    ASSERT_EQ(view->columnAnimation()->state(), QAbstractAnimation::Running);
    testing::processEvents(); // the model's change reaches the layout
    view->columnAnimation()->pause();
    view->columnAnimation()->setCurrentTime(LibraryView::columnAnimationMilliseconds / 2);
    // Half way (the curve is symmetric): the sidebar and its divider are half out.
    EXPECT_EQ(child("note-sidebar")->geometry(), QRect(-108, 0, 208, 760));
    EXPECT_EQ(child("canvas-column")->geometry(), QRect(108, 0, 892, 760));
    view->columnAnimation()->setCurrentTime(LibraryView::columnAnimationMilliseconds);
    EXPECT_FALSE(child("note-sidebar")->isVisible());
    EXPECT_EQ(child("canvas-column")->geometry(), QRect(0, 0, 1000, 760));
}

// Twenty memos over two canvases, in the light and the dark skin, as the user sees them.
class SeededLibraryViewTest : public LibraryViewTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            second = store.createCanvas().id;
            for (int n = 1; n <= 20; ++n) {
                Note note = testing::memo(n, n <= 12 ? MemoCanvas::defaultID() : second, 1'700'000'000 + n,
                                          QStringLiteral("오늘 적은 내용 %1\n둘째 줄").arg(n));
                const int slot = n <= 12 ? n - 1 : n - 13;
                note.canvasPosition = NoteCanvasPosition{24.0 + 264 * (slot % 3), 24.0 + 140 * (slot / 3)};
                store.save(note);
            }
        });
        model = makeModel();
        view = std::make_unique<LibraryView>(*model);
        view->resize(1320, 850);
        view->show();
    }
    QUuid second;
};

TEST_F(SeededLibraryViewTest, TwentyMemosOnTwoCanvasesInBothSkins)
{
    const VosselSkin before = VosselSkin::active();
    const QUuid first = model->selectedCanvasID();
    for (const VosselSkin *skin : {&VosselSkin::builtIn(), &VosselSkin::dark()}) {
        VosselSkin::setActive(*skin);
        for (const QUuid &canvasID : {first, second}) {
            model->selectCanvas(canvasID, false, false, false);
            ASSERT_EQ(model->selectedCanvasID(), canvasID);
            testing::processEvents();
            const auto &faces = view->canvasScrollView().inputs().cardFaces;
            EXPECT_EQ(faces.size(), canvasID == second ? 8u : 12u);
            grab(QStringLiteral("library-%1-%2").arg(skin->isDark() ? QStringLiteral("dark") : QStringLiteral("light"),
                                                       canvasID == second ? QStringLiteral("second")
                                                                          : QStringLiteral("first")));
        }
    }
    VosselSkin::setActive(before);
}

} // namespace
} // namespace vossel
