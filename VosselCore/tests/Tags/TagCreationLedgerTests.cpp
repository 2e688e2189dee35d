#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/Note/TagCreationLedger.h"
#include "platform/Defaults/UserDefaults.h"

#include "TagTestSupport.h"

#include <QTemporaryDir>

using namespace vossel;
using namespace vossel::tagtest;

namespace {

Note createdAt(Tags tags, double seconds)
{
    Note note = memo(std::move(tags));
    note.createdAt = Date::fromSecondsSince1970(seconds);
    return note;
}

// Counts writes, to tell which calls store something.
class CountingDefaults final : public UserDefaults
{
public:
    std::optional<QVariant> value(const QString &key) const override { return inner.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        writes.push_back(key);
        inner.setValue(key, value);
    }
    void removeValue(const QString &key) override { inner.removeValue(key); }
    QStringList keys() const override { return inner.keys(); }

    InMemoryUserDefaults inner;
    std::vector<QString> writes;
};

const QString readingKey = NoteTagRules::key(u"독서");

} // namespace

TEST(TagCreationLedger, StartsEmptyAndUnseeded)
{
    TagCreationLedger ledger(std::make_shared<InMemoryUserDefaults>());
    EXPECT_FALSE(ledger.isSeeded());
    EXPECT_EQ(ledger.date(readingKey), std::nullopt);
}

TEST(TagCreationLedger, SeedingWaitsForMemos)
{
    auto defaults = std::make_shared<CountingDefaults>();
    TagCreationLedger ledger(defaults);
    ledger.seedIfNeeded({});
    EXPECT_FALSE(ledger.isSeeded());
    EXPECT_TRUE(defaults->writes.empty());

    ledger.seedIfNeeded({createdAt({"독서"}, 10)});
    EXPECT_TRUE(ledger.isSeeded());
    EXPECT_EQ(ledger.date(readingKey), Date::fromSecondsSince1970(10));
}

TEST(TagCreationLedger, SeedingTakesTheEarliestMemoInEitherOrder)
{
    const Note march3 = createdAt({"독서"}, 3 * 86400);
    const Note march1 = createdAt({"#독서 ", "Tea"}, 1 * 86400);
    for (const auto &notes : {std::vector<Note>{march3, march1}, std::vector<Note>{march1, march3}}) {
        TagCreationLedger ledger(std::make_shared<InMemoryUserDefaults>());
        ledger.seedIfNeeded(notes);
        EXPECT_EQ(ledger.date(readingKey), Date::fromSecondsSince1970(86400));
        EXPECT_EQ(ledger.date(NoteTagRules::key(u"TEA")), Date::fromSecondsSince1970(86400));
        EXPECT_EQ(ledger.date(u"Tea"_qs), std::nullopt); // keys are taken literally
    }
}

TEST(TagCreationLedger, SeedsOnlyOnceAcrossLaunches)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    {
        TagCreationLedger ledger(defaults);
        ledger.seedIfNeeded({createdAt({"a"}, 5)});
        ledger.seedIfNeeded({createdAt({"a", "b"}, 1)});
        EXPECT_EQ(ledger.date(u"a"_qs), Date::fromSecondsSince1970(5));
        EXPECT_EQ(ledger.date(u"b"_qs), std::nullopt);
    }
    TagCreationLedger reopened(defaults);
    EXPECT_TRUE(reopened.isSeeded());
    reopened.seedIfNeeded({createdAt({"c"}, 1)});
    EXPECT_EQ(reopened.date(u"a"_qs), Date::fromSecondsSince1970(5));
    EXPECT_EQ(reopened.date(u"c"_qs), std::nullopt);
}

TEST(TagCreationLedger, SeedingStoresTheDatesBeforeTheFlag)
{
    auto defaults = std::make_shared<CountingDefaults>();
    TagCreationLedger ledger(defaults);
    ledger.seedIfNeeded({createdAt({"a"}, 5)});
    EXPECT_EQ(defaults->writes, (std::vector<QString>{TagCreationLedger::datesKey, TagCreationLedger::seededKey}));
    EXPECT_EQ(defaults->boolValue(TagCreationLedger::seededKey), true);
}

TEST(TagCreationLedger, NoteSeenWritesOnlyWhenAKeyIsNew)
{
    auto defaults = std::make_shared<CountingDefaults>();
    TagCreationLedger ledger(defaults);
    ledger.noteSeen({u"a"_qs}, Date::fromSecondsSince1970(7));
    EXPECT_EQ(defaults->writes.size(), 1u);
    ledger.noteSeen({u"a"_qs}, Date::fromSecondsSince1970(9));
    EXPECT_EQ(defaults->writes.size(), 1u);
    ledger.noteSeen({u"a"_qs, u"b"_qs, u"c"_qs}, Date::fromSecondsSince1970(9));
    EXPECT_EQ(defaults->writes.size(), 2u);
    EXPECT_EQ(ledger.date(u"a"_qs), Date::fromSecondsSince1970(7));
    EXPECT_EQ(ledger.date(u"c"_qs), Date::fromSecondsSince1970(9));

    const auto stored = defaults->dictionaryValue(TagCreationLedger::datesKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(u"a"_qs).toDouble(), 7.0);
    EXPECT_EQ(stored->size(), 3);
}

TEST(TagCreationLedger, IgnoresAStoredMapWithAnyValueThatIsNotANumber)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    defaults->setValue(TagCreationLedger::datesKey, QVariantMap{{"a", 1.0}, {"b", QString("2")}, {"c", 3.0}});
    EXPECT_EQ(TagCreationLedger(defaults).date(u"a"_qs), std::nullopt);

    defaults->setValue(TagCreationLedger::datesKey, QVariantMap{{"a", 1.5}, {"b", qlonglong(2)}});
    TagCreationLedger ledger(defaults);
    EXPECT_EQ(ledger.date(u"a"_qs), Date::fromSecondsSince1970(1.5));
    EXPECT_EQ(ledger.date(u"b"_qs), Date::fromSecondsSince1970(2));

    defaults->setValue(TagCreationLedger::datesKey, QString("not a map"));
    EXPECT_EQ(TagCreationLedger(defaults).date(u"a"_qs), std::nullopt);
}

TEST(TagCreationLedger, PersistsThroughAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("defaults.json");
    {
        TagCreationLedger ledger(std::make_shared<FileUserDefaults>(path));
        ledger.seedIfNeeded({createdAt({"독서"}, 1234.5)});
    }
    TagCreationLedger reopened(std::make_shared<FileUserDefaults>(path));
    EXPECT_TRUE(reopened.isSeeded());
    EXPECT_EQ(reopened.date(readingKey), Date::fromSecondsSince1970(1234.5));
}
