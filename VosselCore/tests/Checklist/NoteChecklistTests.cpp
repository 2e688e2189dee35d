#include "VosselCore/Note/NoteChecklist.h"

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

using namespace vossel;
namespace NC = vossel::NoteChecklist;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }

QUuid uuid(int n) { return QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

NoteChecklistItem item(int id, std::int64_t offset, bool done = false) { return {uuid(id), offset, done}; }

// The offsets and states of a document's items, for comparing without ids.
std::vector<std::pair<std::int64_t, bool>> shape(const NoteChecklistDocument &d)
{
    std::vector<std::pair<std::int64_t, bool>> out;
    for (const auto &i : d.items)
        out.emplace_back(i.offset, i.isCompleted);
    return out;
}

std::optional<QUuid> idAt(const NoteChecklistDocument &d, std::int64_t offset)
{
    for (const auto &i : d.items)
        if (i.offset == offset)
            return i.id;
    return std::nullopt;
}

} // namespace

TEST(NoteChecklist, FindsItemTextUpToTheNextStopUnit)
{
    struct Case
    {
        const char16_t *body;
        std::int64_t offset;
        NoteTextRange range;
        const char16_t *text;
    };
    const Case cases[] = {
        {u"\u2610 buy milk \u2611 call mom", 0, {2, 8}, u"buy milk"},
        {u"\u2610 buy milk \u2611 call mom", 11, {13, 8}, u"call mom"},
        {u"ab\u2610", 2, {3, 0}, u""},                  // box as the last unit
        {u"\u2610\nnext", 0, {1, 0}, u""},              // at the line feed
        {u"\u2610   \nx", 0, {4, 0}, u""},              // trims meet at the line feed
        {u"\u2610 a\u2028b", 0, {2, 1}, u"a"},
        {u"\u2610\U0001F600 x", 0, {1, 4}, u"\U0001F600 x"}, // a surrogate pair stays
        {u"x\u2610 a", 0, {NC::notFound, 0}, u""},      // a letter is no box
        {u"\u2610 a", 3, {NC::notFound, 0}, u""},       // past the end
        {u"\u2610 a", -1, {NC::notFound, 0}, u""},
        {u"\u2612 a", 0, {NC::notFound, 0}, u""},       // U+2612 is ordinary text
    };
    for (const Case &c : cases) {
        const NoteChecklistItem i = item(1, c.offset);
        EXPECT_EQ(NC::textRange(i, t(c.body)), c.range) << c.offset;
        EXPECT_EQ(NC::itemText(i, t(c.body)), t(c.text)) << c.offset;
        EXPECT_TRUE(NC::itemTextMatches(i, t(c.body), t(c.text)));
        EXPECT_FALSE(NC::itemTextMatches(i, t(c.body), u"zz"));
    }
}

