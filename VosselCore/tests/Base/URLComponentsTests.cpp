#include "VosselCore/Base/URLComponents.h"

#include <gtest/gtest.h>

using vossel::URL;
using vossel::URLComponents;
using vossel::URLQueryItem;

namespace {

std::optional<QString> text(const char16_t *s)
{
    if (!s)
        return std::nullopt;
    return QString::fromUtf16(s);
}

} // namespace

TEST(URLComponents, SplitsReferencesWithoutRewritingThem)
{
    struct Case
    {
        const char16_t *input;
        const char16_t *scheme, *user, *password, *host;
        std::optional<std::int64_t> port;
        const char16_t *path, *query, *fragment;
    };
    const Case cases[] = {
        {u"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=90s", u"https", nullptr, nullptr,
         u"www.youtube.com", {}, u"/watch", u"v=dQw4w9WgXcQ&t=90s", nullptr},
        // Letter case of scheme and host is kept as written.
        {u"HTTPS://WWW.Example.COM/A", u"HTTPS", nullptr, nullptr, u"WWW.Example.COM", {}, u"/A",
         nullptr, nullptr},
        // The password runs from the first ":" to the "@".
        {u"http://user:pa:ss@host:8080/p?q#f", u"http", u"user", u"pa:ss", u"host", 8080, u"/p", u"q",
         u"f"},
        {u"http://@host", u"http", u"", nullptr, u"host", {}, u"", nullptr, nullptr},
        // An empty port is no port.
        {u"https://host:/path", u"https", nullptr, nullptr, u"host", {}, u"/path", nullptr, nullptr},
        {u"https://[::1]:443/", u"https", nullptr, nullptr, u"[::1]", 443, u"/", nullptr, nullptr},
        {u"https://[fe80::1%25en0]/", u"https", nullptr, nullptr, u"[fe80::1%en0]", {}, u"/", nullptr,
         nullptr},
        {u"https:///path", u"https", nullptr, nullptr, u"", {}, u"/path", nullptr, nullptr},
        {u"https:", u"https", nullptr, nullptr, nullptr, {}, u"", nullptr, nullptr},
        {u"", nullptr, nullptr, nullptr, nullptr, {}, u"", nullptr, nullptr},
        // Without "://" a host-looking text is a relative path.
        {u"www.youtube.com/watch?v=x", nullptr, nullptr, nullptr, nullptr, {}, u"www.youtube.com/watch",
         u"v=x", nullptr},
        // A ":" before any "/" makes a scheme, even of a host name.
        {u"youtu.be:443/x", u"youtu.be", nullptr, nullptr, nullptr, {}, u"443/x", nullptr, nullptr},
        {u"mailto:someone@example.com", u"mailto", nullptr, nullptr, nullptr, {}, u"someone@example.com",
         nullptr, nullptr},
        {u"//host/p", nullptr, nullptr, nullptr, u"host", {}, u"/p", nullptr, nullptr},
        {u"user@host:80", nullptr, nullptr, nullptr, nullptr, {}, u"user@host:80", nullptr, nullptr},
        {u":x", nullptr, nullptr, nullptr, nullptr, {}, u":x", nullptr, nullptr},
        // Escapes are decoded by the accessors.
        {u"https://h/a%20b?c=%26#%23", u"https", nullptr, nullptr, u"h", {}, u"/a b", u"c=&", u"#"},
        {u"vossel://share/youtube?id=1&url=https://x/watch?v%3DA", u"vossel", nullptr, nullptr,
         u"share", {}, u"/youtube", u"id=1&url=https://x/watch?v=A", nullptr},
    };
    for (const Case &c : cases) {
        const QString input = QString::fromUtf16(c.input);
        const auto parsed = URLComponents::parse(input);
        ASSERT_TRUE(parsed) << input.toStdString();
        EXPECT_EQ(parsed->scheme(), text(c.scheme)) << input.toStdString();
        EXPECT_EQ(parsed->user(), text(c.user)) << input.toStdString();
        EXPECT_EQ(parsed->password(), text(c.password)) << input.toStdString();
        EXPECT_EQ(parsed->host(), text(c.host)) << input.toStdString();
        EXPECT_EQ(parsed->port(), c.port) << input.toStdString();
        EXPECT_EQ(parsed->path(), QString::fromUtf16(c.path)) << input.toStdString();
        EXPECT_EQ(parsed->query(), text(c.query)) << input.toStdString();
        EXPECT_EQ(parsed->fragment(), text(c.fragment)) << input.toStdString();
        EXPECT_EQ(parsed->string(), input) << input.toStdString();
    }
}

