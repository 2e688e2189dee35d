#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

// 2026-03-05 14:30 in Seoul; day 9562 is 2026-03-07.
constexpr double march5At1430 = 1772688600;
constexpr qint64 march5 = 9560;
constexpr qint64 march7 = 9562;

NoteScheduleEvent event(const QUuid &noteID, const QString &id, Date start, bool dismissed)
{
    NoteScheduleEvent e = NoteScheduleEvent::manual(noteID, QStringLiteral("회의"), QStringLiteral("회의"), start,
                                                    start.addingSeconds(3600));
    e.id = id;
    e.isManual = false;
    if (dismissed)
        e.dismissedAt = start;
    return e;
}

} // namespace

// A schedule canvas S with three cards on 5 March (memos 1-3, a minute apart) and one at a
// legacy day position (memo 4), and an ordinary canvas O with memo 5.
class DayCanvasesTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            s = store.createCanvas().id;
            o = store.createCanvas().id;
            for (int n = 1; n <= 3; ++n) {
                Note note = memo(n, s, march5At1430 + 60 * n);
                note.canvasPosition = NoteCanvasPosition{24, 24.0 + 150 * n};
                if (n == 1)
                    store.save(note, std::vector<NoteScheduleEvent>{
                                         event(note.id, QStringLiteral("a"), Date{march5At1430}, false),
                                         event(note.id, QStringLiteral("b"), Date{march5At1430}, true)});
                else
                    store.save(note);
            }
            Note legacy = memo(4, s, march5At1430);
            legacy.canvasPosition = NoteCanvasPosition{50003, 120};
            store.save(legacy);
            store.save(memo(5, o));
        });
        preferences->setValue(AppModelSideData::scheduleCanvasIDsKey, QVariantList{uuidText(s)});
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->calendar = ModelCalendar(QStringLiteral("ko_KR"), QStringLiteral("Asia/Seoul"));
        model->canvasServices.archiveNote = [this](const QUuid &id, const QUuid &folder) {
            archived.emplace_back(id, folder);
            return true;
        };
    }

    qint64 dayOf(int n) { return ScheduleCanvasLayout::dayIndex(model->calendar, model->note(idNumber(n))->createdAt); }

    std::vector<QUuid> dayOrder(qint64 day)
    {
        auto items = model->scheduleItems(s);
        std::erase_if(items, [&](const auto &item) { return item.day != day; });
        ScheduleCanvasLayout::sortWithinDay(items);
        std::vector<QUuid> ids;
        for (const auto &item : items)
            ids.push_back(item.note.id);
        return ids;
    }

    QUuid s, o;
    std::unique_ptr<AppModel> model;
    std::vector<std::pair<QUuid, QUuid>> archived;
};

TEST_F(DayCanvasesTest, DayIndexesCountFromTheFirstDayOf2000)
{
    const ModelCalendar &calendar = model->calendar;
    EXPECT_EQ(ScheduleCanvasLayout::dayIndex(calendar, calendar.startOfDate(2000, 1, 1)), 0);
    EXPECT_EQ(ScheduleCanvasLayout::dayIndex(calendar, calendar.startOfDate(1999, 12, 31)), -1);
    EXPECT_EQ(ScheduleCanvasLayout::dayIndex(calendar, Date{march5At1430}), march5);
    EXPECT_EQ(ScheduleCanvasLayout::date(calendar, march7), calendar.startOfDate(2026, 3, 7));
    EXPECT_EQ(ScheduleCanvasLayout::day(NoteCanvasPosition{49999.5, 0}), std::nullopt);
    EXPECT_EQ(ScheduleCanvasLayout::day(NoteCanvasPosition{50003.9, 0}), 3);
}

TEST_F(DayCanvasesTest, CreatingAScheduleCanvasNamesStoresAndRegistersIt)
{
    const auto id = model->createScheduleCanvas();
    ASSERT_TRUE(id);
    EXPECT_EQ(model->canvasState().canvases.back().name, QStringLiteral("일자 캔버스"));
    EXPECT_EQ(model->selectedCanvasID(), *id);
    EXPECT_TRUE(model->scheduleCanvasIDs().contains(*id));
    EXPECT_TRUE(AppModelSideData::scheduleCanvasRegistry().contains(*id));
    QStringList expected{uuidText(s), uuidText(*id)};
    expected.sort();
    EXPECT_EQ(preferences->arrayValue(AppModelSideData::scheduleCanvasIDsKey)->size(), 2);
    EXPECT_EQ(preferences->arrayValue(AppModelSideData::scheduleCanvasIDsKey)->at(0).toString(), expected[0]);
    EXPECT_TRUE(model->showsByDay(*id));
    EXPECT_FALSE(model->showsByDay(o));

    EXPECT_EQ(model->createCanvas(QStringLiteral("  ")), std::nullopt);
    const auto named = model->createCanvas(QStringLiteral(" 여행 \n"));
    ASSERT_TRUE(named);
    EXPECT_EQ(model->canvasState().canvases.back().name, QStringLiteral("여행"));
    EXPECT_EQ(model->selectedCanvasID(), *id) << "a named canvas is not opened";
}

