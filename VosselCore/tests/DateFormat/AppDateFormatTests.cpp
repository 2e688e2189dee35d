#include "VosselCore/Localization/AppDateFormat.h"
#include "platform/Defaults/UserDefaults.h"

#include <gtest/gtest.h>
#include <thread>
#include <unicode/locid.h>

using namespace vossel;

namespace {

const QTimeZone seoul("Asia/Seoul");

// Midnight of that day in Seoul.
Date seoulDay(int year, int month, int day)
{
    return Date{double(QDateTime(QDate(year, month, day), QTime(0, 0), seoul).toSecsSinceEpoch())};
}

// Sets the ICU default locale for one test.
class DefaultLocale
{
public:
    explicit DefaultLocale(const char *name) : m_saved(icu::Locale::getDefault())
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~DefaultLocale()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_saved, status);
    }

private:
    icu::Locale m_saved;
};

// The text a field shows after each keystroke of `typed`, starting from `start`.
QString typeInto(AppDateFormat format, QString text, const QString &typed)
{
    for (QChar c : typed) {
        const QString edited = text + c;
        text = applyInputMask(format, typedDigits(text, edited, inputMaskGroupLengths(format)));
    }
    return text;
}

} // namespace

TEST(AppDateFormat, StoredTextsThatNameNoFormatMeanSystem)
{
    EXPECT_EQ(AppDateFormats::fromStored(std::nullopt), AppDateFormat::system);
    EXPECT_EQ(AppDateFormats::fromStored(QString("yyyy")), AppDateFormat::system);
    EXPECT_EQ(AppDateFormats::fromStored(QString("Korean")), AppDateFormat::system);
    EXPECT_EQ(AppDateFormats::fromStored(QString("american")), AppDateFormat::american);
    InMemoryUserDefaults defaults;
    defaults.setString("Wembi.dateFormat.v1", "iso8601");
    EXPECT_EQ(AppDateFormats::current(defaults), AppDateFormat::iso8601);
    EXPECT_EQ(title(AppDateFormat::system), "Mac 설정 따르기");
}

TEST(AppDateFormat, MasksAndGroupsComeFromThePattern)
{
    struct Case
    {
        AppDateFormat format;
        const char *locale;
        const char *mask;
        std::vector<int> groups;
    };
    const Case cases[] = {
        {AppDateFormat::korean, "en_US", "YYYY.MM.DD", {4, 2, 2}},
        {AppDateFormat::american, "ko_KR", "MM/DD/YYYY", {2, 2, 4}},
        {AppDateFormat::european, "ko_KR", "DD/MM/YYYY", {2, 2, 4}},
        {AppDateFormat::iso8601, "ko_KR", "YYYY-MM-DD", {4, 2, 2}},
        {AppDateFormat::system, "ko_KR", "YYYY.MM.DD", {4, 2, 2}},
        {AppDateFormat::system, "en_US", "MM/DD/YYYY", {2, 2, 4}},
    };
    for (const auto &c : cases) {
        DefaultLocale locale(c.locale);
        EXPECT_EQ(inputMask(c.format), c.mask) << c.locale;
        EXPECT_EQ(inputMaskGroupLengths(c.format), c.groups) << c.locale;
    }
    EXPECT_EQ(inputMaskGroupLengths(QString("YYYY年MM月DD")), (std::vector<int>{4, 2, 2}));
}

