#include "VosselCore/Note/YouTubeVideo.h"

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklist.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

const char16_t *const ID = u"dQw4w9WgXcQ";

QString withID(const char16_t *pattern)
{
    return t(pattern).replace(QStringLiteral("ID"), t(ID));
}

} // namespace

TEST(YouTubeVideo, ReadsTheSitesLinks)
{
    struct Case
    {
        const char16_t *link; // "ID" stands for a valid id
        int startSeconds;     // -1: refused
    };
    const Case cases[] = {
        {u"https://youtu.be/ID?t=1m5s", 65},
        {u"https://www.youtu.be/ID", 0},
        {u"https://www.youtube.com/watch?v=ID&t=30", 30},
        {u"https://www.youtube.com/watch?t=30&v=ID&v=ID", -1}, // two "v" items
        {u"https://youtube.com/watch/?v=ID", 0},
        {u"https://youtube.com/watch/ID", -1},
        {u"https://m.youtube.com/shorts/ID", 0},
        {u"https://youtube.com/embed/ID", 0},
        {u"https://www.youtube.com/live/ID?feature=share", 0},
        {u"https://www.youtube.com/shorts/ID/", -1},
        {u"https://www.youtube.com/Shorts/ID", -1},
        {u"youtube.com/watch?v=ID&start=45", 45},   // no scheme: https is assumed
        {u"HTTP://WWW.YOUTUBE.COM/watch?v=ID", 0},  // scheme and host in any case
        {u"  https://youtu.be/ID\n", 0},            // trimmed
        {u"https://youtu.be:443/ID", -1},
        {u"https://user@youtu.be/ID", -1},
        {u"https://u:p@youtu.be/ID", -1},
        {u"https://music.youtube.com/watch?v=ID", -1}, // another subdomain
        {u"https://youtube.com.evil.org/watch?v=ID", -1},
        {u"ftp://youtu.be/ID", -1},
        {u"https://youtu.be/dQw4w9WgXc", -1},       // 10 characters
        {u"https://youtu.be/dQw4w9WgXcQQ", -1},     // 12 characters
        {u"https://youtu.be/dQw4w9WgX=Q", -1},
        {u"https://youtu.be/dQw4w9WgX\u00E9", -1},
        {u"https://youtu.be/dQw4w9WgX%C3%A9", -1},
        {u"https://youtu.be/ID/x", -1},
        {u"https://www.youtube.com/watch?v=ID&start=45", 45},
        {u"https://www.youtube.com/watch?v=ID#t=2m", 120},
        {u"https://www.youtube.com/watch?v=ID&t=45#t=2m", 45}, // the query wins
        {u"https://www.youtube.com/watch?v=ID&t", -1},          // an item without value
        {u"https://www.youtube.com/watch?v=ID&t=", -1},
        {u"https://www.youtube.com/watch?v=ID&t=1&t=2", -1},
        {u"https://www.youtube.com/watch?v=ID&start=1&start=2", -1},
        {u"https://www.youtube.com/watch?v", -1},
        {u"https://www.youtube.com/watch?v=ID&list=a&list=b", 0}, // other names may repeat
        {u"https://www.youtube.com/watch?v=ID&x=%zz", -1},       // not a URL
        {u"https://youtu.be/ID\\", -1},
        {u"https://youtu.be/ID\u200B", -1},                       // a format character
        {u"https://you tu.be/ID", -1},
        {u"", -1},
        {u"   ", -1},
    };
    for (const Case &c : cases) {
        const QString link = withID(c.link);
        const auto video = YouTubeVideo::parse(link);
        if (c.startSeconds < 0) {
            EXPECT_FALSE(video) << link.toStdString();
            continue;
        }
        ASSERT_TRUE(video) << link.toStdString();
        EXPECT_EQ(video->id(), t(ID));
        EXPECT_EQ(video->startSeconds(), c.startSeconds) << link.toStdString();
    }
    EXPECT_FALSE(YouTubeVideo::parse(QStringLiteral("https://youtu.be/") + t(ID) + QStringLiteral("?x=")
                                     + QString(4096, u'a')));
}

TEST(YouTubeVideo, ReadsStartTimes)
{
    struct Case
    {
        const char16_t *start;
        int seconds; // -1: refused, and with it the link
    };
    const Case cases[] = {
        {u"90", 90}, {u"90s", 90}, {u"1m30s", 90}, {u"1h2m3s", 3723}, {u"0", 0}, {u"24h", 86400},
        {u"1h", 3600}, {u"2m", 120}, {u"86400", 86400}, {u"00000000000000090", 90}, {u"1440m", 86400},
        {u"1h30", -1}, {u"1s2m", -1}, {u"100000s", -1}, {u"86401", -1}, {u"1H", -1}, {u"1.5m", -1},
        {u"h", -1}, {u"1h1h", -1}, {u"24h1s", -1}, {u"1440m1s", -1}, {u"-1", -1},
        {u"0000000000000000009", -1}, // 19 bytes
    };
    for (const Case &c : cases) {
        const auto video = YouTubeVideo::parse(withID(u"https://youtu.be/ID?t=") + t(c.start));
        if (c.seconds < 0)
            EXPECT_FALSE(video) << QString::fromUtf16(c.start).toStdString();
        else
            EXPECT_EQ(video ? video->startSeconds() : -1, c.seconds) << QString::fromUtf16(c.start).toStdString();
    }
}