TEST(NoteChecklist, ValidityTestsBoxesGlyphsAndDuplicates)
{
    const QString body = t(u"\u2610 a\n\u2611 b\nc");
    struct Case
    {
        std::vector<NoteChecklistItem> items;
        bool valid;
    };
    const Case cases[] = {
        {{}, true},
        {{item(1, 0), item(2, 4, true)}, true},
        {{item(2, 4, true), item(1, 0)}, true}, // order is not tested
        {{item(1, 0)}, true},                   // boxes without items are fine
        {{item(1, 0, true)}, false},            // ticked state over an open box
        {{item(1, 4, false)}, false},
        {{item(1, 0), item(1, 4, true)}, false}, // one id twice
        {{item(1, 0), item(2, 0)}, false},       // one offset twice
        {{item(1, 8)}, false},                   // a letter
        {{item(1, 9)}, false},                   // past the end
        {{item(1, -1)}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(NC::isValid(cases[i].items, body), cases[i].valid) << i;
}

TEST(NoteChecklist, UnfinishedTextJoinsOpenItemsInOffsetOrder)
{
    const QString body = t(u"\u2611 done\n\u2610 a\n\u2610   \n\u2610 b");
    NoteChecklistDocument d{body, {item(4, 16), item(1, 0, true), item(2, 7), item(3, 11)}};
    EXPECT_EQ(NC::unfinishedText(d), QStringLiteral("a\nb"));
    EXPECT_EQ(NC::unfinishedText({body, {}}), QString());
}

TEST(NoteChecklist, DocumentsCompareBodiesLiterally)
{
    const NoteChecklistDocument composed{t(u"\u00E9"), {}};
    const NoteChecklistDocument decomposed{t(u"e\u0301"), {}};
    EXPECT_NE(composed, decomposed);
    EXPECT_EQ(composed, (NoteChecklistDocument{t(u"\u00E9"), {}}));
}

TEST(NoteChecklist, JSONFormsRoundTripAndRequireEveryKey)
{
    const NoteChecklistDocument d{t(u"\u2610 a"), {item(7, 0)}};
    const QByteArray data = d.toJson().serialize();
    EXPECT_EQ(data, QByteArray(R"({"body":"☐ a","items":[{"id":"00000007-0000-0000-0000-000000000000","offset":0,"isCompleted":false}]})"));
    EXPECT_EQ(NoteChecklistDocument::fromJson(json::parseObject(data)), d);

    const char *bad[] = {
        R"({"body":"x"})",
        R"({"items":[]})",
        R"({"body":"x","items":[{"id":"00000007-0000-0000-0000-000000000000","offset":0}]})",
        R"({"body":"x","items":[{"id":"00000007-0000-0000-0000-000000000000","offset":"0","isCompleted":false}]})",
        R"({"body":"x","items":[{"id":"00000007-0000-0000-0000-000000000000","offset":0,"isCompleted":0}]})",
        R"({"body":"x","items":[{"id":"nope","offset":0,"isCompleted":false}]})",
    };
    for (const char *b : bad)
        EXPECT_THROW(NoteChecklistDocument::fromJson(json::parseObject(b)), JsonError) << b;
}

TEST(NoteChecklistReconcile, GivesFreshItemsToEveryBoxOfANewText)
{
    const auto d = NC::reconcile({}, t(u"\u2610 a\n\u2611 b"));
    EXPECT_EQ(shape(d), (std::vector<std::pair<std::int64_t, bool>>{{0, false}, {4, true}}));
    EXPECT_NE(d.items[0].id, d.items[1].id);
    EXPECT_TRUE(NC::isValid(d.items, d.body));
}

TEST(NoteChecklistReconcile, KeepsIdsThroughEdits)
{
    struct Case
    {
        const char *name;
        const char16_t *oldBody;
        std::vector<NoteChecklistItem> oldItems;
        const char16_t *newBody;
        std::optional<NoteTextRange> range;
        const char16_t *replacement;
        // new offset -> old id number (0: a fresh id)
        std::vector<std::pair<std::int64_t, int>> expected;
    };
    const Case cases[] = {
        {"typing before a box", u"\u2610 a", {item(1, 0)}, u"x\u2610 a", NoteTextRange{0, 0}, u"x", {{1, 1}}},
        {"typing before, no hint", u"\u2610 a", {item(1, 0)}, u"x\u2610 a", {}, nullptr, {{1, 1}}},
        {"typing into the text", u"\u2610 a\n\u2610 b", {item(1, 0), item(2, 4)}, u"\u2610 ax\n\u2610 b",
         NoteTextRange{3, 0}, u"x", {{0, 1}, {5, 2}}},
        {"swapping two lines", u"\u2610 a\n\u2610 b", {item(1, 0), item(2, 4)}, u"\u2610 b\n\u2610 a", {},
         nullptr, {{0, 2}, {4, 1}}},
        {"appending an equal line", u"\u2610 a\n\u2610 a", {item(1, 0), item(2, 4)},
         u"\u2610 a\n\u2610 a\n\u2610 a", {}, nullptr, {{0, 1}, {4, 2}, {8, 0}}},
        {"a stale hint is ignored", u"\u2610 a", {item(1, 0)}, u"x\u2610 a", NoteTextRange{0, 1}, u"y",
         {{1, 1}}},
        {"a non-box offset is unusable", u"\u2610 a", {item(1, 1)}, u"\u2610 a", {}, nullptr, {{0, 0}}},
        {"a repeated id keeps the smaller offset", u"\u2610 a \u2610 b", {item(1, 4), item(1, 0)},
         u"\u2610 a \u2610 b", {}, nullptr, {{0, 1}, {4, 0}}},
        {"retyping a box", u"\u2610 a\n\u2610 b", {item(1, 0), item(2, 4)}, u"\u2610 a\n\u2611 b",
         NoteTextRange{4, 1}, u"\u2611", {{0, 1}, {4, 2}}},
        {"deleting a box drops its item", u"\u2610 a\n\u2610 b", {item(1, 0), item(2, 4)}, u"\u2610 a\n b",
         NoteTextRange{4, 1}, u"", {{0, 1}}},
        {"typing a box makes a fresh item", u"a\nb", {}, u"a\n\u2610b", NoteTextRange{2, 0}, u"\u2610",
         {{2, 0}}},
        {"texts equal after NFC pair up", u"\u2610 e\u0301\n\u2610 x", {item(1, 0), item(2, 5)},
         u"\u2610 x\n\u2610 \u00E9", {}, nullptr, {{0, 2}, {4, 1}}},
        {"an unknown state is read from the glyph", u"\u2610 a", {item(1, 0, true)}, u"\u2610 a", {},
         nullptr, {{0, 1}}},
    };
    for (const Case &c : cases) {
        const NoteChecklistDocument old{t(c.oldBody), c.oldItems};
        const std::optional<QString> replacement = c.replacement ? std::optional(t(c.replacement)) : std::nullopt;
        const auto d = NC::reconcile(old, t(c.newBody), c.range, replacement);
        EXPECT_EQ(d.body, t(c.newBody)) << c.name;
        EXPECT_TRUE(NC::isValid(d.items, d.body)) << c.name;
        ASSERT_EQ(d.items.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(d.items[i].offset, c.expected[i].first) << c.name;
            if (c.expected[i].second == 0) {
                for (const auto &o : c.oldItems)
                    EXPECT_NE(d.items[i].id, o.id) << c.name;
            } else {
                EXPECT_EQ(d.items[i].id, uuid(c.expected[i].second)) << c.name;
            }
        }
    }
}

TEST(NoteChecklistReconcile, NeverSplitsASurrogatePair)
{
    // U+1F600 and U+1F601 share their high surrogate: the common prefix must not end
    // between the two units.
    const NoteChecklistDocument old{t(u"\U0001F600\u2610 a"), {item(1, 2)}};
    const auto d = NC::reconcile(old, t(u"\U0001F601\u2610 a"));
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].id, uuid(1));
    // A hint that cuts a pair is not taken.
    const auto hinted = NC::reconcile(old, t(u"\U0001F601\u2610 a"), NoteTextRange{1, 1}, t(u"\xDE01"));
    EXPECT_EQ(hinted.items[0].id, uuid(1));
}