using DayCanvasesLoadingTest = AppModelTest;

TEST_F(DayCanvasesLoadingTest, OldNamesOfScheduleCanvasesBecomeTheDayCanvasName)
{
    struct Case
    {
        QString name;
        bool schedule;
        QString expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("일정 캔버스"), true, QStringLiteral("일자 캔버스")},
        {QStringLiteral("Schedule Canvas"), true, QStringLiteral("일자 캔버스")},
        {QStringLiteral("여행"), true, QStringLiteral("여행")},
        {QStringLiteral("일정 캔버스"), false, QStringLiteral("일정 캔버스")},
    };
    std::vector<QUuid> ids;
    seed([&](NoteStore &store) {
        for (const Case &c : cases)
            ids.push_back(store.renameCanvas(store.createCanvas().id, c.name).id);
    });
    QVariantList stored{QStringLiteral("not an id")};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].schedule)
            stored.push_back(uuidText(ids[i]));
    }
    preferences->setValue(AppModelSideData::scheduleCanvasIDsKey, stored);
    auto model = makeModel();
    EXPECT_EQ(model->scheduleCanvasIDs().size(), 3u) << "a malformed id drops only itself";
    processEvents();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto &list = model->canvases();
        const auto canvas = std::find_if(list.begin(), list.end(), [&](const MemoCanvas &c) { return c.id == ids[i]; });
        ASSERT_NE(canvas, list.end());
        EXPECT_EQ(canvas->name, cases[i].expected) << i;
    }
}

TEST_F(DayCanvasesTest, ItemsTakeLegacyDaysOrderKeysAndCreationDays)
{
    model->canvasSortSession->setDayOrder({{idNumber(2), 10}}, s, std::nullopt);
    std::map<QUuid, ScheduleCanvasLayout::Item> items;
    for (auto &item : model->scheduleItems(s))
        items.emplace(item.note.id, item);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[idNumber(4)].day, 3) << "a legacy position names its day, whatever the creation date";
    EXPECT_EQ(items[idNumber(4)].order, 120);
    EXPECT_EQ(items[idNumber(2)].order, 10);
    EXPECT_EQ(items[idNumber(1)].day, march5);
    EXPECT_EQ(dayOrder(march5), (std::vector<QUuid>{idNumber(2), idNumber(1), idNumber(3)}))
        << "unordered cards go last, by creation time";
    EXPECT_EQ(model->scheduleDay(idNumber(4)), ScheduleCanvasLayout::date(model->calendar, 3));
    EXPECT_EQ(model->scheduleDay(idNumber(5)), std::nullopt) << "an ordinary canvas is not laid out by day";
}

TEST_F(DayCanvasesTest, DroppingACardOnAnotherDayMovesItsDateAndItsLiveEvents)
{
    model->moveScheduleCard(idNumber(1), s, march7, 0);
    const Note moved = *model->note(idNumber(1));
    EXPECT_EQ(moved.createdAt, Date{march5At1430 + 60 + 2 * 86400}) << "the time of day stays";
    EXPECT_EQ(moved.title, QStringLiteral("memo 1")) << "titles change only on diary canvases";
    EXPECT_EQ(model->store->notes().size(), 5u);
    std::map<QString, NoteScheduleEvent> events;
    for (const auto &e : model->store->storedScheduleEvents(idNumber(1)))
        events.emplace(e.id, e);
    EXPECT_EQ(events.at(QStringLiteral("a")).start, Date{march5At1430 + 2 * 86400});
    EXPECT_TRUE(events.at(QStringLiteral("a")).isManual);
    EXPECT_EQ(events.at(QStringLiteral("b")).start, Date{march5At1430}) << "dismissed events stay";
    EXPECT_FALSE(events.at(QStringLiteral("b")).isManual);
    EXPECT_EQ(model->canvasSortSession->dayOrder(s).at(idNumber(1)), 10);
}

TEST_F(DayCanvasesTest, ReorderingADayNumbersItsCardsByTens)
{
    model->applyDayOrder(march5, {idNumber(3), idNumber(1), idNumber(2)});
    const auto orders = model->canvasSortSession->dayOrder(s);
    EXPECT_EQ(orders.at(idNumber(3)), 10);
    EXPECT_EQ(orders.at(idNumber(1)), 20);
    EXPECT_EQ(orders.at(idNumber(2)), 30);
    EXPECT_EQ(dayOrder(march5), (std::vector<QUuid>{idNumber(3), idNumber(1), idNumber(2)}));

    EXPECT_FALSE(model->moveScheduleCardWithinDay(idNumber(3), s, -1)) << "the first card cannot go up";
    EXPECT_EQ(dayOrder(march5).front(), idNumber(3));
    EXPECT_TRUE(model->moveScheduleCardWithinDay(idNumber(3), s, 1));
    EXPECT_EQ(dayOrder(march5), (std::vector<QUuid>{idNumber(1), idNumber(3), idNumber(2)}));

    model->moveScheduleCard(idNumber(1), s, march5, 99);
    EXPECT_EQ(dayOrder(march5).back(), idNumber(1)) << "an index past the end puts the card last";

    EXPECT_EQ(model->moveScheduleCardByDays(idNumber(2), s, -1), march5 - 1);
    EXPECT_EQ(dayOf(2), march5 - 1);
    EXPECT_EQ(model->moveScheduleCardByDays(idNumber(5), s, 1), std::nullopt) << "not a card of the canvas";
}

