#include "VosselCore/Note/NoteLinkMarkup.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

URL url(const char16_t *s)
{
    const auto u = URL::parse(QString::fromUtf16(s));
    EXPECT_TRUE(u);
    return u.value_or(*URL::parse(u"https://x/"));
}

} // namespace

TEST(NoteLinkMarkup, BuildsMarkupFromACleanTitle)
{
    struct Case
    {
        const char16_t *title;
        const char16_t *markup;
    };
    const QString a200(200, u'a');
    const Case cases[] = {
        {u"a [b] c", u"[a (b) c](https://e.com/p)"},
        {u"  first\n\nsecond \r\n", u"[first second](https://e.com/p)"},
        {u"a \n b", u"[a   b](https://e.com/p)"}, // only the ends are trimmed
        {u"\u2003 tab\t", u"[tab](https://e.com/p)"},
        {u"   ", u"https://e.com/p"},
        {u"", u"https://e.com/p"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteLinkMarkup::markup(t(c.title), url(u"https://e.com/p")), t(c.markup))
            << QString::fromUtf16(c.title).toStdString();

    EXPECT_EQ(NoteLinkMarkup::markup(a200, url(u"https://e.com/")), u'[' + a200 + QStringLiteral("](https://e.com/)"));
    EXPECT_EQ(NoteLinkMarkup::markup(a200 + u'b', url(u"https://e.com/")),
              u'[' + a200 + QChar(0x2026) + QStringLiteral("](https://e.com/)"));
    // Characters, not UTF-16 units, are counted: 200 flags of two scalars each stay whole.
    QString flags;
    for (int i = 0; i < 200; ++i)
        flags += t(u"\U0001F1F0\U0001F1F7");
    EXPECT_EQ(NoteLinkMarkup::markup(flags, url(u"https://e.com/")), u'[' + flags + QStringLiteral("](https://e.com/)"));
}

TEST(NoteLinkMarkup, EscapesAddressesSoThatTheMarkupStaysFindable)
{
    const QString built = NoteLinkMarkup::markup(QStringLiteral("T"), url(u"https://e.com/a(b) c"));
    EXPECT_EQ(built, QStringLiteral("[T](https://e.com/a%28b%29%20c)"));
    const auto found = NoteLinkMarkup::matches(built);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url.absoluteString(), QStringLiteral("https://e.com/a%28b%29%20c"));
    // Typed by hand with parentheses in the address, it is not found at all.
    EXPECT_TRUE(NoteLinkMarkup::matches(u"[T](https://e.com/a(b))").empty());
}

TEST(NoteLinkMarkup, FindsOnlyWellFormedWebLinks)
{
    struct Case
    {
        const char16_t *text;
        size_t count;
    };
    const Case cases[] = {
        {u"[a](https://e.com)", 1},
        {u"[a](http://e.com/x?y=1#z)", 1},
        {u"[a](HTTP://e.com)", 0},
        {u"[a](mailto:x@e.com)", 0},
        {u"[a](file:///tmp/x)", 0},
        {u"[a\nb](https://e.com)", 0},  // a line feed in the title
        {u"[a\rb](https://e.com)", 1},  // a carriage return alone is allowed
        {u"[](https://e.com)", 0},
        {u"[a](https://e.com/a b)", 0},
        {u"[a](https://)", 0},
        {u"[a](https://e.com/\uC11C\uC6B8)", 1}, // letters the address may not hold are escaped
        {u"[a](https://e.com) and [b](http://f.org)", 2},
        {u"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteLinkMarkup::matches(t(c.text)).size(), c.count) << QString::fromUtf16(c.text).toStdString();
}

TEST(NoteLinkMarkup, ReportsRangesInUTF16Units)
{
    const QString text = t(u"\U0001F600 ab [Abc](https://e.com/x) z");
    const auto found = NoteLinkMarkup::matches(text);
    ASSERT_EQ(found.size(), 1u);
    const auto &m = found[0];
    EXPECT_EQ(m.range, (NoteTextRange{6, 22}));
    EXPECT_EQ(m.opener(), (NoteTextRange{6, 1}));
    EXPECT_EQ(m.titleRange, (NoteTextRange{7, 3}));
    EXPECT_EQ(m.tail(), (NoteTextRange{10, 18}));
    EXPECT_EQ(m.url.absoluteString(), QStringLiteral("https://e.com/x"));
}

TEST(NoteLinkMarkup, SearchesOnlyAValidRange)
{
    const QString text = QStringLiteral("x [a](https://e.com) [b](https://f.com)");
    EXPECT_EQ(NoteLinkMarkup::matches(text, NoteTextRange{0, 20}).size(), 1u);
    EXPECT_EQ(NoteLinkMarkup::matches(text, NoteTextRange{2, 10}).size(), 0u); // cut short
    EXPECT_TRUE(NoteLinkMarkup::matches(text, NoteTextRange{0, 0}).empty());
    EXPECT_TRUE(NoteLinkMarkup::matches(text, NoteTextRange{1, text.size()}).empty());
    EXPECT_TRUE(NoteLinkMarkup::matches(text, NoteTextRange{-1, 3}).empty());
}

TEST(NoteLinkMarkup, PlainTextKeepsOnlyTheTitles)
{
    EXPECT_EQ(NoteLinkMarkup::plainText(QStringLiteral("see [Docs](https://a.com/s) and [Two](http://b.org/2)")),
              QStringLiteral("see Docs and Two"));
    EXPECT_EQ(NoteLinkMarkup::plainText(QStringLiteral("no links here")), QStringLiteral("no links here"));
    EXPECT_TRUE(NoteLinkMarkup::mightContain(u"x](http"));
    EXPECT_FALSE(NoteLinkMarkup::mightContain(u"[a](ftp://x)"));
}
