#include "VosselCore/Note/UserCountry.h"

#include <gtest/gtest.h>
#include <set>

using vossel::UserCountry;

TEST(UserCountry, AcceptsSupportedCodesInAnyCase)
{
    struct Case { const char16_t *raw; const char16_t *code; }; // code nullptr: refused
    const Case cases[] = {
        {u"de", u"DE"}, {u"Kr", u"KR"}, {u"US", u"US"},
        {u"XK", nullptr}, {u"EA", nullptr}, {u"ac", nullptr}, {u"QO", nullptr},
        {u"001", nullptr}, {u"D", nullptr}, {u"DEU", nullptr}, {u"", nullptr},
        {u"ZZ", nullptr}, // the unknown region is no country
        {u"AN", nullptr}, // a code the locale data no longer lists
        {u"\uFF24\uFF25", nullptr}, // full-width letters
    };
    for (const Case &c : cases) {
        const auto country = UserCountry::parse(QString::fromUtf16(c.raw));
        if (!c.code)
            EXPECT_FALSE(country) << QString::fromUtf16(c.raw).toStdString();
        else
            EXPECT_EQ(country ? country->rawValue() : QString(), QString::fromUtf16(c.code));
    }
}

TEST(UserCountry, ListsEveryCountryOnceInCodeOrder)
{
    const auto &all = UserCountry::allCountries();
    ASSERT_GT(all.size(), 200u);
    EXPECT_EQ(all.front().rawValue(), QStringLiteral("AD"));
    std::set<QString> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(seen.insert(all[i].rawValue()).second) << all[i].rawValue().toStdString();
        if (i > 0) {
            EXPECT_LT(all[i - 1], all[i]);
        }
        EXPECT_EQ(UserCountry::parse(all[i].rawValue()), all[i]);
    }
    for (const char *dropped : {"AC", "CP", "CQ", "DG", "EA", "IC", "QO", "TA", "XK"})
        EXPECT_EQ(seen.count(QString::fromLatin1(dropped)), 0u) << dropped;
    EXPECT_EQ(&UserCountry::allCountries(), &all); // built once
}

TEST(UserCountry, NamesTheCountryInALocale)
{
    const auto korea = *UserCountry::parse(u"KR");
    EXPECT_EQ(korea.localizedName(u"ko"), QString::fromUtf16(u"\uB300\uD55C\uBBFC\uAD6D"));
    EXPECT_EQ(korea.localizedName(u"ko_KR"), QString::fromUtf16(u"\uB300\uD55C\uBBFC\uAD6D"));
    EXPECT_EQ(UserCountry::parse(u"DE")->localizedName(u"en-US"), QStringLiteral("Germany"));
    // The root locale has no names: the code stands for itself.
    EXPECT_EQ(korea.localizedName(u"und"), QStringLiteral("KR"));
}
