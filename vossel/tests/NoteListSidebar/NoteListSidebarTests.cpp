#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"
#include "theme/Controls/VosselTagChip.h"
#include "theme/Skin/VosselSkin.h"
#include "vossel/NoteListSidebar/NoteListSidebar.h"
#include "vossel/NoteListSidebar/SidebarAIInbox.h"
#include "vossel/NoteListSidebar/SidebarArchiveBody.h"
#include "vossel/NoteListSidebar/SidebarMemoList.h"
#include "vossel/NoteListSidebar/SidebarTagListView.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QUuid firstCanvas = canvasNumbered(1).id;

Note dated(int n, Date at, QString body, std::vector<QString> tags = {})
{
    Note note = memo(n, firstCanvas, at.secondsSince1970, std::move(body));
    note.title.clear();
    note.tags = std::move(tags);
    return note;
}

// A model with a store over a temporary folder, the sidebar over it, and a manual clock.
class SidebarTest : public ListsTest
{
public:
    void SetUp() override
    {
        ListsTest::SetUp();
        model->clock = clock;
        clock->setDate(now);
    }
    void TearDown() override
    {
        sidebar.reset();
        ListsTest::TearDown();
    }

    NoteListSidebar &makeSidebar(int width = 280, int height = 860)
    {
        sidebar = std::make_unique<NoteListSidebar>(*model, clock);
        sidebar->resize(width, height);
        sidebar->show();
        QCoreApplication::processEvents();
        return *sidebar;
    }

    // Lets the model's will-change notices reach the sidebar.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Forty memos over three days, some tagged, two mentioning a meeting.
    void seedForty()
    {
        std::vector<Note> notes;
        const Date today = model->calendar.startOfDay(now);
        for (int i = 0; i < 40; ++i) {
            const int dayBack = i < 14 ? 0 : (i < 28 ? 1 : 3);
            const Date at = model->calendar.addingDays(today, -dayBack).addingSeconds(9 * 3600 + 60 * (40 - i));
            QString body = QStringLiteral("메모 %1: 오늘 할 일을 정리했다").arg(i);
            std::vector<QString> tags;
            if (i % 3 == 0)
                tags.push_back(QStringLiteral("tag"));
            if (i % 5 == 0)
                tags.push_back(QStringLiteral("여행"));
            if (i == 4 || i == 20)
                body = QStringLiteral("주간 회의 준비: 발표 자료와 회의실 예약");
            Note note = dated(i + 1, at, body, tags);
            note.isPinned = i == 7;
            notes.push_back(note);
        }
        setLibrary(notes);
        for (const Note &n : notes)
            model->touchRecentMemo(n.id, n.updatedAt);
    }

