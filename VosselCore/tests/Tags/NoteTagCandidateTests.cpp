#include "VosselCore/Note/NoteTagCandidate.h"

#include "TagTestSupport.h"

using namespace vossel;

namespace {

struct Case
{
    QString text;
    bool meaningful;
};

} // namespace

TEST(NoteTagCandidate, Judgements)
{
    const std::vector<Case> cases = {
        // no tokens
        {"", false},
        {"   ", false},
        {"+#", false},
        // counted quantities and words without letters
        {"3개", false},
        {"10분", false},
        {"2.5시간", false},
        {"12개월", false},
        {"2024", false},
        {"1,000원", false},
        {"a1", true},
        // stop words, after lower-casing
        {"The", false},
        {"하는", false},
        {"그리고", false},
        // predicate forms
        {"했다", false},
        {"정리한", false},
        {"정리할", false},
        {"먹는", false},
        {"좋은", true},
        {"정리함", true},
        // particles
        {"독서를", false},
        {"책을", true},
        {"책으로", false},
        {"사용자가", false},
        {"여행가", false},
        {"커피", true},
        {"메모가", false},
        {"iOS의", false},
        {"k-pop", true},
        {".net", true},
        {"c++", true},
        {"#태그", true},
        {"한글도", true},
        {"한글 한글도", false},
        // phrases
        {"독서 모임", true},
        {"독서 모임을", false},
        {"여행, 사진", true},
        {"Swift concurrency", true},
        {"the plan", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NoteTagCandidate::isMeaningful(c.text), c.meaningful) << c.text.toStdString();
}

TEST(NoteTagCandidate, LengthLimitIsInUTF8Bytes)
{
    // "가" is three bytes of UTF-8.
    const QString fits = QString(85, u'가') + "a";      // 256 bytes
    const QString tooLong = QString(85, u'가') + "ab";  // 257 bytes
    EXPECT_TRUE(NoteTagCandidate::isMeaningful(fits));
    EXPECT_FALSE(NoteTagCandidate::isMeaningful(tooLong));
    EXPECT_FALSE(NoteTagCandidate::isMeaningful(QString(300, u'a')));
}
