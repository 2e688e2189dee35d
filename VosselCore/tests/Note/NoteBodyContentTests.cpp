#include "VosselCore/Note/NoteBodyContent.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(NoteBodyContent, HasTextIgnoresBlankBoxesAndPlaceholders)
{
    struct Case
    {
        QString body;
        bool hasText;
    };
    const std::vector<Case> cases{
        {QString(), false},
        {QStringLiteral("  \n\n \t"), false},
        {QString::fromUtf16(u"\u2610 \u2611"), false},
        {QString::fromUtf16(u"\uFFFC"), false},
        {QString::fromUtf16(u"\u200D\u200B\u2028"), false},
        {QString::fromUtf16(u"\u2610a"), true},
        {QString::fromUtf16(u"\U0001F600"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteBodyContent::hasText(c.body), c.hasText) << c.body.toStdString();
}

TEST(NoteBodyContent, TrailingBlankLinesRange)
{
    struct Case
    {
        QString body;
        std::optional<NoteTextRange> range;
    };
    const std::vector<Case> cases{
        {QString(), std::nullopt},
        {QStringLiteral("abc  "), std::nullopt},
        {QStringLiteral("abc\n\n  "), NoteTextRange{3, 4}},
        {QStringLiteral("abc  \n"), NoteTextRange{5, 1}},
        {QStringLiteral("  \n \n"), NoteTextRange{2, 3}},
        {QString::fromUtf16(u"\U0001F600\r\n"), NoteTextRange{2, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteBodyContent::trailingBlankLinesRange(c.body), c.range) << c.body.toStdString();
}