TEST(NoteChecklistEditing, AddsAndTogglesLineBoxes)
{
    struct Case
    {
        const char *name;
        bool toggle;
        const char16_t *body;
        std::int64_t position;
        const char16_t *result;
    };
    const Case cases[] = {
        {"toggle removes box and space", true, u"  \u2610 a", 0, u"  a"},
        {"toggle inserts after indentation", true, u"  a", 3, u"  \u2610 a"},
        {"toggle removes a lone box", true, u"\u2610a", 1, u"a"},
        {"add inserts at the line start", false, u"  a", 2, u"\u2610   a"},
        {"add sees a box after indentation", false, u"  \u2610 a", 4, u"  \u2610 a"},
        {"add on the second line", false, u"x\ny", 3, u"x\n\u2610 y"},
        {"add clamps a large position", false, u"x\ny", 99, u"x\n\u2610 y"},
        {"add clamps a negative position", false, u"x\ny", -5, u"\u2610 x\ny"},
        {"add between CR and LF", false, u"x\r\ny", 2, u"\u2610 x\r\ny"},
        {"add on an empty body", false, u"", 0, u"\u2610 "},
        {"toggle after a line break", true, u"x\n", 2, u"x\n\u2610 "},
        {"toggle leaves a box after text", true, u"a \u2610 b", 0, u"\u2610 a \u2610 b"},
    };
    for (const Case &c : cases) {
        const auto start = NC::reconcile({}, t(c.body));
        const auto d = c.toggle ? NC::togglingCheckbox(start, c.position) : NC::addingCheckbox(start, c.position);
        EXPECT_EQ(d.body, t(c.result)) << c.name;
        EXPECT_TRUE(NC::isValid(d.items, d.body)) << c.name;
        EXPECT_EQ(d.items.size(), size_t(std::count_if(d.body.begin(), d.body.end(),
                                                       [](QChar ch) { return NC::isBox(ch.unicode()); })))
            << c.name;
    }
}

TEST(NoteChecklistEditing, AddingNormalisesWhenTheLineHasABox)
{
    const NoteChecklistDocument messy{t(u"  \u2610 a\n\u2611 b"), {item(1, 2, true)}};
    const auto d = NC::addingCheckbox(messy, 0);
    EXPECT_EQ(d.body, messy.body);
    EXPECT_EQ(shape(d), (std::vector<std::pair<std::int64_t, bool>>{{2, false}, {6, true}}));
    EXPECT_EQ(idAt(d, 2), uuid(1));
}

TEST(NoteChecklistEditing, TogglingAnItemKeepsItsId)
{
    const NoteChecklistDocument d{t(u"\u2610 a\n\u2610 a"), {item(1, 0), item(2, 4)}};
    const auto ticked = NC::toggling(uuid(2), d);
    EXPECT_EQ(ticked.body, t(u"\u2610 a\n\u2611 a"));
    EXPECT_EQ(idAt(ticked, 0), uuid(1));
    EXPECT_EQ(idAt(ticked, 4), uuid(2));
    EXPECT_TRUE(ticked.items[1].isCompleted);
    const auto back = NC::toggling(uuid(2), ticked);
    EXPECT_EQ(back, d);

    // Unknown ids and items off their boxes leave the document exactly as it was.
    EXPECT_EQ(NC::toggling(uuid(9), d), d);
    const NoteChecklistDocument stale{t(u"a \u2610"), {item(1, 0)}};
    EXPECT_EQ(NC::toggling(uuid(1), stale), stale);
}
