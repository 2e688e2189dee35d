#include "vossel/Shell/CalendarExportBinding.h"
#include "vossel/tests/Shell/ShellFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {
struct RecordingSink : CalendarExportSink
{
    std::vector<std::set<QUuid>> excluded;
    std::vector<std::vector<CalendarExportEvent>> replaced;
    std::vector<std::pair<QUuid, std::vector<CalendarExportEvent>>> updated;
    void excludeSecureCards(const std::set<QUuid> &ids) override { excluded.push_back(ids); }
    void replaceSourceEvents(const std::vector<CalendarExportEvent> &e) override { replaced.push_back(e); }
    void updateSourceEvents(const QUuid &id, const std::vector<CalendarExportEvent> &e) override
    {
        updated.push_back({id, e});
    }
};

NoteScheduleEvent event(const QUuid &noteID, const QString &id)
{
    return NoteScheduleEvent::manual(noteID, id, id, Date::fromSecondsSince1970(10), Date::fromSecondsSince1970(20));
}
} // namespace

TEST(CalendarExportBinding, BindsOnceAndExportsBodiesTrimmed)
{
    FakeModel model;
    const QUuid plain = model.addNote(), blank = model.addNote(), secure = model.addNote();
    model.notes[plain].body = QStringLiteral("  우유 사기\n");
    model.notes[blank].body = QStringLiteral(" \n\t ");
    model.notes[secure].secureCard = SecureCardEnvelope{};
    const QUuid gone = QUuid::createUuid();
    RecordingSink sink;
    CalendarExportBinding binding;
    int reads = 0;
    const auto stored = [&] {
        ++reads;
        return std::vector<NoteScheduleEvent>{event(plain, "a"), event(gone, "b"), event(blank, "c")};
    };
    binding.bind(model.hooks, sink, stored);
    binding.bind(model.hooks, sink, stored); // reopening the library window binds nothing more
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(sink.excluded.size(), 1u);
    EXPECT_EQ(sink.excluded[0], std::set<QUuid>{secure});
    ASSERT_EQ(sink.replaced.size(), 1u);
    const auto &events = sink.replaced[0];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].body, QStringLiteral("우유 사기"));
    EXPECT_EQ(events[1].body, std::nullopt);
    EXPECT_EQ(events[2].body, QString());
    EXPECT_EQ(events[2].title, "c");
}

TEST(CalendarExportBinding, ASecureCardsChangedEventsAreNeverExported)
{
    FakeModel model;
    const QUuid id = model.addNote();
    RecordingSink sink;
    CalendarExportBinding binding;
    binding.bind(model.hooks, sink, nullptr);
    binding.eventsDidChange(id, {event(id, "a")});
    EXPECT_EQ(sink.updated.size(), 1u);
    model.notes[id].secureCard = SecureCardEnvelope{};
    binding.eventsDidChange(id, {event(id, "a")});
    EXPECT_EQ(sink.updated.size(), 1u);
    EXPECT_EQ(sink.excluded.back(), std::set<QUuid>{id});
    binding.eventsDidReload({event(id, "a")});
    EXPECT_EQ(sink.excluded.back(), std::set<QUuid>{id});
    EXPECT_EQ(sink.replaced.back().size(), 1u);
}
