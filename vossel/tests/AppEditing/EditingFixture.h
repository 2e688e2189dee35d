#pragma once

#include "vossel/tests/App/AppModelFixture.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/App/ModelClock.h"

#include <sqlite3.h>

namespace vossel::testing {

// Runs one SQL text on the database file through a connection of its own.
inline bool executeSQL(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Neighbours that answer what a test sets.
class ScriptedNeighbours : public MemoEditingNeighbours
{
public:
    std::optional<Date> mealDate;
    std::optional<NoteScheduleEvent> scheduleEvent;
    std::optional<NoteCanvasPosition> landing;
    std::optional<NoteCanvasPosition> slot;
    std::optional<QUuid> dietGoal;

    std::optional<Date> dietMealDate(const QUuid &, Date) override { return mealDate; }
    std::optional<NoteScheduleEvent> newMemoScheduleEvent(const Note &note, Date time) override
    {
        if (!scheduleEvent)
            return std::nullopt;
        NoteScheduleEvent event = *scheduleEvent;
        event.noteID = note.id;
        event.start = time;
        return event;
    }
    std::optional<NoteCanvasPosition> landingPoint(const QUuid &, const std::set<QUuid> &, QSizeF size) override
    {
        askedSizes.push_back(size);
        return landing;
    }
    std::optional<NoteCanvasPosition> layoutNewMemo(const std::optional<NoteCanvasPosition> &point, const QUuid &,
                                                    const std::vector<QRectF> &, QSizeF size) override
    {
        askedSizes.push_back(size);
        return landing ? landing : point;
    }
    bool inboxPanelIsKey() override { return inboxKey; }
    std::vector<QSizeF> askedSizes;
    bool inboxKey = false;
    std::optional<NoteCanvasPosition> nextNoteSlot(const QUuid &) override { return slot; }
    std::optional<QUuid> dietGoalID(const Note &note) override
    {
        return note.canvasID == dietCanvas ? dietGoal : std::nullopt;
    }
    QUuid dietCanvas;
};

// A model over a stored library of three memos on the default canvas, on a hand-moved
// clock; every change notice is counted.
class EditingTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            for (int n = 1; n <= 3; ++n)
                store.save(memo(n, MemoCanvas::defaultID(), 1'700'000'000 + n, QStringLiteral("body %1").arg(n)));
            seedMore(store);
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = clock;
        model->neighbours = neighbours;
        willChange = model->objectWillChange.subscribe([this] { ++notices; });
    }
    void TearDown() override
    {
        if (model)
            model->noteMatchingWorker.waitForDone();
        willChange.cancel();
        model.reset();
    }
    virtual void seedMore(NoteStore &) {}

    // A goal in the store with its canvas; the model reads the canvases again.
    void addGoalWithCanvas(const QUuid &goal, const QUuid &canvas, const QString &title)
    {
        ASSERT_TRUE(executeSQL(databasePath(),
                               QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                              "VALUES ('%1', '%3', '', 'active', 0, 0);"
                                              "INSERT INTO memo_canvases (id, name, created_at, sort_order, goal_id) "
                                              "VALUES ('%2', 'goal canvas', 0, 5, '%1');")
                                   .arg(uuidText(goal), uuidText(canvas), title)));
    }

    Note current(int n) const { return *model->note(idNumber(n)); }
    std::optional<Note> stored(int n) const
    {
        for (const Note &note : model->store->notes()) {
            if (note.id == idNumber(n))
                return note;
        }
        return std::nullopt;
    }
    void edit(int n, const std::function<void(Note &)> &change, bool typing = false, bool reconciles = true)
    {
        model->updateNote(idNumber(n), reconciles, typing, change);
    }
    // Runs what the matching worker handed back to the main thread.
    void settleWorker()
    {
        for (int round = 0; round < 20; ++round) {
            model->noteMatchingWorker.waitForDone();
            processEvents();
        }
    }

    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::shared_ptr<ScriptedNeighbours> neighbours = std::make_shared<ScriptedNeighbours>();
    std::unique_ptr<AppModel> model;
    Cancellable willChange;
    int notices = 0;
};

// Another connection that holds the database's write lock while it lives.
class WriteLockHolder
{
public:
    explicit WriteLockHolder(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        locked = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    WriteLockHolder(const WriteLockHolder &) = delete;
    WriteLockHolder &operator=(const WriteLockHolder &) = delete;
    bool locked = false;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace vossel::testing