TEST(URLComponents, RefusesWhatRFC3986DoesNotAllow)
{
    const char16_t *cases[] = {
        u"https://exa mple.com/",      // space in the host
        u"https://h/a b",              // space in the path
        u"https://h/\u00FC",           // non-ASCII
        u"https://h/\\p",              // backslash
        u"https://h/%zz",              // not an escape
        u"https://h/%4",               // half an escape
        u"https://h/?q=%",             // "%" at the end
        u"https://h/?a[]=1",           // brackets outside an IP literal
        u"https://h/#a#b",             // "#" inside the fragment
        u"https://h/p\"q",
        u"https://h/<x>",
        u"1http://x",                  // a scheme starts with a letter
        u"ht_tp://x",                  // "_" is not a scheme character
        u"https://h:80a/",             // port not all digits
        u"https://h:-1/",
        u"https://h:99999999999999999999/", // port beyond 64 bits
        u"https://[::1]x/",            // text after the IP literal
        u"https://[::1%en0]/",         // zone id delimiter must be escaped
        u"https://a@b@host/",          // "@" inside the user
        u"https://h\t/",
        u"https://h/\n",
    };
    for (const char16_t *c : cases)
        EXPECT_FALSE(URLComponents::parse(QString::fromUtf16(c)))
            << QString::fromUtf16(c).toStdString();
}

TEST(URLComponents, KeepsAValuelessItemApartFromAnEmptyValue)
{
    struct Case
    {
        const char16_t *input;
        std::optional<std::vector<URLQueryItem>> items;
    };
    const auto item = [](const char16_t *name, const char16_t *value) {
        return URLQueryItem{QString::fromUtf16(name), text(value)};
    };
    const Case cases[] = {
        {u"https://h/", std::nullopt},
        {u"https://h/?", std::vector<URLQueryItem>{}},
        {u"https://h/?t", std::vector{item(u"t", nullptr)}},
        {u"https://h/?t=", std::vector{item(u"t", u"")}},
        {u"https://h/?a=b=c", std::vector{item(u"a", u"b=c")}},
        {u"https://h/?&", std::vector{item(u"", nullptr), item(u"", nullptr)}},
        {u"https://h/?a=1&&b", std::vector{item(u"a", u"1"), item(u"", nullptr), item(u"b", nullptr)}},
        // "+" is not a space in a query item.
        {u"https://h/?q=a+b%20c%3D%26", std::vector{item(u"q", u"a+b c=&")}},
        // A value whose escapes are not UTF-8 has no value, a name such becomes empty.
        {u"https://h/?v=%FF&%C0%80=x", std::vector{item(u"v", nullptr), item(u"", u"x")}},
    };
    for (const Case &c : cases) {
        const auto parsed = URLComponents::parse(QString::fromUtf16(c.input));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->queryItems(), c.items) << QString::fromUtf16(c.input).toStdString();
    }
    const auto raw = URLComponents::parse(u"https://h/?v=%FF");
    EXPECT_EQ(raw->percentEncodedQueryItems(), (std::vector{item(u"v", u"%FF")}));
}

TEST(URLComponents, DecodesOnlyWellFormedEscapesOfUTF8)
{
    struct Case
    {
        const char16_t *input;
        const char16_t *decoded;
    };
    const Case cases[] = {
        {u"a%20b", u"a b"},
        {u"%E2%98%90", u"\u2610"},
        {u"%f0%9f%98%80", u"\U0001F600"},
        {u"\u00FC%20", u"\u00FC "},
        {u"", u""},
        {u"%", nullptr},
        {u"%4", nullptr},
        {u"%g0", nullptr},
        {u"%FF", nullptr},          // no UTF-8 byte
        {u"%C0%80", nullptr},       // overlong
        {u"%ED%A0%80", nullptr},    // an encoded surrogate
        {u"%E2%98", nullptr},       // cut sequence
        {u"%F4%90%80%80", nullptr}, // beyond U+10FFFF
    };
    for (const Case &c : cases)
        EXPECT_EQ(URLComponents::percentDecode(QString::fromUtf16(c.input)), text(c.decoded))
            << QString::fromUtf16(c.input).toStdString();
    // A decoded NUL is kept, not cut off.
    EXPECT_EQ(URLComponents::percentDecode(u"a%00b"), QString::fromUtf16(u"a\0b", 3));
}

TEST(URLComponents, BuildsQueryItemsThatComeBackUnchanged)
{
    URLComponents c;
    ASSERT_TRUE(c.setScheme(QStringLiteral("vossel")));
    c.setHost(QStringLiteral("share"));
    c.setPath(QStringLiteral("/youtube"));
    const std::vector<URLQueryItem> items = {
        {QStringLiteral("id"), QStringLiteral("A")},
        {QStringLiteral("url"), QStringLiteral("https://www.youtube.com/watch?v=X&t=90s")},
        {QStringLiteral("title"), QString::fromUtf16(u"a&b=c d+e% \u2610#")},
        {QStringLiteral("flag"), std::nullopt},
        {QStringLiteral("empty"), QString()},
    };
    c.setQueryItems(items);
    const auto string = c.string();
    ASSERT_TRUE(string);
    EXPECT_EQ(*string, QStringLiteral("vossel://share/youtube?id=A&url=https://www.youtube.com/watch?v%3DX%26t%3D90s"
                                      "&title=a%26b%3Dc%20d+e%25%20%E2%98%90%23&flag&empty="));
    const auto back = URLComponents::parse(*string);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->queryItems(), items);
    EXPECT_EQ(*back, c);

    URLComponents empty;
    empty.setQueryItems(std::vector<URLQueryItem>{});
    EXPECT_EQ(empty.string(), QStringLiteral("?"));
}

