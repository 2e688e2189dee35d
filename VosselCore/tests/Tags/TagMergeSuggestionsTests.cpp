#include "VosselCore/Note/TagMergeSuggestions.h"

#include "TagTestSupport.h"

using namespace vossel;
using namespace vossel::tagtest;

TEST(TagMergeSuggestions, RefusedTagGivesNothing)
{
    EXPECT_TRUE(TagMergeSuggestions::candidates("", {"a", "ab"}).empty());
    EXPECT_TRUE(TagMergeSuggestions::candidates(QString(41, u'a'), {QString(40, u'a')}).empty());
}

TEST(TagMergeSuggestions, Candidates)
{
    struct Case
    {
        QString tag;
        Tags among;
        Tags expected;
    };
    const std::vector<Case> cases = {
        {"독서", {"독서모임", "독서", "여행"}, {"독서모임"}},
        {"Tea", {"tea", "#TEA", "teapot"}, {"teapot"}},
        {"ab", {"abc"}, {"abc"}},
        {"a", {"ab", "abc", "ba"}, {}},
        {"color", {"colour"}, {"colour"}},
        {"abc", {"abd"}, {}},
        {"abc", {"abcd", "ABCe"}, {"ABCe", "abcd"}},
        {"travel", {"travle", "mytravel", "", "#"}, {"mytravel"}},
        {"colour", {"colr", "color", "  #colours"}, {"colours", "color"}},
        {"독서모임", {"독서", "#독서"}, {"독서", "독서"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TagMergeSuggestions::candidates(c.tag, c.among), c.expected) << c.tag.toStdString();
}

TEST(TagMergeSuggestions, NearMissesComeAfterAffixes)
{
    EXPECT_EQ(TagMergeSuggestions::candidates("design", {"desing", "designs", "web design"}),
              (Tags{"designs", "web design"}));
    EXPECT_EQ(TagMergeSuggestions::candidates("design", {"desigm", "designer"}), (Tags{"designer", "desigm"}));
}
