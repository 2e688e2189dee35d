#include "vossel/App/Published.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QStringList>

using namespace vossel;

namespace {

struct Observable
{
    ObjectWillChange objectWillChange;
    Published<int> count{&objectWillChange, 1};
};

} // namespace

TEST(Published, SendsWillChangeThenDeliversThenStoresThenObserves)
{
    Observable o;
    QStringList log;
    Cancellable willChange = o.objectWillChange.subscribe([&] { log << QStringLiteral("will %1").arg(o.count()); });
    Cancellable sink = o.count.subscribe([&](const int &v) { log << QStringLiteral("got %1 holding %2").arg(v).arg(o.count()); });
    o.count.setObserver([&](const int &old) { log << QStringLiteral("did %1 -> %2").arg(old).arg(o.count()); });
    QObject::connect(o.count.notifier(), &PublishedNotifier::changed, [&] { log << QStringLiteral("changed %1").arg(o.count()); });
    log.clear(); // the subscription delivered the current value

    o.count = 2;

    EXPECT_EQ(log, (QStringList{QStringLiteral("will 1"), QStringLiteral("got 2 holding 1"), QStringLiteral("did 1 -> 2"),
                                QStringLiteral("changed 2")}));
}

TEST(Published, SubscribingDeliversTheCurrentValueAtOnce)
{
    Observable o;
    std::vector<int> seen;
    Cancellable sink = o.count.subscribe([&](const int &v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Published, EqualAssignmentStillPublishesButSetIfChangedDoesNot)
{
    Observable o;
    int willChange = 0;
    Cancellable c = o.objectWillChange.subscribe([&] { ++willChange; });
    o.count = 1;
    EXPECT_EQ(willChange, 1);
    EXPECT_FALSE(o.count.setIfChanged(1));
    EXPECT_EQ(willChange, 1);
    EXPECT_TRUE(o.count.setIfChanged(3));
    EXPECT_EQ(willChange, 2);
}

TEST(Published, InitialValueIsStoredSilently)
{
    Observable o;
    int events = 0;
    Cancellable c = o.objectWillChange.subscribe([&] { ++events; });
    o.count.setObserver([&](const int &) { ++events; });
    o.count.setInitial(9);
    EXPECT_EQ(o.count(), 9);
    EXPECT_EQ(events, 0);
}

TEST(Published, DroppingTheHandleEndsTheSubscription)
{
    Observable o;
    std::vector<int> seen;
    {
        Cancellable sink = o.count.subscribe([&](const int &v) { seen.push_back(v); });
        o.count = 2;
    }
    o.count = 3;
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Published, HandleOutlivingItsSourceCancelsHarmlessly)
{
    Cancellable sink;
    {
        Observable o;
        sink = o.count.subscribe([](const int &) {});
    }
    sink.cancel();
    EXPECT_FALSE(sink.isActive());
}

TEST(Published, SubscriberCancellingAnotherDuringDeliverySkipsIt)
{
    Observable o;
    std::vector<int> second;
    Cancellable b;
    Cancellable a = o.count.subscribe([&](const int &v) {
        if (v == 2)
            b.cancel();
    });
    b = o.count.subscribe([&](const int &v) { second.push_back(v); });
    o.count = 2;
    EXPECT_EQ(second, std::vector<int>{1});
}

TEST(Published, OperatorsComposeFromSourceToSink)
{
    struct Case
    {
        const char *name;
        bool dropFirstBeforeDuplicates;
        std::vector<int> values;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // skip the first, then pass changed values: an equal second value still passes
        {"drop then dedupe", true, {1, 1, 2, 2, 3}, {1, 2, 3}},
        // pass changed values, then skip the first that passes
        {"dedupe then drop", false, {1, 1, 2, 2, 3}, {2, 3}},
    };
    for (const auto &c : cases) {
        Observable o;
        std::vector<int> seen;
        std::function<void(const int &)> sink = [&](const int &v) { seen.push_back(v); };
        auto chain = c.dropFirstBeforeDuplicates
                         ? Publishers::droppingFirst<int>(Publishers::removingDuplicates<int>(sink))
                         : Publishers::removingDuplicates<int>(Publishers::droppingFirst<int>(sink));
        Cancellable s = o.count.subscribe(chain);
        for (size_t i = 1; i < c.values.size(); ++i)
            o.count = c.values[i];
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST(Published, WillChangeSignalReachesQtSlots)
{
    Observable o;
    int emitted = 0;
    QObject::connect(&o.objectWillChange, &ObjectWillChange::willChange, [&] { ++emitted; });
    o.count = 4;
    EXPECT_EQ(emitted, 1);
}

TEST(Debouncer, BurstRunsOnceAfterTheTurnOfTheLoop)
{
    int runs = 0;
    Debouncer debouncer(0, [&] { ++runs; });
    debouncer.trigger();
    debouncer.trigger();
    debouncer.trigger();
    EXPECT_EQ(runs, 0);
    vossel::testing::processEvents(10);
    EXPECT_EQ(runs, 1);
}