TEST(URLComponents, BuildsOnlyTextsThatReadBackTheSame)
{
    URLComponents withHost;
    withHost.setHost(QStringLiteral("h"));
    withHost.setPath(QStringLiteral("p")); // a path after an authority needs its "/"
    EXPECT_FALSE(withHost.string());
    withHost.setPath(QString());
    EXPECT_EQ(withHost.string(), QStringLiteral("//h"));

    URLComponents noHost;
    noHost.setPath(QStringLiteral("//x")); // would read as an authority
    EXPECT_FALSE(noHost.string());
    noHost.setPath(QStringLiteral("a:b/c:d")); // would read as a scheme
    EXPECT_EQ(noHost.string(), QStringLiteral("a%3Ab/c:d"));

    URLComponents portOnly;
    ASSERT_TRUE(portOnly.setScheme(QStringLiteral("https")));
    ASSERT_TRUE(portOnly.setPort(8443));
    EXPECT_EQ(portOnly.string(), QStringLiteral("https://:8443"));
    EXPECT_FALSE(portOnly.setPort(-1));
    EXPECT_FALSE(portOnly.setScheme(QStringLiteral("1x")));
    EXPECT_FALSE(portOnly.setScheme(QString()));
    EXPECT_EQ(portOnly.scheme(), QStringLiteral("https"));

    URLComponents user;
    user.setUser(QStringLiteral("a b:c@d%"));
    user.setHost(QString::fromUtf16(u"h\u00E9"));
    EXPECT_EQ(user.string(), QStringLiteral("//a%20b%3Ac%40d%25@h%C3%A9"));
    EXPECT_EQ(URLComponents::parse(*user.string())->user(), QStringLiteral("a b:c@d%"));
}

TEST(URLComponents, ForgetsTheParsedTextOnceAComponentChanges)
{
    auto c = URLComponents::parse(u"HTTPS://h:/p");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->string(), QStringLiteral("HTTPS://h:/p"));
    c->setFragment(QStringLiteral("f g"));
    EXPECT_EQ(c->string(), QStringLiteral("HTTPS://h/p#f%20g"));
    EXPECT_FALSE(c->setPercentEncodedPath(QStringLiteral("/a b")));
    EXPECT_FALSE(c->setPercentEncodedQuery(QStringLiteral("%zz")));
    EXPECT_FALSE(c->setPercentEncodedQueryItems(std::vector<URLQueryItem>{{QStringLiteral("a"), QStringLiteral("b&c")}}));
    EXPECT_TRUE(c->setPercentEncodedQueryItems(std::vector<URLQueryItem>{{QStringLiteral("a"), QStringLiteral("b=c")}}));
    EXPECT_EQ(c->string(), QStringLiteral("HTTPS://h/p?a=b=c#f%20g"));
}

TEST(URLComponents, EncodesInvalidComponentsWhenAsked)
{
    using Mode = URLComponents::InvalidCharacters;
    struct Case
    {
        const char16_t *input;
        const char16_t *string; // nullptr: refused even so
    };
    const Case cases[] = {
        {u"https://h/a b", u"https://h/a%20b"},
        {u"https://ko.wikipedia.org/wiki/\uC11C\uC6B8", u"https://ko.wikipedia.org/wiki/%EC%84%9C%EC%9A%B8"},
        // A component is encoded whole: its "%" too.
        {u"https://h/?q=a b&x=%41", u"https://h/?q=a%20b&x=%2541"},
        // Valid components stay as written.
        {u"https://H/ok%41?x#y z", u"https://H/ok%41?x#y%20z"},
        {u"https://\uD55C\uAD6D.kr/", u"https://xn--3e0b707e.kr/"},
        {u"https://[::1%en0]/", u"https://[::1%25en0]/"},
        {u"1http://x", nullptr},
        {u"https://h:8a/", nullptr},
        {u"https://a b.com/", nullptr},
    };
    for (const Case &c : cases) {
        const auto parsed = URLComponents::parse(QString::fromUtf16(c.input), Mode::percentEncode);
        if (!c.string) {
            EXPECT_FALSE(parsed) << QString::fromUtf16(c.input).toStdString();
            continue;
        }
        ASSERT_TRUE(parsed) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(parsed->string(), QString::fromUtf16(c.string));
    }
}

TEST(URL, HoldsAnAbsoluteStringThatParsesStrictly)
{
    EXPECT_FALSE(URL::parse(u""));
    EXPECT_FALSE(URL::parse(u"ht tp://x"));
    const auto url = URL::parse(u"https://h/a b");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), QStringLiteral("https://h/a%20b"));
    EXPECT_EQ(url->components().path(), QStringLiteral("/a b"));
    EXPECT_EQ(URL::parse(u"https://h/a%20b"), url);

    URLComponents c;
    EXPECT_FALSE(URL::fromComponents(c)); // empty text is no URL
    c.setHost(QStringLiteral("h"));
    c.setPath(QStringLiteral("x"));
    EXPECT_FALSE(URL::fromComponents(c));
}
