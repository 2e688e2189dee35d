#include "NoteTestSupport.h"

#include "VosselCore/Note/NoteKind.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteKind kindOf(const Note &note, NoteKinds::Signals s = {})
{
    return NoteKinds::of(note, s);
}

} // namespace

TEST(NoteKind, BookWinsOverEverything)
{
    Note note = makeNote(QString::fromUtf16(u"오늘의 일기"));
    note.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}};
    EXPECT_EQ(kindOf(note, {true, false, {}, std::nullopt}), NoteKind::book);
}

TEST(NoteKind, DiaryByTagOrTitle)
{
    Note tagged = makeNote();
    tagged.tags = {QString::fromUtf16(u"#일기")};
    EXPECT_TRUE(NoteKinds::isDiary(tagged));
    EXPECT_TRUE(NoteKinds::isDiary(makeNote(QString::fromUtf16(u"오늘의 일기 "))));
    EXPECT_FALSE(NoteKinds::isDiary(makeNote(QString::fromUtf16(u"일기장"))));
    EXPECT_EQ(kindOf(tagged), NoteKind::diary);
}

TEST(NoteKind, RulesInOrder)
{
    struct Case
    {
        const char *name;
        QString title, body;
        bool withImage;
        NoteKind expected;
    };
    const std::vector<Case> cases{
        {"photo without letters", {}, QStringLiteral("12:30 !!"), true, NoteKind::photo},
        {"image with a letter", {}, QStringLiteral("12:30 a"), true, NoteKind::memo},
        {"indented task line", {}, QStringLiteral("groceries\n  - [ ] milk"), false, NoteKind::tasks},
        {"box line", {}, QString::fromUtf16(u"\u2611 done"), false, NoteKind::tasks},
        {"one link line", {}, QStringLiteral("see https://example.com"), false, NoteKind::reference},
        {"one of three lines", {}, QStringLiteral("a\nhttps://x.example\nc"), false, NoteKind::memo},
        {"one of two lines", {}, QStringLiteral("a\nhttps://x.example"), false, NoteKind::reference},
        {"capital www", {}, QStringLiteral("WWW.example.com"), false, NoteKind::reference},
        {"www in the middle", {}, QStringLiteral("go www.example.com"), false, NoteKind::memo},
        {"activity record", QString::fromUtf16(u"아침 러닝"), QString::fromUtf16(u"5km 달렸다"), false, NoteKind::record},
    };
    for (const Case &c : cases) {
        Note note = makeNote(c.title, c.body);
        if (c.withImage)
            note.images = std::vector<NoteImageAttachment>{{newUUID(), QStringLiteral("a.png"), QStringLiteral("public.png"), 1, 1, 1}};
        EXPECT_EQ(kindOf(note), c.expected) << c.name;
    }
    Note emptyChecklist = makeNote({}, QStringLiteral("plain"));
    emptyChecklist.checklist = std::vector<NoteChecklistItem>{};
    EXPECT_EQ(kindOf(emptyChecklist), NoteKind::memo);
}

TEST(NoteKind, QuotedBook)
{
    const std::vector<QString> titles{QString::fromUtf16(u"가"), QStringLiteral("Moon"), QStringLiteral("Moon Garden")};
    EXPECT_EQ(NoteKinds::quotedBook(makeNote({}, QStringLiteral("\"Moon Garden\" was lovely")), titles),
              QStringLiteral("Moon Garden"));
    EXPECT_EQ(NoteKinds::quotedBook(makeNote({}, QStringLiteral("Moon p.12")), titles), QStringLiteral("Moon"));
    EXPECT_EQ(NoteKinds::quotedBook(makeNote({}, QString::fromUtf16(u"Moon 12쪽")), titles), QStringLiteral("Moon"));
    EXPECT_FALSE(NoteKinds::quotedBook(makeNote({}, QStringLiteral("Moon was lovely")), titles));
    EXPECT_FALSE(NoteKinds::quotedBook(makeNote({}, QString::fromUtf16(u"'가' 책")), titles));
    EXPECT_EQ(kindOf(makeNote({}, QStringLiteral("'Moon' quote")), {false, false, titles, std::nullopt}), NoteKind::quote);
}

TEST(NoteKind, ScheduleByLetterCount)
{
    NoteKinds::Signals s{false, true, {}, std::nullopt};
    EXPECT_EQ(kindOf(makeNote(QString(20, QLatin1Char('t')), QString(40, QLatin1Char('b'))), s), NoteKind::schedule);
    EXPECT_EQ(kindOf(makeNote(QString(21, QLatin1Char('t')), QString(40, QLatin1Char('b'))), s), NoteKind::memo);
}

TEST(NoteKind, OnlyModelHintsComeFromTheAI)
{
    EXPECT_EQ(kindOf(makeNote({}, QStringLiteral("x")), {false, false, {}, NoteKind::reference}), NoteKind::reference);
    EXPECT_EQ(kindOf(makeNote({}, QStringLiteral("x")), {false, false, {}, NoteKind::quote}), NoteKind::memo);
}

TEST(NoteKind, RawValuesAndGoals)
{
    EXPECT_EQ(allCases<NoteKind>().size(), 9u);
    EXPECT_EQ(parseRawValue<NoteKind>(u"schedule"), NoteKind::schedule);
    EXPECT_FALSE(parseRawValue<NoteKind>(u"Schedule"));
    EXPECT_FALSE(NoteKinds::offersGoal(NoteKind::photo));
    EXPECT_TRUE(NoteKinds::offersGoal(NoteKind::memo));
    EXPECT_EQ(json::noteKind(NoteKind::record).serialize(), QByteArray("\"record\""));
    EXPECT_THROW(json::noteKindValue(QJsonValue(QStringLiteral("other")), QStringLiteral("kind")), JsonError);
}
