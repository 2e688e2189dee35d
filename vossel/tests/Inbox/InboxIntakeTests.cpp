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

namespace {

TEST(InboxIntake, TwelveCopiedFilesPlaceTheFirstTenOneBelowTheOther)
{
    QList<QUrl> urls;
    for (int i = 0; i < 12; ++i)
        urls.append(QUrl::fromLocalFile(QStringLiteral("/tmp/f%1.%2").arg(i).arg(i == 1 ? "png" : "txt")));
    const auto landings = InboxIntake::fileSlots(urls, {QRectF(24, 24, 240, 100)},
                                              [](const QString &path) { return path.endsWith(".png"); });
    ASSERT_EQ(landings.size(), 10u);
    EXPECT_EQ(landings[0], QPointF(24, 140));
    EXPECT_EQ(landings[1], QPointF(24, 272)) << "below the first file card";
    EXPECT_EQ(landings[2], QPointF(24, 272 + 720 + 16)) << "an image reserves 720";
}

} // namespace
