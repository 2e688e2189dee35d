#include "vossel/Climber/ClimberBookFlyerCatalogSession.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {
BookFlyer flyer(const QString &id, double from, double until)
{
    return {id, {}, {}, {}, {}, QStringLiteral("ko"), Date{from}, Date{until}};
}

struct Loads
{
    std::vector<std::pair<Date, std::function<void(std::optional<std::vector<BookFlyer>>)>>> calls;
    ClimberBookFlyerCatalogSession::Load load()
    {
        return [this](Date at, auto done) { calls.emplace_back(at, std::move(done)); };
    }
};
} // namespace

TEST(ClimberBookFlyerCatalogSession, ReloadsAtMostEveryThreeMinutes)
{
    Loads loads;
    ClimberBookFlyerCatalogSession session(loads.load());
    session.prepareIfNeeded(Date{1000});
    ASSERT_EQ(loads.calls.size(), 1u); // a new session always loads
    session.prepareIfNeeded(Date{5000});
    EXPECT_EQ(loads.calls.size(), 1u); // one at a time
    loads.calls[0].second(std::vector<BookFlyer>{});
    session.prepareIfNeeded(Date{1179.9});
    EXPECT_EQ(loads.calls.size(), 1u);
    session.prepareIfNeeded(Date{900}); // the clock went back
    EXPECT_EQ(loads.calls.size(), 1u);
    session.prepareIfNeeded(Date{1180});
    EXPECT_EQ(loads.calls.size(), 2u);
}

TEST(ClimberBookFlyerCatalogSession, KeepsValidFlyersAndEmptiesTheBagOnlyOnChange)
{
    Loads loads;
    ClimberBookFlyerCatalogSession session(loads.load());
    const double now = 1000;
    session.prepareIfNeeded(Date{now});
    std::vector<BookFlyer> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(flyer(QString::number(i), i < 2 ? now : 0, i == 1 ? now : now + 10));
    loads.calls.back().second(many);
    ASSERT_EQ(session.catalog().size(), 127u); // the first 128, less the one that ends now
    EXPECT_EQ(session.catalog().front().id, QStringLiteral("0")); // valid from now: kept

    session.bag = session.catalog();
    session.prepareIfNeeded(Date{now + 180});
    std::vector<BookFlyer> same(session.catalog());
    for (BookFlyer &f : same)
        f.validUntil = Date{now + 500};
    loads.calls.back().second(same); // a field differs: a change
    EXPECT_TRUE(session.bag.empty());
    session.bag = session.catalog();
    session.prepareIfNeeded(Date{now + 360});
    loads.calls.back().second(session.catalog());
    EXPECT_EQ(session.bag.size(), 127u);

    session.prepareIfNeeded(Date{now + 540});
    loads.calls.back().second(std::nullopt);
    EXPECT_TRUE(session.lastError());
    EXPECT_FALSE(session.preparing());
    EXPECT_EQ(session.catalog().size(), 127u);
    EXPECT_EQ(session.preparedAt(), Date{now + 540});
}

TEST(ClimberBookFlyerCatalogSession, AResultAfterTheSessionWentIsDropped)
{
    Loads loads;
    auto session = std::make_unique<ClimberBookFlyerCatalogSession>(loads.load());
    session->prepareIfNeeded(Date{1000});
    session.reset();
    loads.calls.back().second(std::vector<BookFlyer>{flyer("a", 0, 2000)});
    SUCCEED();
}
