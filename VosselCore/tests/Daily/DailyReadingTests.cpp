#include "VosselCore/Daily/NoteReadingOrigin.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <functional>

using namespace vossel;

namespace {

QJsonObject objectOf(const Json &json)
{
    return QJsonDocument::fromJson(json.serialize()).object();
}

DailyReading validReading()
{
    DailyReading r;
    r.id = QStringLiteral("seneca-1");
    r.authorID = QStringLiteral("seneca");
    r.author = QStringLiteral("Seneca");
    r.work = QStringLiteral("Letters");
    r.reference = QStringLiteral("Letter 1");
    r.sourceURL = QStringLiteral("https://example.org/letters/1");
    r.original = QStringLiteral("Vindica te tibi.");
    r.text = QStringLiteral("Claim yourself for yourself.");
    r.rights = QStringLiteral("Public domain");
    r.translationNote = QStringLiteral("Own translation");
    r.tags = {QStringLiteral("time")};
    return r;
}

} // namespace

TEST(DailyReading, ValidityTable)
{
    struct Case
    {
        const char *name;
        std::function<void(DailyReading &)> change;
        bool valid;
    };
    const std::vector<Case> cases{
        {"valid", [](DailyReading &) {}, true},
        {"id with space", [](DailyReading &r) { r.id = QStringLiteral("a b"); }, false},
        {"id starting with dot", [](DailyReading &r) { r.id = QStringLiteral(".a"); }, false},
        {"author trailing space", [](DailyReading &r) { r.author = QStringLiteral("Seneca "); }, false},
        {"rights two lines", [](DailyReading &r) { r.rights = QStringLiteral("a\nb"); }, false},
        {"text with crlf", [](DailyReading &r) { r.text = QStringLiteral("a\r\nb"); }, false},
        {"text with lf and tab", [](DailyReading &r) { r.text = QStringLiteral("a\n\tb"); }, true},
        {"joiner", [](DailyReading &r) { r.work = QString::fromUtf16(u"a\u200Db"); }, false},
        {"capital scheme", [](DailyReading &r) { r.sourceURL = QStringLiteral("HTTPS://example.org/"); }, true},
        {"http scheme", [](DailyReading &r) { r.sourceURL = QStringLiteral("http://example.org/"); }, false},
        {"user part", [](DailyReading &r) { r.sourceURL = QStringLiteral("https://me@example.org/"); }, false},
        {"no host", [](DailyReading &r) { r.sourceURL = QStringLiteral("https:///path"); }, false},
        {"two equal tags", [](DailyReading &r) { r.tags = {QStringLiteral("a"), QStringLiteral("a")}; }, false},
        {"13 tags",
         [](DailyReading &r) {
             r.tags.clear();
             for (int i = 0; i < 13; ++i)
                 r.tags.push_back(QString::number(i));
         },
         false},
        {"empty tag", [](DailyReading &r) { r.tags = {QString()}; }, false},
        {"tag of 41", [](DailyReading &r) { r.tags = {QString(41, QLatin1Char('t'))}; }, false},
        {"tag with tab", [](DailyReading &r) { r.tags = {QStringLiteral("a\tb")}; }, false},
        {"encoding too large",
         [](DailyReading &r) {
             const QString big = QString::fromUtf16(u"\U0001F600").repeated(2000); // 8000 bytes each
             r.original = r.text = big;
             r.english = big;
             r.prompt = QString(499, QChar(0xAC00));
         },
         false},
    };
    for (const Case &c : cases) {
        DailyReading r = validReading();
        c.change(r);
        EXPECT_EQ(r.isValid(), c.valid) << c.name;
    }
}

TEST(DailyReading, EnglishText)
{
    DailyReading r = validReading();
    EXPECT_EQ(r.englishText(), r.original);
    r.original = QString::fromUtf16(u"시간을 아껴라");
    EXPECT_FALSE(r.englishText());
    r.english = QStringLiteral("Save time");
    EXPECT_EQ(r.englishText(), QStringLiteral("Save time"));
    r.english.reset();
    r.original = QString::fromUtf16(u"かなのみ");
    EXPECT_EQ(r.englishText(), r.original);
}

TEST(DailyReading, JSONForm)
{
    const DailyReading r = validReading();
    QJsonObject o = objectOf(r.toJson());
    EXPECT_FALSE(o.contains(QStringLiteral("english")));
    EXPECT_EQ(DailyReading::fromJson(o), r);
    o.insert(QStringLiteral("prompt"), QJsonValue::Null);
    EXPECT_FALSE(DailyReading::fromJson(o).prompt);
    o.remove(QStringLiteral("rights"));
    EXPECT_THROW(DailyReading::fromJson(o), JsonError);
}

TEST(NoteReadingOrigin, DayKeyRule)
{
    for (const char *good : {"2024-02-29", "0001-01-01", "2023-12-31"})
        EXPECT_TRUE(NoteReadingOrigin::isValidDayKey(QLatin1String(good))) << good;
    for (const char *bad : {"2023-02-29", "2024-13-01", "2024-00-10", "0000-01-01", "2024-1-01", "2024/01/01", ""})
        EXPECT_FALSE(NoteReadingOrigin::isValidDayKey(QLatin1String(bad))) << bad;
    EXPECT_FALSE(NoteReadingOrigin::isValidDayKey(QString::fromUtf16(u"２０２４-01-01")));
}

TEST(NoteReadingOrigin, JSONRequiresBothKeys)
{
    const NoteReadingOrigin origin{validReading(), QStringLiteral("2024-05-01")};
    QJsonObject o = objectOf(origin.toJson());
    EXPECT_EQ(NoteReadingOrigin::fromJson(o), origin);
    o.remove(QStringLiteral("dayKey"));
    EXPECT_THROW(NoteReadingOrigin::fromJson(o), JsonError);
}
