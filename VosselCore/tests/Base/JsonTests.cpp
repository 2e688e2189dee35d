#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vossel;

TEST(Json, WritesMembersInInsertionOrderAndOmitsAbsentOptionals)
{
    Json o = Json::object();
    o.set(QStringLiteral("zeta"), 1).set(QStringLiteral("alpha"), QStringLiteral("a/b\"\n"));
    o.setOptional(QStringLiteral("missing"), std::optional<QString>{});
    o.setOptional(QStringLiteral("present"), std::optional<bool>{false});
    o.set(QStringLiteral("list"), Json::array().append(1.5).append(Json()).append(QStringLiteral("\u00E9\U0001F600")));
    EXPECT_EQ(o.serialize(), QByteArray(R"({"zeta":1,"alpha":"a/b\"\n","present":false,"list":[1.5,null,")")
                                 + QStringLiteral("\u00E9\U0001F600").toUtf8() + "\"]}");
}

TEST(Json, RefusesNonFiniteNumbers)
{
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Json o = Json::object();
        o.set(QStringLiteral("x"), bad);
        EXPECT_THROW(o.serialize(), JsonError);
    }
}

TEST(Json, DefaultCoderUsesThe2001EpochBase64AndUpperCaseUUIDs)
{
    EXPECT_EQ(json::date(Date{978307200 + 12.5}).serialize(), "12.5");
    EXPECT_EQ(json::bytes(QByteArray("\x00\xff\x10", 3)).serialize(), "\"AP8Q\"");
    const QUuid id = QUuid::fromString(QStringLiteral("0f8e1a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b"));
    EXPECT_EQ(json::uuid(id).serialize(), "\"0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B\"");

    const QJsonObject o = json::parseObject(R"({"d":12.5,"b":"AP8Q","u":"0f8e1a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b"})");
    EXPECT_EQ(json::date(o, QStringLiteral("d")), Date{978307212.5});
    EXPECT_EQ(json::bytes(o, QStringLiteral("b")), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(json::uuid(o, QStringLiteral("u")), id);
}

TEST(Json, ReadsTypesStrictly)
{
    const QJsonObject o = json::parseObject(
        R"({"n":3,"f":2.5,"s":"3","b":true,"z":null,"big":1e30,"bad64":"AP8","u":"{0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B}"})");
    EXPECT_EQ(json::integer(o, QStringLiteral("n")), 3);
    EXPECT_THROW(json::integer(o, QStringLiteral("f")), JsonError);
    EXPECT_THROW(json::integer(o, QStringLiteral("s")), JsonError);
    EXPECT_THROW(json::integer(o, QStringLiteral("big")), JsonError);
    EXPECT_THROW(json::boolean(o, QStringLiteral("n")), JsonError);
    EXPECT_THROW(json::string(o, QStringLiteral("n")), JsonError);
    EXPECT_THROW(json::number(o, QStringLiteral("s")), JsonError);
    EXPECT_THROW(json::bytes(o, QStringLiteral("bad64")), JsonError);
    EXPECT_THROW(json::uuid(o, QStringLiteral("u")), JsonError);
    EXPECT_FALSE(json::optionalString(o, QStringLiteral("z")).has_value()); // null reads as absent
    EXPECT_FALSE(json::optionalString(o, QStringLiteral("nope")).has_value());
    try {
        json::string(o, QStringLiteral("z"));
        FAIL();
    } catch (const JsonError &e) {
        EXPECT_EQ(e.code(), JsonError::Case::keyNotFound);
    }
    EXPECT_THROW(json::parseObject("[1]"), JsonError);
    EXPECT_THROW(json::parseObject("{"), JsonError);
}

TEST(Json, RefusesTextsThatAreNotWellFormedUTF16)
{
    // A lone surrogate parses, but cannot be written back as the same text.
    const QJsonObject o = json::parseObject(R"({"low":"a\udf44b","high":"\ud83d","pair":"\ud83d\ude00","list":["x","\udf45"]})");
    for (const char *key : {"low", "high"}) {
        try {
            json::string(o, QString::fromLatin1(key));
            ADD_FAILURE() << key;
        } catch (const JsonError &e) {
            EXPECT_EQ(e.code(), JsonError::Case::dataCorrupted) << key;
        }
    }
    EXPECT_THROW(json::stringArray(o, QStringLiteral("list")), JsonError);
    EXPECT_EQ(json::string(o, QStringLiteral("pair")), QString::fromUtf16(u"\xd83d\xde00"));
    EXPECT_THROW(Json(QString::fromUtf16(u"a\xdf44" u"b")).serialize(), JsonError);
    EXPECT_THROW(Json::object().set(QString::fromUtf16(u"\xdf44"), 1).serialize(), JsonError);
    EXPECT_EQ(Json(QString::fromUtf16(u"\xd83d\xde00")).serialize(), QByteArray("\"\xf0\x9f\x98\x80\""));
}

TEST(Json, RefusesDatesNoCalendarCanName)
{
    const QJsonObject o = json::parseObject(R"({"huge":1e300,"tiny":-1e300,"fine":1e10})");
    EXPECT_THROW(json::date(o, QStringLiteral("huge")), JsonError);
    EXPECT_THROW(json::date(o, QStringLiteral("tiny")), JsonError);
    EXPECT_EQ(json::date(o, QStringLiteral("fine")), Date::fromSecondsSince2001(1e10));
}

namespace {
enum class Flavour { sweet, sour };
}
template<>
inline constexpr auto vossel::rawValueTable<Flavour> =
    std::to_array<vossel::RawCase<Flavour>>({{Flavour::sweet, u"sweet"}, {Flavour::sour, u"sour"}});

TEST(RawEnum, ConvertsBothWaysAndRefusesUnknownText)
{
    EXPECT_EQ(rawValue(Flavour::sour), "sour");
    EXPECT_EQ(parseRawValue<Flavour>(u"sweet"), Flavour::sweet);
    EXPECT_FALSE(parseRawValue<Flavour>(u"Sweet").has_value());
    EXPECT_FALSE(parseRawValue<Flavour>(u"").has_value());
    constexpr auto all = allCases<Flavour>();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], Flavour::sour);
}