    void shoot(QWidget &widget, const QString &name)
    {
        QCoreApplication::processEvents(); // pending layout requests first
        QDir().mkpath(QStringLiteral("screenshots"));
        widget.grab().save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    Date now = Date{1'800'000'000};
    std::unique_ptr<NoteListSidebar> sidebar;
};

void mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        ? Qt::MouseButtons(Qt::LeftButton)
        : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void click(QWidget *w, QPoint at)
{
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

void doubleClick(QWidget *w, QPoint at)
{
    click(w, at);
    mouse(w, QEvent::MouseButtonDblClick, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

void keyClick(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

SidebarMemoRow listRow(int n, Date at)
{
    return SidebarMemoRow{idNumber(n), QStringLiteral("memo %1").arg(n), QStringLiteral("캔버스"), at, false, false};
}

} // namespace

// --- memo list ---

class SidebarMemoListTest : public ::testing::Test
{
public:
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    Date now = Date{1'800'000'000};
};

TEST_F(SidebarMemoListTest, PagesTenRowsAtATimeAsTheEndComesIntoView)
{
    clock->setDate(now);
    SidebarMemoList list(clock, ModelCalendar());
    list.resize(260, 300);
    list.show();
    std::vector<SidebarMemoRow> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back(listRow(i, now));
    list.setInputs({rows, false, std::nullopt, QString()});
    EXPECT_EQ(list.shownCount(), 10);
    ASSERT_EQ(list.sections().size(), 1u);
    EXPECT_EQ(list.sections()[0].headerNumber(), 25);

    for (int expected : {20, 30}) {
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        list.revealMoreIfAtEnd();
        EXPECT_EQ(list.shownCount(), expected);
    }
    // Equal inputs change nothing; a change of searching goes back to the first page.
    const int changes = list.inputChangeCount();
    list.setInputs({rows, false, std::nullopt, QString()});
    EXPECT_EQ(list.inputChangeCount(), changes);
    list.setInputs({rows, true, std::nullopt, QStringLiteral("memo")});
    EXPECT_EQ(list.shownCount(), 10);
    list.setInputs({rows, true, rows[23].id, QStringLiteral("memo")});
    EXPECT_EQ(list.shownCount(), 30);
}

TEST_F(SidebarMemoListTest, ClickRevealsDoubleClickEditsAndScrollingQuietsHover)
{
    clock->setDate(now);
    SidebarMemoList list(clock, ModelCalendar());
    list.resize(260, 200);
    list.show();
    std::vector<SidebarMemoRow> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(listRow(i, now));
    list.setInputs({rows, false, std::nullopt, QString()});
    std::vector<QUuid> revealed;
    std::vector<QUuid> edited;
    list.onReveal = [&](const QUuid &id) { revealed.push_back(id); };
    list.onEdit = [&](const QUuid &id) { edited.push_back(id); };
    const QPoint centre = list.rowRect(rows[0].id)->center().toPoint();
    doubleClick(list.viewport(), centre);
    EXPECT_EQ(revealed.front(), rows[0].id);
    EXPECT_EQ(edited, std::vector<QUuid>{rows[0].id});

    mouse(list.viewport(), QEvent::MouseMove, centre);
    EXPECT_EQ(list.hoveredRow(), rows[0].id);
    list.verticalScrollBar()->setValue(5);
    EXPECT_TRUE(list.isScrolling());
    EXPECT_EQ(list.hoveredRow(), std::nullopt);
    mouse(list.viewport(), QEvent::MouseMove, centre + QPoint(0, 1));
    EXPECT_EQ(list.hoveredRow(), std::nullopt);
    clock->advance(0.17);
    EXPECT_TRUE(list.isScrolling());
    clock->advance(0.02);
    EXPECT_FALSE(list.isScrolling());
    mouse(list.viewport(), QEvent::MouseMove, centre);
    EXPECT_TRUE(list.hoveredRow().has_value());
}

TEST_F(SidebarMemoListTest, EmptyListsExplainThemselves)
{
    SidebarMemoList list(clock, ModelCalendar());
    list.resize(260, 200);
    list.show();
    auto *empty = list.findChild<QLabel *>(QStringLiteral("sidebar-memo-empty"));
    ASSERT_NE(empty, nullptr);
    list.setInputs({{}, true, std::nullopt, QStringLiteral("x")});
    EXPECT_EQ(empty->text(), QStringLiteral("찾는 메모가 없어요."));
    list.setInputs({{}, false, std::nullopt, QString()});
    EXPECT_EQ(empty->text(), QStringLiteral("메모를 쓰면 여기에 모여요."));
    EXPECT_TRUE(empty->isVisible());
}

// --- tag list ---

TEST(SidebarTagListViewTest, EmptyStatesFollowTheScope)
{
    SidebarTagListView view;
    view.resize(260, 100);
    view.setInputs({{}, {}, std::nullopt, SidebarTagScope::canvas});
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("sidebar-tag-canvas-empty")), nullptr);
    view.setInputs({{}, {}, std::nullopt, SidebarTagScope::all});
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("sidebar-tag-empty")), nullptr);
}

TEST(SidebarTagListViewTest, ChipsCarryCountsDescriptionsAndExactSelection)
{
    SidebarTagListView view;
    view.resize(260, 100);
    SidebarTagList list;
    list.pinned = {SidebarTagEntry{QStringLiteral("Book"), {QStringLiteral("Book")}}};
    list.entries = {SidebarTagEntry{QStringLiteral("여행"), {QStringLiteral("여행"), QStringLiteral("여행 준비")}}};
    std::vector<QString> picked;
    view.onSelectTag = [&](const QString &label) { picked.push_back(label); };
    view.setInputs({list, {{QStringLiteral("여행"), 4}}, QStringLiteral("book"), SidebarTagScope::all});
    QCoreApplication::processEvents();
    auto *book = view.findChild<VosselTagChip *>(QStringLiteral("note-tag-Book"));
    auto *trip = view.findChild<VosselTagChip *>(QStringLiteral("note-tag-여행"));
    ASSERT_TRUE(book && trip);
    EXPECT_FALSE(book->options().selected); // letter case counts for the selection
    EXPECT_TRUE(book->options().pinned);
    EXPECT_EQ(book->toolTip(), QStringLiteral("#Book · 메모 0개"));
    EXPECT_EQ(trip->toolTip(), QStringLiteral("#여행 · 태그 2개 · 메모 4개"));
    book->click();
    book->click();
    EXPECT_EQ(picked, (std::vector<QString>{"Book", "Book"}));
    const int rebuilds = view.rebuildCount();
    view.setInputs({list, {{QStringLiteral("여행"), 4}}, QStringLiteral("book"), SidebarTagScope::all});
    EXPECT_EQ(view.rebuildCount(), rebuilds);
}

TEST(SidebarTagListViewTest, ManyTagsStopAt240AndScroll)
{
    SidebarTagListView view;
    view.resize(200, 100);
    SidebarTagList few;
    few.entries = {SidebarTagEntry{QStringLiteral("a"), {QStringLiteral("a")}}};
    view.setInputs({few, {}, std::nullopt, SidebarTagScope::all});
    EXPECT_LT(view.heightForWidth(200), 60);
    SidebarTagList many;
    for (int i = 0; i < 120; ++i) {
        const QString label = QStringLiteral("tag%1").arg(i);
        many.entries.push_back(SidebarTagEntry{label, {label}});
    }
    view.setInputs({many, {}, std::nullopt, SidebarTagScope::all});
    EXPECT_EQ(view.heightForWidth(200), SidebarTagListView::maximumHeight);
}

// --- the sidebar ---

TEST_F(SidebarTest, ShowsRecentMemosInDaySectionsAndTags)
{
    seedForty();
    NoteListSidebar &s = makeSidebar();
    settle();
    auto *title = s.findChild<QLabel *>(QStringLiteral("sidebar-memo-title"));
    EXPECT_EQ(title->text(), QStringLiteral("최근 메모"));
    EXPECT_EQ(s.findChild<QLabel *>(QStringLiteral("sidebar-memo-count"))->text(), QStringLiteral("40"));
    const auto &sections = s.memoList()->sections();
    ASSERT_GE(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, QStringLiteral("고정됨"));
    EXPECT_EQ(sections[1].title, QStringLiteral("오늘"));
    model->sidebarTagScope = SidebarTagScope::all;
    settle();
    EXPECT_NE(s.findChild<VosselTagChip *>(QStringLiteral("note-tag-tag")), nullptr);
    shoot(s, QStringLiteral("sidebar-forty-light"));
    VosselSkin::setActive(VosselSkin::dark());
    s.refreshSnapshot();
    s.update();
    shoot(s, QStringLiteral("sidebar-forty-dark"));
    VosselSkin::setActive(VosselSkin::builtIn());
}

TEST_F(SidebarTest, UnrelatedChangesDoNotRedraw)
{
    seedForty();
    NoteListSidebar &s = makeSidebar();
    settle();
    const int applies = s.snapshotApplyCount();
    const int listChanges = s.memoList()->inputChangeCount();
    model->calendarVisible = !model->calendarVisible();
    settle();
    EXPECT_EQ(s.snapshotApplyCount(), applies);
    EXPECT_EQ(s.memoList()->inputChangeCount(), listChanges);
}

TEST_F(SidebarTest, SearchWaitsForAPauseAndMarksMatches)
{
    seedForty();
    NoteListSidebar &s = makeSidebar();
    settle();
    s.setQuery(QStringLiteral("회"));
    clock->advance(0.1);
    s.setQuery(QStringLiteral("회의"));
    clock->advance(0.1);
    EXPECT_EQ(s.matchingPasses(), 0);
    clock->advance(0.06);
    EXPECT_EQ(s.matchingPasses(), 1);
    s.waitForMatching();
    EXPECT_EQ(s.matches()->size(), 2u);
    EXPECT_EQ(s.findChild<QLabel *>(QStringLiteral("sidebar-memo-title"))->text(), QStringLiteral("검색 결과"));
    EXPECT_EQ(s.memoList()->inputs().highlight, QStringLiteral("회의"));
    EXPECT_EQ(s.memoList()->inputs().rows.size(), 2u);
    shoot(s, QStringLiteral("sidebar-search-marked"));

    // The model's own search text is never written by the sidebar's search.
    EXPECT_TRUE(model->search().isEmpty());
    bool focused = false;
    s.focusCanvas = [&] { focused = true; };
    keyClick(s.searchField(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.matches().has_value());
    EXPECT_TRUE(focused);
    EXPECT_EQ(s.findChild<QLabel *>(QStringLiteral("sidebar-memo-title"))->text(), QStringLiteral("최근 메모"));
}

TEST_F(SidebarTest, BlankQueriesEndTheSearchAtOnce)
{
    NoteListSidebar &s = makeSidebar();
    s.setQuery(QStringLiteral("  \n "));
    EXPECT_FALSE(s.matches().has_value());
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(SidebarTest, TheComposingSyllableSearchesToo)
{
    NoteListSidebar &s = makeSidebar();
    s.searchField()->setFocus();
    QInputMethodEvent compose(QStringLiteral("회"), {});
    QCoreApplication::sendEvent(s.searchField(), &compose);
    EXPECT_EQ(s.searchField()->query(), QStringLiteral("회"));
    EXPECT_EQ(clock->pendingCount(), 1);
}

TEST_F(SidebarTest, OnlyTheLastPressWithin30msReachesTheModel)
{
    seedForty();
    NoteListSidebar &s = makeSidebar();
    settle();
    s.press(SidebarPress{SidebarPress::Kind::tag, QStringLiteral("tag")});
    clock->advance(0.01);
    s.press(SidebarPress{SidebarPress::Kind::tag, QStringLiteral("여행")});
    EXPECT_EQ(s.pressedDestination()->label, QStringLiteral("여행"));
    EXPECT_EQ(model->selectedTag(), std::nullopt);
    clock->advance(0.03);
    EXPECT_EQ(model->selectedTag(), QStringLiteral("여행"));
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::memos);
    EXPECT_FALSE(s.pressedDestination().has_value());
}

TEST_F(SidebarTest, TheArchiveRowOpensTheArchiveBody)
{
    NoteListSidebar &s = makeSidebar();
    auto *row = s.findChild<QAbstractButton *>(QStringLiteral("archive-toggle"));
    ASSERT_NE(row, nullptr);
    row->click();
    clock->advance(0.03);
    settle();
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::archive);
    EXPECT_TRUE(s.snapshot().showingArchive);
    EXPECT_NE(s.findChild<QWidget *>(QStringLiteral("sidebar-archive-trash")), nullptr);
}

TEST_F(SidebarTest, NewFoldersAreNamedInPlaceAndReservedNamesRefused)
{
    NoteListSidebar &s = makeSidebar();
    model->showArchive();
    settle();
    auto *list = s.findChild<SidebarArchiveFolderList *>();
    ASSERT_NE(list, nullptr);
    list->addFolder();
    settle();
    ASSERT_TRUE(list->renamingID().has_value());
    const QUuid first = *list->renamingID();
    auto *field = s.findChild<QLineEdit *>(QStringLiteral("sidebar-archive-folder-rename-") + uuidText(first));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("새 보관함"));
    list->cancelRename();
    list->addFolder();
    EXPECT_EQ(model->archiveFolderName(*list->renamingID()), QStringLiteral("새 보관함 2"));
    list->cancelRename();

    list->startRename(SidebarArchiveFolderRow{.id = first, .name = QStringLiteral("새 보관함")});
    list->setDraft(QStringLiteral("모든 보관함 메모"));
    list->commitRename(first);
    EXPECT_EQ(model->actionError(), QStringLiteral("‘모든 보관함 메모’은(는) 쓸 수 없는 보관함 이름이에요."));
    EXPECT_EQ(model->archiveFolderName(first), QStringLiteral("새 보관함"));

    list->startRename(SidebarArchiveFolderRow{.id = first, .name = QStringLiteral("새 보관함")});
    list->setDraft(QStringLiteral("  여행  "));
    list->commitRename(first);
    list->commitRename(first); // the focus loss after Return commits nothing more
    EXPECT_EQ(model->archiveFolderName(first), QStringLiteral("여행"));
    settle();
    shoot(s, QStringLiteral("sidebar-archive-body"));
}

// --- AI inbox ---

TEST(SidebarAIInboxTest, ThreeCardsAtMostAndTheRestInTheMenu)
{
    struct Case
    {
        int unread;
        int read;
        int cards;
        QString more; // empty: no menu
    };
    for (const Case &c : {Case{3, 0, 3, {}}, Case{4, 0, 3, "외 1개 보기"}, Case{10, 2, 3, "외 7개 보기"}, Case{0, 2, 0, {}}}) {
        SidebarAIInbox inbox;
        inbox.resize(260, 200);
        inbox.show();
        std::vector<SidebarAIInboxSuggestion> items;
        for (int i = 0; i < c.read; ++i)
            items.push_back({idNumber(500 + i), idNumber(1), QStringLiteral("read"), QStringLiteral("old"), true});
        for (int i = 0; i < c.unread; ++i)
            items.push_back({idNumber(600 + i), idNumber(2), QStringLiteral("memo %1").arg(i), QStringLiteral("idea"), false});
        inbox.setInputs(items, QStringLiteral("model-x"));
        int cards = 0;
        for (auto *w : inbox.findChildren<QAbstractButton *>())
            if (w->objectName().startsWith(QStringLiteral("sidebar-ai-suggestion-")) && w->isVisible())
                ++cards;
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(inbox.moreMenu()->isVisible(), !c.more.isEmpty());
        if (!c.more.isEmpty()) {
            EXPECT_EQ(inbox.moreMenu()->text(), c.more);
            EXPECT_EQ(inbox.moreMenu()->menu()->actions().size(), c.unread - 3);
        }
    }
}

TEST(SidebarArchiveDrag, WholeThirtyPointStepsInsideTheSection)
{
    struct Case
    {
        int index;
        int count;
        double dy;
        int target;
    };
    for (const Case &c : {Case{0, 3, 44, 1}, Case{0, 3, 45, 2}, Case{1, 3, -15, 0}, Case{1, 3, 14.9, 1},
                          Case{0, 3, 400, 2}, Case{2, 3, -400, 0}, Case{0, 1, 45, 0}}) {
        EXPECT_EQ(SidebarArchiveFolderList::dragTarget(c.index, c.count, c.dy), c.target)
            << c.index << " " << c.dy;
    }
}

TEST_F(SidebarTest, AFirstCanvasDragged45PointsDownBecomesTheLast)
{
    NoteListSidebar &s = makeSidebar();
    auto *list = s.findChild<SidebarArchiveFolderList *>();
    std::vector<SidebarArchivedCanvasRow> canvases;
    for (int i = 0; i < 3; ++i)
        canvases.push_back({idNumber(300 + i), QStringLiteral("c%1").arg(i), QStringLiteral("note.text"), false});
    list->setInputs({{}, std::nullopt, canvases, std::nullopt});
    std::vector<std::pair<QUuid, int>> moves;
    list->moveArchivedCanvas = [&](const QUuid &id, int position) { moves.emplace_back(id, position); };
    auto *row = list->findChild<SidebarArchiveRow *>(QStringLiteral("sidebar-archived-canvas-") + uuidText(idNumber(300)));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->onDragEnded);
    row->onDragChanged(20);
    row->onDragEnded(45);
    EXPECT_EQ(moves, (std::vector<std::pair<QUuid, int>>{{idNumber(300), 2}}));
    // A tap right after the drag is ignored; one 0.3 s later opens the canvas.
    row->click();
    EXPECT_EQ(model->archivedCanvasPresentation(), std::nullopt);
    clock->advance(0.3);
    row->click();
    ASSERT_TRUE(model->archivedCanvasPresentation().has_value());
    EXPECT_EQ(model->archivedCanvasPresentation()->canvasID, idNumber(300));

    QMenu *menu = list->canvasMenu(canvases[0], 0, canvases, &s);
    EXPECT_FALSE(menu->actions().at(0)->isEnabled()); // 위로 옮기기 at the top
    EXPECT_TRUE(menu->actions().at(1)->isEnabled());
    delete menu;
}
