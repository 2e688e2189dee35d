#include "VosselCore/Note/YouTubeShareRequest.h"

#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

const QString kID = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

YouTubeVideo video(const char16_t *link)
{
    const auto v = YouTubeVideo::parse(t(link));
    EXPECT_TRUE(v);
    return v.value_or(*YouTubeVideo::parse(u"https://youtu.be/dQw4w9WgXcQ"));
}

YouTubeShareRequest request(const QString &title = QString())
{
    return YouTubeShareRequest(*parseUUID(kID), video(u"https://youtu.be/dQw4w9WgXcQ"), title);
}

} // namespace

TEST(YouTubeShareRequest, NormalisesTitles)
{
    struct Case
    {
        const char16_t *title;
        const char16_t *normalized;
    };
    const Case cases[] = {
        {u"a\nb   c", u"a b c"},
        {u"  \t\u3000 ", u""},
        {u"a\u200Db", u"a b"},          // format characters become spaces
        {u"a\u2028b\u00A0c", u"a b c"}, // any White_Space character separates
        {u"x\u0085y", u"x y"},
        {u"plain", u"plain"},
        {u"i\u2029\u0B01", u"i"}, // the mark lands on the joining space, which then goes
    };
    for (const Case &c : cases)
        EXPECT_EQ(YouTubeShareRequest::normalizedTitle(t(c.title)), t(c.normalized))
            << QString::fromUtf16(c.title).toStdString();

    for (const Case &c : cases) {
        const QString once = YouTubeShareRequest::normalizedTitle(t(c.title));
        EXPECT_EQ(YouTubeShareRequest::normalizedTitle(once), once) << once.toStdString();
    }
    EXPECT_EQ(YouTubeShareRequest::normalizedTitle(QString(300, u'a')), QString(200, u'a'));
    // Characters, not units: 200 emoji of two units each are kept whole.
    QString emoji;
    for (int i = 0; i < 250; ++i)
        emoji += t(u"\U0001F600");
    EXPECT_EQ(YouTubeShareRequest::normalizedTitle(emoji), emoji.left(400));
    // 1599 bytes of ASCII, then a three-byte character cut after its first byte: the
    // replacement lies beyond the first 200 characters.
    EXPECT_EQ(YouTubeShareRequest::normalizedTitle(QString(1599, u'b') + t(u"\uAC00")), QString(200, u'b'));
}

TEST(YouTubeShareRequest, ACutCharacterWithinTheLimitShowsAsReplacement)
{
    // 199 two-byte characters are 398 bytes; pad with a space-separated ASCII run so that
    // byte 1600 falls inside a three-byte character that is still among the first 200
    // characters after white space collapses.
    QString title = QString(1596, u' ') + u'a' + u'b' + t(u"\uAC00");
    // Bytes: 1596 spaces + "ab" = 1598, then U+AC00 needs 3 bytes: 2 fit, cut.
    EXPECT_EQ(YouTubeShareRequest::normalizedTitle(title), t(u"ab\uFFFD"));
    // A character that ends exactly at the limit stays whole.
    EXPECT_EQ(YouTubeShareRequest::normalizedTitle(QString(1597, u' ') + u'a' + t(u"\u00E9x")), t(u"a\u00E9"));
}

TEST(YouTubeShareRequest, WritesTheShareURL)
{
    EXPECT_EQ(request().url().absoluteString(),
              QStringLiteral("vossel://share/youtube?id=") + kID
                  + QStringLiteral("&url=https://www.youtube.com/watch?v%3DdQw4w9WgXcQ"));
    const YouTubeShareRequest withStart(*parseUUID(kID), video(u"https://youtu.be/dQw4w9WgXcQ?t=90"), t(u"A&B = C"));
    EXPECT_EQ(withStart.url().absoluteString(),
              QStringLiteral("vossel://share/youtube?id=") + kID
                  + QStringLiteral("&url=https://www.youtube.com/watch?v%3DdQw4w9WgXcQ%26t%3D90s&title=A%26B%20%3D%20C"));
}

TEST(YouTubeShareRequest, ParsesItsOwnURLsBack)
{
    const YouTubeShareRequest requests[] = {
        request(),
        request(t(u"\uC81C\uBAA9 & = ? # % + \U0001F600")),
        // A word that starts with a combining mark after a separator: joining puts a space
        // before the mark, which must not make the title change again on the way back.
        request(t(u"i\u2029\u0B01")),
        request(t(u"a \u0301\u0301 b\n\u0300c")),
        YouTubeShareRequest(newUUID(), video(u"https://www.youtube.com/watch?v=abcdefghijk&t=1h2m3s"), t(u"x")),
    };
    for (const auto &r : requests) {
        const auto back = YouTubeShareRequest::parse(r.url());
        ASSERT_TRUE(back) << r.url().absoluteString().toStdString();
        EXPECT_EQ(*back, r);
    }
}

TEST(YouTubeShareRequest, RefusesOtherURLs)
{
    const QString base = QStringLiteral("share/youtube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ");
    struct Case
    {
        QString url;
        bool accepted;
    };
    const Case cases[] = {
        {QStringLiteral("vossel://") + base, true},
        {QStringLiteral("ostrel://") + base, true},
        {QStringLiteral("wembi://") + base, true},
        {QStringLiteral("VOSSEL://") + base, true},
        {QStringLiteral("https://") + base, false},
        {QStringLiteral("vossel://SHARE/youtube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), true},
        {QStringLiteral("vossel://share/YouTube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel://share/youtube/?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel://") + base + QStringLiteral("&source=x"), false},
        {QStringLiteral("vossel://") + base + QStringLiteral("&id=") + kID, false},
        {QStringLiteral("vossel://") + base + QStringLiteral("&title="), true}, // an empty value is a value
        {QStringLiteral("vossel://") + base + QStringLiteral("&title"), false},
        {QStringLiteral("vossel://share/youtube?id=") + kID + QStringLiteral("&title=x"), false},
        {QStringLiteral("vossel://") + base + QStringLiteral("#f"), false},
        {QStringLiteral("vossel://u@") + base, false},
        {QStringLiteral("vossel://share:1/youtube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel://share/youtube?id=nope&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel://share/youtube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXc"), false},
        {QStringLiteral("vossel://share/youtube?ID=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel:///youtube?id=") + kID + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ"), false},
        {QStringLiteral("vossel://share/youtube"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(YouTubeShareRequest::parse(c.url).has_value(), c.accepted) << c.url.toStdString();

    const auto withStart = YouTubeShareRequest::parse(
        QStringLiteral("vossel://share/youtube?id=") + kID + QStringLiteral("&url=https://www.youtube.com/watch?v%3DdQw4w9WgXcQ%26t%3D45"));
    ASSERT_TRUE(withStart);
    EXPECT_EQ(withStart->video().startSeconds(), 45);
}

TEST(YouTubeShareRequest, RefusesOverlongURLsFirst)
{
    const QString head = QStringLiteral("vossel://share/youtube?id=") + kID
        + QStringLiteral("&url=https://youtu.be/dQw4w9WgXcQ&title=");
    const QString fits = head + QString(YouTubeShareRequest::maximumURLBytes - head.size(), u'a');
    EXPECT_TRUE(YouTubeShareRequest::parse(fits));
    EXPECT_FALSE(YouTubeShareRequest::parse(fits + u'a'));
}
