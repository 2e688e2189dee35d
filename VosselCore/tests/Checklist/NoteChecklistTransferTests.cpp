#include "VosselCore/Note/NoteChecklistTransfer.h"

#include "VosselCore/Note/NoteChecklist.h"

#include <gtest/gtest.h>

using namespace vossel;
namespace NC = vossel::NoteChecklist;
using ErrorCase = NoteChecklistTransferErrorCase;

namespace {

QString t(const char16_t *s) { return QString::fromUtf16(s); }
QUuid uuid(int n) { return QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

// A document whose boxes get the ids 1, 2, … in offset order.
NoteChecklistDocument doc(const char16_t *body)
{
    NoteChecklistDocument d = NC::reconcile({}, t(body));
    for (size_t i = 0; i < d.items.size(); ++i)
        d.items[i].id = uuid(int(i) + 1);
    return d;
}

std::optional<ErrorCase> failure(const QUuid &id, const NoteChecklistDocument &s, const NoteChecklistDocument &d)
{
    try {
        NC::transfer(id, s, d);
    } catch (const NoteChecklistTransferError &e) {
        return e.code();
    }
    return std::nullopt;
}

} // namespace

TEST(NoteChecklistTransfer, CutsTheLineAndAppendsItToTheDestination)
{
    struct Case
    {
        const char *name;
        const char16_t *source;
        int moved; // id number, in offset order
        const char16_t *destination;
        const char16_t *newSource;
        const char16_t *newDestination;
        std::int64_t movedOffset;
    };
    const Case cases[] = {
        {"a whole line and its line feed", u"\u2610 a\n\u2610 b", 1, u"", u"\u2610 b", u"\u2610 a", 0},
        {"text before the box stays", u"Buy: \u2610 milk", 1, u"x\n", u"Buy: ", u"x\n\u2610 milk", 2},
        {"up to the next box on the line", u"\u2610 a \u2610 b", 1, u"", u"\u2610 b", u"\u2610 a ", 0},
        {"the last line keeps the break before it", u"x\n\u2610 a", 1, u"", u"x\n", u"\u2610 a", 0},
        {"CR LF goes whole", u"  \u2610 a\r\nb", 1, u"", u"b", u"\u2610 a", 0},
        {"the source's terminator joins", u"\u2610 a\r\nb", 1, u"note", u"b", u"note\r\n\u2610 a", 6},
        {"the destination's terminator wins", u"\u2610 a\r\nb", 1, u"p\u2028q", u"b", u"p\u2028q\u2028\u2610 a", 4},
        {"a line feed by default", u"\u2610 a", 1, u"note", u"", u"note\n\u2610 a", 5},
        {"a ticked item stays ticked", u"\u2611 done", 1, u"", u"", u"\u2611 done", 0},
    };
    for (const Case &c : cases) {
        const auto source = doc(c.source);
        const auto destination = doc(c.destination);
        const auto r = NC::transfer(uuid(c.moved), source, destination);
        EXPECT_EQ(r.itemID, uuid(c.moved)) << c.name;
        EXPECT_EQ(r.source.body, t(c.newSource)) << c.name;
        EXPECT_EQ(r.destination.body, t(c.newDestination)) << c.name;
        ASSERT_FALSE(r.destination.items.empty()) << c.name;
        const NoteChecklistItem &last = r.destination.items.back();
        EXPECT_EQ(last.id, uuid(c.moved)) << c.name;
        EXPECT_EQ(last.offset, c.movedOffset) << c.name;
        EXPECT_TRUE(NC::isValid(r.source.items, r.source.body)) << c.name;
        EXPECT_TRUE(NC::isValid(r.destination.items, r.destination.body)) << c.name;
    }
}

TEST(NoteChecklistTransfer, ShiftsTheItemsBehindTheCut)
{
    const auto r = NC::transfer(uuid(1), doc(u"\u2610 a\n\u2610 b"), doc(u""));
    ASSERT_EQ(r.source.items.size(), 1u);
    EXPECT_EQ(r.source.items[0], (NoteChecklistItem{uuid(2), 0, false}));
}

TEST(NoteChecklistTransfer, ReportsFaultsInOrder)
{
    auto badSource = doc(u"\u2610 a");
    badSource.items[0].isCompleted = true; // ticked state over an open box
    const auto destination = doc(u"\u2610 z");
    EXPECT_EQ(failure(uuid(1), badSource, destination), ErrorCase::invalidSourceDocument);
    auto badDestination = doc(u"z");
    badDestination.items.push_back({uuid(5), 0, false});
    EXPECT_EQ(failure(uuid(9), doc(u"\u2610 a"), badDestination), ErrorCase::invalidDestinationDocument);
    EXPECT_EQ(failure(uuid(9), doc(u"\u2610 a"), destination), ErrorCase::missingItem);
    // The destination's item 1 shares the moved id.
    EXPECT_EQ(failure(uuid(1), doc(u"\u2610 a"), destination), ErrorCase::destinationCollision);
}

TEST(NoteChecklistTransfer, TheStoreChecksThePreparedMemos)
{
    const auto r = NC::transfer(uuid(1), doc(u"\u2610 a\n\u2610 b"), NoteChecklistDocument{t(u"x"), {}});
    Note source;
    source.id = uuid(100);
    source.body = r.source.body;
    source.checklist = r.source.items;
    Note destination;
    destination.id = uuid(200);
    destination.body = r.destination.body;
    destination.checklist = r.destination.items;
    EXPECT_NO_THROW(NC::checkPreparedTransfer(r, source, destination));

    const auto check = [&](const Note &s, const Note &d) -> std::optional<ErrorCase> {
        try {
            NC::checkPreparedTransfer(r, s, d);
        } catch (const NoteChecklistTransferError &e) {
            return e.code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(check(source, source), ErrorCase::sameNote);
    Note changed = destination;
    changed.body += u' ';
    EXPECT_EQ(check(source, changed), ErrorCase::preparedDocumentMismatch);
    Note withoutItems = destination;
    withoutItems.checklist.reset();
    EXPECT_EQ(check(source, withoutItems), ErrorCase::preparedDocumentMismatch);
}

TEST(NoteChecklistTransfer, ErrorsCarryTheirTexts)
{
    EXPECT_EQ(NoteChecklistTransferError(ErrorCase::invalidSourceDocument).userText(),
              NoteChecklistTransferError(ErrorCase::invalidDestinationDocument).userText());
    EXPECT_EQ(NoteChecklistTransferError(ErrorCase::sameNote).userText(),
              QStringLiteral("같은 메모로 해야 할 일을 옮길 수 없습니다."));
}
