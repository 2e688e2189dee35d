#include "vossel/tests/AppEditing/EditingFixture.h"

#include "VosselCore/Note/NoteCanvasStoreError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteScheduleEvent event(const QString &id, int n, double start, bool manual, const QString &title = QStringLiteral("old"))
{
    NoteScheduleEvent e = NoteScheduleEvent::manual(idNumber(n), title, QStringLiteral("source"), Date{start}, Date{start + 3600});
    e.id = id;
    e.isManual = manual;
    return e;
}

// Memo 1 carries a manual entry, an AI entry and an entry of a schedule expression,
// stored out of start order, and a dismissed manual one.
class SaveEventsTest : public EditingTest
{
public:
    void seedMore(NoteStore &store) override
    {
        NoteScheduleEvent dismissed = event(QStringLiteral("manual-dismissed"), 1, 1'700'090'000, true);
        dismissed.dismissedAt = Date{1'700'000'100};
        store.save(memo(1, MemoCanvas::defaultID(), 1'700'000'001, QStringLiteral("body 1")),
                   std::vector<NoteScheduleEvent>{event(QStringLiteral("manual-1"), 1, 1'700'080'000, true),
                                                  event(QStringLiteral("ai-1"), 1, 1'700'070'000, true),
                                                  event(QStringLiteral("expr-1"), 1, 1'700'060'000, false),
                                                  dismissed});
    }
};

} // namespace

TEST_F(EditingTest, SavingACleanMemoOnlyCancelsItsTask)
{
    edit(1, [](Note &n) { n.body = QStringLiteral("new"); });
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_TRUE(model->saveTasks.empty());
    EXPECT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_FALSE(model->saveNote(idNumber(99)));
    model->store.reset();
    EXPECT_FALSE(model->saveNote(idNumber(1)));
}

TEST_F(EditingTest, SecureCardWithoutSessionCountsAsSaved)
{
    Note secure = current(2);
    secure.secureCard = SecureCardEnvelope{};
    model->changeNotes([&](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == secure.id)
                n = secure;
        }
    });
    model->dirtyIDs.insert(secure.id);
    EXPECT_TRUE(model->saveNote(secure.id));
    EXPECT_TRUE(model->dirtyIDs.contains(secure.id));

    struct Session : SecureCardSession
    {
        bool save() override { return false; }
    };
    model->secureCardWindows->sessions[secure.id] = std::make_shared<Session>();
    EXPECT_FALSE(model->saveNote(secure.id));
}

TEST_F(SaveEventsTest, RenamingAMemoRenamesItsManualEntriesOnly)
{
    std::vector<std::pair<QUuid, std::vector<NoteScheduleEvent>>> handedOver;
    model->savedCalendarEventsDidChange = [&](const QUuid &id, const std::vector<NoteScheduleEvent> &events) {
        handedOver.emplace_back(id, events);
    };
    const QString longTitle = QString(300, u'가');
    edit(1, [&](Note &n) { n.title = longTitle; });
    ASSERT_TRUE(model->saveNote(idNumber(1)));

    std::map<QString, QString> titles;
    for (const auto &e : model->calendarEvents)
        titles[e.id] = e.title;
    EXPECT_EQ(titles[QStringLiteral("manual-1")], longTitle.left(256));
    EXPECT_EQ(titles[QStringLiteral("manual-dismissed")], longTitle.left(256));
    EXPECT_EQ(titles[QStringLiteral("ai-1")], QStringLiteral("old"));
    EXPECT_EQ(titles[QStringLiteral("expr-1")], QStringLiteral("old"));
    for (const auto &e : model->store->scheduleEventsIncludingDismissed()) {
        if (e.id == QStringLiteral("manual-1")) {
            EXPECT_EQ(e.title, longTitle.left(256));
        }
    }

    // Handed over in start order, without the dismissed one; again on a save that
    // changed no entry.
    ASSERT_EQ(handedOver.size(), 1u);
    std::vector<QString> ids;
    for (const auto &e : handedOver.front().second)
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("expr-1"), QStringLiteral("ai-1"), QStringLiteral("manual-1")}));
    const auto revision = model->calendarEventsRevision;
    edit(1, [](Note &n) { n.body = QStringLiteral("other body"); });
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(model->calendarEventsRevision, revision);
}

