#include "vossel/Inbox/InboxModelBinding.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

TEST(InboxIntake, MemoBodiesKeepTextAndTurnOneLinkIntoItsAbsoluteString)
{
    struct Case
    {
        QString text;
        std::optional<QString> body;
        bool isLink;
    };
    const std::vector<Case> cases{
        {QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"), false},
        {QStringLiteral("  keep spaces  "), QStringLiteral("  keep spaces  "), false},
        {QStringLiteral("  https://example.com/a b  "), QStringLiteral("  https://example.com/a b  "), false},
        {QStringLiteral("  https://example.com/path  \n"), QStringLiteral("https://example.com/path"), true},
        {QStringLiteral("see https://example.com"), QStringLiteral("see https://example.com"), false},
        {QStringLiteral("ftp://example.com"), QStringLiteral("ftp://example.com"), false},
        {QStringLiteral("   \n "), std::nullopt, false},
        {QString(), std::nullopt, false},
    };
    for (const Case &c : cases) {
        bool isLink = true;
        EXPECT_EQ(InboxIntake::memoBody(c.text, &isLink), c.body) << c.text.toStdString();
        EXPECT_EQ(isLink, c.isLink) << c.text.toStdString();
    }
}

} // namespace
