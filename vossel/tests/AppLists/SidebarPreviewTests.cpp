#include "vossel/App/SidebarPreview.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

Note memo(const QString &title, const QString &body)
{
    Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.body = body;
    return n;
}

} // namespace

TEST(SidebarPreview, PreviewsOfMemos)
{
    const QString link = u"https://example.com/a?b=c"_qs;
    struct Case
    {
        const char *name;
        QString title;
        QString body;
        QString expected;
    };
    const QString longLink = u"http://"_qs + QString(394, u'a'); // 401 characters
    const Case cases[] = {
        {"single link with its own title", u"  Example page "_qs, u"\n "_qs + link + u"\n"_qs,
         u"Example page\n"_qs + link},
        {"title of the video placeholder", u"YouTube 영상"_qs, link, link},
        {"empty title", u""_qs, link, link},
        {"the link as its own title", link, link, link},
        {"link followed by words", u"Title"_qs, link + u" and\nmore   words"_qs, link + u" and more words"_qs},
        {"401 characters without white space", u"Title"_qs, longLink, longLink.left(400)},
        {"400 characters is still a link", u"Title"_qs, longLink.left(400), u"Title\n"_qs + longLink.left(400)},
        {"not a web link", u"Title"_qs, u"ftp://example.com"_qs, u"ftp://example.com"_qs},
        {"line breaks folded", u""_qs, u"\n\n first line\r\n\tsecond\u2028third  \n"_qs,
         u"first line second third"_qs},
        {"link markup shows its title", u""_qs, u"see [the page](https://example.com) now"_qs,
         u"see the page now"_qs},
        {"empty body shows the display title", u"  My title "_qs, u""_qs, u"My title"_qs},
        {"white space only shows the display title", u"Only title"_qs, u" \n\t "_qs, u"Only title"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sidebarPreview(memo(c.title, c.body)), c.expected) << c.name;
}

TEST(SidebarPreview, LongLinkTitleIsCutTo200Characters)
{
    const QString title(250, u'x');
    EXPECT_EQ(sidebarPreview(memo(title, u"https://example.com"_qs)), QString(200, u'x') + u"\nhttps://example.com"_qs);
}

TEST(SidebarPreview, PlainTextIsCutTo400Characters)
{
    const QString body = QString(300, u'a') + u" "_qs + QString(300, u'b');
    EXPECT_EQ(sidebarPreview(memo({}, body)), QString(300, u'a') + u" "_qs + QString(99, u'b'));
}

TEST(StoredFlags, AllOn)
{
    const QString draft = u"Wembi.calendar.draftCreatesNote.v1"_qs;
    const QString entry = u"Wembi.newMemoCalendarEntry"_qs;
    struct Case
    {
        const char *name;
        std::optional<QVariant> draftValue;
        std::optional<QVariant> entryValue;
        bool expected;
    };
    const Case cases[] = {
        {"neither stored", std::nullopt, std::nullopt, true},
        {"second false wins over first true", QVariant(true), QVariant(false), false},
        {"first false", QVariant(false), std::nullopt, false},
        {"both true", QVariant(true), QVariant(true), true},
        {"zero integer reads false", QVariant(qlonglong(0)), std::nullopt, false},
        {"non-zero integer reads true", QVariant(qlonglong(2)), std::nullopt, true},
        {"text NO reads false", QVariant(u"NO"_qs), std::nullopt, false},
        {"text YES reads true", QVariant(u"YES"_qs), std::nullopt, true},
        {"text 1 reads true", QVariant(u"1"_qs), std::nullopt, true},
        {"data reads false", QVariant(QByteArray("x")), std::nullopt, false},
    };
    for (const auto &c : cases) {
        InMemoryUserDefaults defaults;
        if (c.draftValue)
            defaults.setValue(draft, *c.draftValue);
        if (c.entryValue)
            defaults.setValue(entry, *c.entryValue);
        EXPECT_EQ(storedFlagsAllOn({draft, entry}, defaults), c.expected) << c.name;
    }
    InMemoryUserDefaults empty;
    EXPECT_TRUE(storedFlagsAllOn({}, empty));
}