TEST_F(DayCanvasesTest, ChangesOfEditedAndSecureCardsWaitForTheirOwnSave)
{
    EXPECT_TRUE(model->applyCanvasDayChanges({}, true));
    EXPECT_FALSE(model->shiftScheduleEvents(idNumber(1), 0, std::nullopt)) << "no shift by zero days";

    model->dirtyIDs.insert(idNumber(2));
    model->canvasInlineEditingNoteIDs.insert(idNumber(2));
    const Date later{march5At1430 + 86400};
    ASSERT_TRUE(model->applyCanvasDayChanges({{idNumber(2), later, QStringLiteral("새 제목"), std::nullopt},
                                              {idNumber(99), later, std::nullopt, std::nullopt}},
                                             true));
    const Note edited = *model->note(idNumber(2));
    EXPECT_EQ(edited.createdAt, later);
    EXPECT_EQ(edited.title, QStringLiteral("memo 2")) << "a card being edited keeps its title";
    // The regular save wrote it at once, since nobody typed.
    EXPECT_FALSE(model->dirtyIDs.contains(idNumber(2)));
}

TEST_F(DayCanvasesTest, ArchivingAScheduleCardUsesALiveIndexFolderOnly)
{
    EXPECT_FALSE(model->archiveScheduleCard(idNumber(5))) << "a card of an ordinary canvas";
    EXPECT_TRUE(archived.empty());

    model->setScheduleCardIndex(idNumber(777), idNumber(1));
    EXPECT_EQ(preferences->dictionaryValue(AppModelSideData::scheduleCardIndexesKey)->value(uuidText(idNumber(1))),
              uuidText(idNumber(777)));
    ASSERT_TRUE(model->archiveScheduleCard(idNumber(1)));
    ASSERT_EQ(archived.size(), 1u);
    EXPECT_EQ(archived[0].second, ArchiveFolder::baseID()) << "a deleted folder is not used";
    EXPECT_TRUE(preferences->dictionaryValue(AppModelSideData::scheduleCardIndexesKey)->isEmpty());

    model->setScheduleCardIndex(idNumber(2), idNumber(2));
    model->canvasServices.archiveNote = [](const QUuid &, const QUuid &) { return false; };
    EXPECT_FALSE(model->archiveScheduleCard(idNumber(2)));
    EXPECT_TRUE(model->scheduleCardIndexes.contains(idNumber(2))) << "a failed archive keeps the index";
}

TEST(CanvasSortSessionDayTables, OrderKeysArePrunedMergedAndKeptAcrossLaunches)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    const QUuid canvas = idNumber(1);
    {
        CanvasSortSession session(defaults);
        session.setDayOrder({{idNumber(10), 10}, {idNumber(11), 20}}, canvas, std::nullopt);
        EXPECT_EQ(session.dayOrderRevision, 1u);
        session.setDayOrder({{idNumber(10), 10}}, canvas, std::nullopt);
        EXPECT_EQ(session.dayOrderRevision, 1u) << "an unchanged table is not written";
        session.setDayOrder({{idNumber(12), 5}}, canvas, std::set<QUuid>{idNumber(10)});
        session.setDayView(false, canvas, true);
    }
    CanvasSortSession reread(defaults);
    EXPECT_EQ(reread.dayOrder(canvas), (std::map<QUuid, double>{{idNumber(10), 10}, {idNumber(12), 5}}));
    EXPECT_EQ(reread.dayViewChoices, (std::map<QUuid, bool>{{canvas, false}}));
    reread.setDayOrder({}, canvas, std::set<QUuid>{});
    EXPECT_FALSE(reread.dayOrderTable.contains(canvas)) << "an emptied table goes away";
}

TEST_F(DayCanvasesTest, TheBoardFollowsAShownEventToItsNewDay)
{
    model->boardLink = AppModelBoardLink{AppModelBoardLink::Source::event(QStringLiteral("a")), idNumber(1)};
    ASSERT_TRUE(model->shiftScheduleEvents(idNumber(1), 2, QStringLiteral("새 제목")));
    const Date moved{march5At1430 + 2 * 86400};
    EXPECT_EQ(model->calendarDate(), moved);
    ASSERT_TRUE(model->calendarFocusRequest());
    EXPECT_EQ(model->calendarFocusRequest()->target, CalendarVerticalTarget::at(moved));
    for (const auto &e : model->store->storedScheduleEvents(idNumber(1)))
        EXPECT_EQ(e.title, e.isDismissed() ? QStringLiteral("회의") : QStringLiteral("새 제목"));
}