TEST_F(EditingTest, BusyStoreBacksOffAndGivesUpOnTheThirtyThirdReply)
{
    WriteLockHolder lock(databasePath());
    ASSERT_TRUE(lock.locked);
    edit(1, [](Note &n) { n.body = QStringLiteral("typed while busy"); }, true);

    // A direct save one second after the input waits out the typing pause.
    clock->advance(1);
    EXPECT_FALSE(model->saveNote(idNumber(1)));
    EXPECT_EQ(clock->pendingWaits().back(), 2.0);
    EXPECT_TRUE(model->storageWaitIDs.contains(idNumber(1)));
    EXPECT_FALSE(model->saveErrors.contains(idNumber(1)));

    // Later replies: 0.5, 1, 1, 1 seconds.
    std::vector<double> waits;
    for (int i = 0; i < 4; ++i) {
        clock->advance(clock->pendingWaits().back());
        waits.push_back(model->saveTasks.empty() ? -1 : clock->pendingWaits().back());
    }
    EXPECT_EQ(waits, (std::vector<double>{0.5, 1, 1, 1}));

    for (int i = 0; i < 27; ++i)
        clock->advance(1);
    EXPECT_EQ(model->storageRetryCounts.at(idNumber(1)), 32);
    EXPECT_FALSE(model->saveErrors.contains(idNumber(1)));
    clock->advance(1); // the 33rd busy reply
    EXPECT_EQ(model->saveErrors.at(idNumber(1)), AppModelEditing::saveDelayedText);
    EXPECT_TRUE(model->saveTasks.empty());
    EXPECT_FALSE(model->storageWaitIDs.contains(idNumber(1)));
    EXPECT_TRUE(model->dirtyIDs.contains(idNumber(1)));
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(EditingTest, BusyRetryWritesOnceTheLockIsGone)
{
    {
        WriteLockHolder lock(databasePath());
        edit(1, [](Note &n) { n.body = QStringLiteral("kept"); });
        clock->advance(3);
        EXPECT_EQ(model->storageRetryCounts.at(idNumber(1)), 1);
        // A new edit clears the count and restarts the 3-second wait.
        edit(1, [](Note &n) { n.body = QStringLiteral("kept again"); });
        EXPECT_FALSE(model->storageRetryCounts.contains(idNumber(1)));
    }
    clock->advance(3);
    EXPECT_EQ(stored(1)->body, QStringLiteral("kept again"));
    EXPECT_TRUE(model->storageWaitIDs.empty());
    EXPECT_TRUE(model->dirtyIDs.empty());
}

TEST_F(EditingTest, FailedWriteKeepsTheInputAndShowsWhy)
{
    edit(1, [](Note &n) {
        n.body = QStringLiteral("precious");
        n.canvasPosition = NoteCanvasPosition{-5, 10};
    });
    clock->advance(3);
    const QString text = model->saveErrors.at(idNumber(1));
    EXPECT_TRUE(text.startsWith(AppModelEditing::saveFailureLead));
    EXPECT_GT(text.size(), AppModelEditing::saveFailureLead.size());
    EXPECT_TRUE(model->dirtyIDs.contains(idNumber(1)));
    EXPECT_TRUE(model->saveTasks.empty());
    EXPECT_EQ(current(1).body, QStringLiteral("precious"));

    // The text stays across edits until a save succeeds.
    edit(1, [](Note &n) { n.canvasPosition = NoteCanvasPosition{5, 10}; });
    EXPECT_TRUE(model->saveErrors.contains(idNumber(1)));
    clock->advance(3);
    EXPECT_FALSE(model->saveErrors.contains(idNumber(1)));
    EXPECT_EQ(stored(1)->body, QStringLiteral("precious"));
}

TEST_F(EditingTest, SaveWhileEditingInAWindowHoldsThePresentationBack)
{
    int handedOver = 0;
    model->savedCalendarEventsDidChange = [&](const QUuid &, const std::vector<NoteScheduleEvent> &) { ++handedOver; };
    model->activeNoteWindows.insert(idNumber(1));
    edit(1, [](Note &n) { n.body = QStringLiteral("in the window"); }, true);
    notices = 0;
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_EQ(stored(1)->body, QStringLiteral("in the window"));
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(model->contentNotificationPending);
    EXPECT_TRUE(model->pendingPresentationNoteIDs.contains(idNumber(1)));
    EXPECT_TRUE(model->pendingCalendarExportNoteIDs.contains(idNumber(1)));
    EXPECT_EQ(model->suggestionNotesByID.at(idNumber(1)).body, QStringLiteral("body 1"));
    EXPECT_EQ(handedOver, 0);

    // The window closes: the held-back work is delivered with one notice.
    model->activeNoteWindows.erase(idNumber(1));
    model->noteScheduleDidChange(idNumber(1));
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(model->suggestionNotesByID.at(idNumber(1)).body, QStringLiteral("in the window"));
    EXPECT_FALSE(model->pendingPresentationNoteIDs.contains(idNumber(1)));

    // Ending an editing that held nothing back publishes nothing.
    notices = 0;
    model->noteScheduleDidChange(idNumber(1));
    EXPECT_EQ(notices, 0);
}

TEST_F(EditingTest, SaveTellsTheNeighbours)
{
    std::vector<QUuid> saved;
    model->sameTagMemoBoard->savedSubscribers.push_back([&](const QUuid &id) { saved.push_back(id); });
    model->pendingDietAuthoring.insert(idNumber(1));
    edit(1, [](Note &n) { n.body = QStringLiteral("lunch"); });
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_EQ(saved, std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(neighbours->dietAnalyses, std::vector<QUuid>{idNumber(1)});
    EXPECT_TRUE(model->pendingDietAuthoring.empty());
    // Stored memos count as coming from a canvas unless marked otherwise.
    EXPECT_EQ(model->canvasCloudSync().savedNearby, std::vector<QUuid>{idNumber(1)});
}

TEST_F(EditingTest, UnpinningSavesOnlyAPinnedMemo)
{
    model->unpinNote(idNumber(1));
    EXPECT_TRUE(model->dirtyIDs.empty());
    edit(1, [](Note &n) { n.isPinned = true; });
    model->unpinNote(idNumber(1));
    EXPECT_FALSE(current(1).isPinned);
    EXPECT_FALSE(stored(1)->isPinned);
    EXPECT_TRUE(model->dirtyIDs.empty());
}

TEST_F(EditingTest, ReplacingCalendarEventsOfSomeMemos)
{
    const auto make = [](const QString &id, int n) { return event(id, n, 1'700'000'000, true); };
    struct Case
    {
        const char *name;
        std::set<QUuid> ids;
        std::vector<NoteScheduleEvent> given;
        std::vector<QString> expected;
    };
    const std::vector<Case> cases = {
        {"some memos", {idNumber(1)}, {make(QStringLiteral("n"), 4)}, {"b", "c", "n"}},
        {"no ids", {}, {make(QStringLiteral("n"), 1)}, {"a1", "b", "a2", "c", "n"}},
        {"no events", {idNumber(1), idNumber(3)}, {}, {"b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->calendarEvents = {make(QStringLiteral("a1"), 1), make(QStringLiteral("b"), 2),
                                 make(QStringLiteral("a2"), 1), make(QStringLiteral("c"), 3)};
        model->replaceCalendarEvents(c.ids, c.given);
        std::vector<QString> ids;
        for (const auto &e : model->calendarEvents)
            ids.push_back(e.id);
        EXPECT_EQ(ids, c.expected);
    }
}
