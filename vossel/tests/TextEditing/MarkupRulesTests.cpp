#include "vossel/TextEditing/NoteBodyLinks.h"
#include "vossel/TextEditing/NoteWritingStyler.h"

#include <gtest/gtest.h>

using namespace vossel;
using Styler = NoteWritingStyler;

namespace {
const QString titledLink = QStringLiteral("ab[Docs](https://example.com)cd");
// [ at 2, title 3..7, tail 7..29, c at 29
} // namespace

TEST(NoteBodyLinks, BareAddressesEndBeforeClosingPunctuation)
{
    const QString text = QStringLiteral("(https://a.com/x) https://b.org\uFF09 「https://c.net」");
    const auto links = NoteBodyLinks::bareLinks(text, {0, text.size()});
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(text.mid(links[0].range.location, links[0].range.length), QStringLiteral("https://a.com/x"));
    EXPECT_EQ(text.mid(links[1].range.location, links[1].range.length), QStringLiteral("https://b.org"));
    EXPECT_EQ(text.mid(links[2].range.location, links[2].range.length), QStringLiteral("https://c.net"));
}

TEST(NoteBodyLinks, CaretAndSelectionStayOutOfHiddenSyntax)
{
    EXPECT_EQ(NoteBodyLinks::hiddenRuns(titledLink, {0, 0}),
              (std::vector<NoteTextRange>{{2, 1}, {7, 22}}));
    EXPECT_EQ(NoteBodyLinks::caretOutsideHiddenLinkSyntax(titledLink, 10, true), 29);
    EXPECT_EQ(NoteBodyLinks::caretOutsideHiddenLinkSyntax(titledLink, 10, false), 7);
    EXPECT_EQ(NoteBodyLinks::caretOutsideHiddenLinkSyntax(titledLink, 7, true), 7); // a run's start is allowed
    EXPECT_EQ(NoteBodyLinks::adjustedSelection(titledLink, 5, {12, 0}), (NoteTextRange{29, 0}));
    EXPECT_EQ(NoteBodyLinks::adjustedSelection(titledLink, 20, {12, 0}), (NoteTextRange{7, 0}));
    EXPECT_EQ(NoteBodyLinks::adjustedSelection(titledLink, 0, {1, 10}), (NoteTextRange{1, 28}));
}

TEST(NoteBodyLinks, DeletionsOfHiddenSyntaxTakeAVisibleCharacter)
{
    struct Case { QString text; NoteTextRange deletion; qsizetype caret; std::optional<NoteTextRange> answer; };
    const QString one = QStringLiteral("[x](https://e.com)");
    const Case cases[] = {
        {titledLink, {7, 1}, 8, NoteTextRange{6, 1}},   // backspace after the title: its last character
        {one, {2, 1}, 3, NoteTextRange{0, 18}},   // a one-character title: the whole titledLink
        {titledLink, {2, 1}, 3, NoteTextRange{1, 1}},   // backspace on the opener: the character before
        {one, {0, 1}, 1, NoteTextRange{0, 0}},    // … at the start of the text: nothing
        {titledLink, {2, 1}, 2, NoteTextRange{3, 1}},   // forward delete on the opener: the title's first
        {titledLink, {7, 1}, 7, NoteTextRange{29, 1}},  // forward delete in the tail: the character after
        {one, {3, 1}, 3, NoteTextRange{18, 0}},   // … at the end of the text: nothing
        {titledLink, {0, 1}, 1, std::nullopt},          // visible text: as asked
        {titledLink, {6, 2}, 8, std::nullopt},          // partly visible: as asked
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteBodyLinks::hiddenLinkDeletionRange(c.text, c.deletion, c.caret), c.answer)
            << c.text.toStdString() << " " << c.deletion.location;
}

TEST(NoteWritingStyler, ReadsHeadingsAndQuotesAtTheLineStart)
{
    struct Case { QString text; Styler::LineKind kind; int level; std::vector<NoteTextRange> hidden; };
    const Case cases[] = {
        {"# 제목", Styler::LineKind::heading, 1, {{0, 2}}},
        {"#제목", Styler::LineKind::plain, 0, {}},
        {"#### 제목", Styler::LineKind::plain, 0, {}},
        {"#", Styler::LineKind::plain, 0, {}},
        {"\u2610 ## 할 일\n", Styler::LineKind::heading, 2, {{2, 3}}},
        {"> 인용", Styler::LineKind::quote, 0, {{0, 2}}},
        {">인용", Styler::LineKind::plain, 0, {}},
    };
    for (const Case &c : cases) {
        Styler styler;
        const Styler::Paragraph p = styler.styleParagraph(c.text);
        EXPECT_EQ(p.line, c.kind) << c.text.toStdString();
        EXPECT_EQ(p.headingLevel, c.level) << c.text.toStdString();
        EXPECT_EQ(p.hidden, c.hidden) << c.text.toStdString();
    }
    EXPECT_EQ(Styler::headingFontSize(13, 1), 19);
}

TEST(NoteWritingStyler, ReadsInlineSpansWithoutNesting)
{
    using K = Styler::SpanKind;
    struct Case { QString text; std::vector<Styler::Span> spans; };
    const Case cases[] = {
        {"a **굵게** b", {{K::bold, {4, 2}, {2, 6}}}},
        {"*a*", {}},
        {"\\**a**", {}},
        {"****", {}},
        {"``", {}},
        {"a_b", {}},
        {"_기울임_ `코드`", {{K::italic, {1, 3}, {0, 5}}, {K::code, {7, 2}, {6, 4}}}},
        {"`**x**`", {{K::code, {1, 5}, {0, 7}}}},
    };
    for (const Case &c : cases) {
        Styler styler;
        EXPECT_EQ(styler.styleParagraph(c.text).spans, c.spans) << c.text.toStdString();
    }
}

TEST(NoteWritingStyler, SkipsLongAndMarkerFreeParagraphs)
{
    Styler styler;
    EXPECT_FALSE(styler.styleParagraph(QString(8193, u'#')).scanned);
    EXPECT_EQ(styler.scannedUTF16Count, 0);
    EXPECT_FALSE(styler.styleParagraph(u"plain").scanned);
    EXPECT_FALSE(styler.hasStyledText);
    EXPECT_TRUE(styler.styleParagraph(u"a_b").scanned);
    EXPECT_TRUE(styler.hasStyledText);
    EXPECT_EQ(styler.updatedParagraphCount, 0);
}
