#include "VosselCore/Note/TodoOrder.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

// Ids named by letters, so that the cases read like the rules.
QUuid id(char c) { return QUuid(uint(c), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

std::vector<QUuid> ids(const char *letters)
{
    std::vector<QUuid> out;
    for (const char *p = letters; *p; ++p)
        out.push_back(id(*p));
    return out;
}

} // namespace

TEST(TodoOrder, ReconcilesAStoredOrderWithThePendingItems)
{
    struct Case { const char *stored, *pending, *result; };
    const Case cases[] = {
        {"ABC", "CDA", "ACD"},
        {"AAB", "BA", "AB"},  // a repeated id collapses
        {"", "ABA", "AB"},    // no stored order: pending ids, without repeats
        {"AB", "", ""},
        {"XYZ", "AB", "AB"},  // ids no longer pending drop out
    };
    for (const Case &c : cases)
        EXPECT_EQ(TodoOrder::reconciled(ids(c.stored), ids(c.pending)), ids(c.result)) << c.stored << "/" << c.pending;
}

TEST(TodoOrder, MovesAnIdBeforeATargetOrToTheEnd)
{
    struct Case { char moved; char before; const char *order, *result; }; // before 0: the end
    const Case cases[] = {
        {'B', 'A', "ABC", "BAC"},
        {'A', 0, "ABC", "BCA"},
        {'A', 'A', "ABC", "ABC"},  // before itself
        {'X', 'A', "ABC", "ABC"},  // absent id
        {'A', 'X', "ABC", "ABC"},  // absent target
        {'A', 'C', "ABAC", "BAC"}, // every occurrence removed, one inserted
        {'A', 0, "AA", "A"},
    };
    for (const Case &c : cases) {
        const std::optional<QUuid> before = c.before ? std::optional(id(c.before)) : std::nullopt;
        EXPECT_EQ(TodoOrder::moving(id(c.moved), before, ids(c.order)), ids(c.result)) << c.moved << c.order;
    }
}