TEST(YouTubeVideo, WritesTheCanonicalWatchLink)
{
    EXPECT_EQ(YouTubeVideo::parse(withID(u"https://youtu.be/ID?t=90"))->watchURL().absoluteString(),
              withID(u"https://www.youtube.com/watch?v=ID&t=90s"));
    EXPECT_EQ(YouTubeVideo::parse(withID(u"https://youtu.be/ID"))->watchURL().absoluteString(),
              withID(u"https://www.youtube.com/watch?v=ID"));
    const auto video = YouTubeVideo::parse(withID(u"youtube.com/shorts/ID?t=1h"));
    EXPECT_EQ(YouTubeVideo::parse(video->watchURL().absoluteString()), video);
}

TEST(YouTubeVideo, FindsTheFirstVideoLinkInText)
{
    struct Case
    {
        const char16_t *text;
        bool found;
    };
    const Case cases[] = {
        {u"see https://example.com/x and then https://youtu.be/ID?t=5 ok", true},
        {u"(https://youtu.be/ID).", true},          // ")." trimmed before parsing
        {u"watch youtube.com/watch?v=ID now", true},
        {u"www.youtu.be/ID", true},
        {u"me@youtube.com/watch?v=ID", false},     // preceded by "@"
        {u"xyoutube.com/watch?v=ID", false},       // preceded by a word character
        {u"https://youtu.be/ID\"", true},
        {u"no links", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(YouTubeVideo::first(withID(c.text)).has_value(), c.found) << withID(c.text).toStdString();
        Note note;
        note.body = withID(c.text);
        EXPECT_EQ(note.youtubeVideo(), YouTubeVideo::first(note.body));
    }

    const QString filler(YouTubeVideo::maximumScannedCharacters, u'x');
    EXPECT_TRUE(YouTubeVideo::first(filler.left(filler.size() - 40) + u' ' + withID(u"https://youtu.be/ID")));
    EXPECT_FALSE(YouTubeVideo::first(filler + u' ' + withID(u"https://youtu.be/ID")));
    // Characters, not UTF-16 units, are counted.
    QString emoji;
    for (int i = 0; i < 20000; ++i)
        emoji += t(u"\U0001F600");
    EXPECT_TRUE(YouTubeVideo::first(emoji + u' ' + withID(u"https://youtu.be/ID")));
}

TEST(YouTubeVideo, SplitsAndJoinsTheLinkOfAText)
{
    const QString link = withID(u"https://youtu.be/ID");
    const auto split = YouTubeVideo::splitLink(link + QStringLiteral("\nnotes"));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->link, link);
    EXPECT_EQ(split->rest, QStringLiteral("notes"));
    EXPECT_EQ(YouTubeVideo::joinLink(split->link, split->rest), link + QStringLiteral("\nnotes"));
    EXPECT_EQ(YouTubeVideo::joinLink(link, QString()), link);

    const auto inline_ = YouTubeVideo::splitLink(QStringLiteral("look: ") + link + QStringLiteral(" today"));
    EXPECT_EQ(inline_->rest, QStringLiteral("look:  today"));
    // Trailing punctuation stays in the rest.
    const auto punctuated = YouTubeVideo::splitLink(link + QStringLiteral(")."));
    EXPECT_EQ(punctuated->link, link);
    EXPECT_EQ(punctuated->rest, QStringLiteral(")."));
    EXPECT_FALSE(YouTubeVideo::splitLink(u"https://example.com"));
}

TEST(YouTubeVideo, MovesChecklistItemsWithTheLink)
{
    const QString link = withID(u"https://youtu.be/ID"); // 28 units
    NoteChecklistDocument d = NoteChecklist::reconcile({}, link + QStringLiteral("\n\u2610 a"));
    const auto split = YouTubeVideo::splitLink(d);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->rest.body, QStringLiteral("\u2610 a"));
    ASSERT_EQ(split->rest.items.size(), 1u);
    EXPECT_EQ(split->rest.items[0].offset, 0);
    EXPECT_EQ(split->rest.items[0].id, d.items[0].id);
    EXPECT_EQ(YouTubeVideo::joinLink(split->link, split->rest), d);

    // An item inside the removed link is dropped; one before it stays.
    NoteChecklistDocument odd{QStringLiteral("\u2610 ") + link, {{QUuid::createUuid(), 0, false}, {QUuid::createUuid(), 10, false}}};
    const auto s2 = YouTubeVideo::splitLink(odd);
    ASSERT_TRUE(s2);
    ASSERT_EQ(s2->rest.items.size(), 1u);
    EXPECT_EQ(s2->rest.items[0], odd.items[0]);

    const auto joined = YouTubeVideo::joinLink(link, NoteChecklistDocument{});
    EXPECT_EQ(joined.body, link);
}