TEST(AppDateFormat, TypingPoursDigitsIntoTheMask)
{
    struct Case
    {
        AppDateFormat format;
        const char *start;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {AppDateFormat::korean, "", "2", "2"},
        {AppDateFormat::korean, "", "2024", "2024."},
        {AppDateFormat::korean, "", "202403", "2024.03."},
        {AppDateFormat::korean, "", "20240305", "2024.03.05"},
        {AppDateFormat::korean, "", "202403059", "2024.03.05"},
        {AppDateFormat::korean, "2024.3", ".", "2024.03."},
        {AppDateFormat::korean, "2024.", ".", "2024."},
        {AppDateFormat::korean, "2024.0", "x", "2024.00."},
        {AppDateFormat::korean, "", "abc", ""},
        {AppDateFormat::american, "", "3/", "03/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typeInto(c.format, c.start, c.typed), c.shown) << c.start << " + " << c.typed;
}

TEST(AppDateFormat, DeletingASeparatorTakesTheLastDigitToo)
{
    const auto groups = inputMaskGroupLengths(AppDateFormat::korean);
    struct Case
    {
        const char *before, *after, *shown;
    };
    for (const Case &c : {Case{"2024.", "2024", "202"}, Case{"2024.03.", "2024.03", "2024.0"},
                          Case{"2024.03.05", "202403.05", "2024.03.0"}}) {
        EXPECT_EQ(applyInputMask(AppDateFormat::korean, typedDigits(c.before, c.after, groups)), c.shown) << c.before;
    }
}

TEST(AppDateFormat, MaskedTextWritesTheDayInTheMask)
{
    EXPECT_EQ(maskedText(AppDateFormat::american, seoulDay(2026, 3, 5), seoul), "03/05/2026");
    EXPECT_EQ(maskedText(AppDateFormat::korean, seoulDay(2024, 3, 5), seoul), "2024.03.05");
    EXPECT_EQ(maskedText(AppDateFormat::european, seoulDay(2024, 3, 5), seoul), "05/03/2024");
    EXPECT_EQ(maskedText(AppDateFormat::korean, seoulDay(999, 12, 31), seoul), "0999.12.31");
    // The day is the time zone's: just before midnight in Seoul is still the previous day there.
    EXPECT_EQ(maskedText(AppDateFormat::iso8601, seoulDay(2024, 3, 5).addingSeconds(-1), seoul), "2024-03-04");
}

TEST(AppDateFormat, ReadsStrictAndLooseTextsAsTheStartOfTheDay)
{
    const Date day = seoulDay(2026, 9, 26);
    for (const char *text : {"2026. 09. 26.", "2026.9.26", "2026-09-26", "2026/9/26", "20260926",
                             "2026년 9월 26일", "  2026.9.26\n", "9/26/2026"})
        EXPECT_EQ(date(AppDateFormat::korean, QString::fromUtf8(text), seoul), day) << text;
    for (const char *text : {"", "   ", "2026.9", "26.9.26", "2026.09.26.1", "99999.1.1", "0000.01.01", "2026.13.01",
                             "2026.02.30", "12345678", "September 26, 2026", "2026.09.26 10:00",
                             "２０２６.09.26", "2026.09.26                               x"})
        EXPECT_FALSE(date(AppDateFormat::korean, QString::fromUtf8(text), seoul)) << text;
    EXPECT_FALSE(date(AppDateFormat::korean, QString(41, u'1'), seoul));
    EXPECT_EQ(date(AppDateFormat::american, "9/26/2026", seoul), day);
    EXPECT_FALSE(date(AppDateFormat::european, "9/26/2026", seoul));
    EXPECT_EQ(date(AppDateFormat::european, "26/9/2026", seoul), day);
}

TEST(AppDateFormat, SystemReadsDayFirstOnlyWhereTheLocaleDoes)
{
    const Date day = seoulDay(2026, 9, 26);
    {
        DefaultLocale locale("en_GB");
        EXPECT_TRUE(dayComesFirst(AppDateFormat::system));
        EXPECT_EQ(date(AppDateFormat::system, "26/9/2026", seoul), day);
    }
    {
        DefaultLocale locale("en_US");
        EXPECT_FALSE(dayComesFirst(AppDateFormat::system));
        EXPECT_FALSE(date(AppDateFormat::system, "26/9/2026", seoul));
    }
}

TEST(AppDateFormat, ExamplesAndTemplatesFollowTheFormat)
{
    EXPECT_EQ(exampleText(AppDateFormat::korean, seoul), "2026. 09. 26.");
    EXPECT_EQ(exampleText(AppDateFormat::american, seoul), "09/26/2026");
    EXPECT_EQ(exampleText(AppDateFormat::european, seoul), "26/09/2026");
    EXPECT_EQ(exampleText(AppDateFormat::iso8601, seoul), "2026-09-26");
    const Date when = seoulDay(2026, 3, 5).addingSeconds(14 * 3600 + 7 * 60);
    EXPECT_EQ(string(AppDateFormat::korean, when, DateTemplate::month, seoul), "2026. 03.");
    EXPECT_EQ(string(AppDateFormat::european, when, DateTemplate::monthDay, seoul), "05/03");
    {
        DefaultLocale locale("ko_KR");
        EXPECT_EQ(string(AppDateFormat::iso8601, when, DateTemplate::weekday, seoul), "Thursday");
        const QString clock = string(AppDateFormat::iso8601, when, DateTemplate::clock, seoul);
        EXPECT_EQ(dateTimeText(AppDateFormat::korean, when, false, seoul), "03. 05. " + clock);
        EXPECT_EQ(dateTimeText(AppDateFormat::korean, when, true, seoul), "2026. 03. 05. " + clock);
        EXPECT_TRUE(clock.contains("2:07")) << clock.toStdString();
    }
}

TEST(AppDateFormat, EachThreadBuildsAFormatterOncePerKey)
{
    const Date when = seoulDay(2026, 3, 5);
    const size_t before = cachedFormatterCount();
    string(AppDateFormat::american, when, DateTemplate::month, seoul);
    string(AppDateFormat::american, when.addingSeconds(86400), DateTemplate::month, seoul);
    EXPECT_EQ(cachedFormatterCount(), before + 1);
    size_t otherThread = 0;
    std::thread([&] {
        string(AppDateFormat::american, when, DateTemplate::month, seoul);
        otherThread = cachedFormatterCount();
    }).join();
    EXPECT_EQ(otherThread, 1u);
    string(AppDateFormat::american, when, DateTemplate::month, QTimeZone("Europe/Paris"));
    EXPECT_EQ(cachedFormatterCount(), before + 2);
}
