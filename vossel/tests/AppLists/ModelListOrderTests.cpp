#include "vossel/App/ModelListOrder.h"

#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vossel;

namespace {

QUuid uuid(const char *text)
{
    return *parseUUID(QString::fromLatin1(text));
}

SidebarMemoRow row(const char *id, double date, bool pinned)
{
    return SidebarMemoRow{.id = uuid(id), .preview = {}, .canvasName = {}, .updatedAt = Date{date}, .isPinned = pinned};
}

Note note(const char *id, std::optional<double> archived = std::nullopt, bool pinned = false, double updated = 0)
{
    Note n;
    n.id = uuid(id);
    n.isPinned = pinned;
    n.updatedAt = Date{updated};
    if (archived)
        n.archivedAt = Date{*archived};
    return n;
}

std::vector<QUuid> idsOf(const std::vector<SidebarMemoRow> &rows)
{
    std::vector<QUuid> ids;
    for (const auto &r : rows)
        ids.push_back(r.id);
    return ids;
}

const char *const lowID = "0AAAAAAA-0000-0000-0000-000000000000";
const char *const letterID = "A0000000-0000-0000-0000-000000000000";
const char *const highID = "FFFFFFFF-0000-0000-0000-000000000001";

} // namespace

TEST(ModelListOrder, IDTextOrderMatchesTheUpperCaseTexts)
{
    const std::vector<QUuid> ids = {uuid(lowID), uuid(letterID), uuid(highID), uuid("0AAAAAAA-0000-0000-0000-00000000000B"),
                                    uuid("0AAAAAAA-0000-0000-8000-000000000000"), uuid("0AAAAAAA-0001-0000-0000-000000000000")};
    for (const QUuid &a : ids) {
        for (const QUuid &b : ids) {
            const int byText = uuidText(a).compare(uuidText(b));
            const int byFields = ModelListOrder::compareIDText(a, b);
            EXPECT_EQ(byText < 0, byFields < 0) << qPrintable(uuidText(a)) << " " << qPrintable(uuidText(b));
            EXPECT_EQ(byText == 0, byFields == 0);
        }
    }
}

TEST(ModelListOrder, SidebarRowsPinnedThenNewestThenIDText)
{
    // A pinned row dated last year precedes an unpinned row dated today; equal dates fall
    // back to the id text, digits before letters.
    std::vector<SidebarMemoRow> rows = {row(letterID, 500, false), row(highID, 1000, false), row(lowID, 500, false),
                                        row("11111111-0000-0000-0000-000000000000", 10, true)};
    ModelListOrder::sortSidebarRows(rows);
    EXPECT_EQ(idsOf(rows), (std::vector<QUuid>{uuid("11111111-0000-0000-0000-000000000000"), uuid(highID),
                                                uuid(lowID), uuid(letterID)}));
}

TEST(ModelListOrder, SidebarRowOrderIsIrreflexive)
{
    const SidebarMemoRow r = row(lowID, 5, false);
    EXPECT_FALSE(ModelListOrder::sidebarRowBefore(r, r));
}

TEST(ModelListOrder, ArchiveDateOrder)
{
    struct Case
    {
        const char *name;
        Note a;
        Note b;
        bool aFirst;
    };
    const Case cases[] = {
        {"later archive date first", note(highID, 20.0), note(lowID, 10.0), true},
        {"earlier archive date after", note(lowID, 10.0), note(highID, 20.0), false},
        {"missing date after any date", note(lowID), note(highID, -1e9), false},
        {"any date before a missing one", note(highID, -1e9), note(lowID), true},
        {"equal dates by id text", note(lowID, 10.0, false, 1), note(letterID, 10.0, true, 99), true},
        {"both missing by id text", note(letterID), note(lowID), false},
        {"same memo", note(lowID, 3.0), note(lowID, 3.0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ModelListOrder::archiveDateBefore(c.a, c.b), c.aFirst) << c.name;
}

TEST(ModelListOrder, TagsByNumberValueWhateverTheCase)
{
    std::vector<QString> tags = {u"tag10"_qs, u"Tag2"_qs, u"tag1"_qs, u"apple"_qs};
    ModelListOrder::sortTags(tags);
    EXPECT_EQ(tags, (std::vector<QString>{u"apple"_qs, u"tag1"_qs, u"Tag2"_qs, u"tag10"_qs}));
}

TEST(ModelListOrder, TagsThatCompareTheSameKeepInputOrder)
{
    std::vector<QString> tags = {u"Memo"_qs, u"memo"_qs, u"MEMO"_qs};
    ModelListOrder::sortTags(tags);
    EXPECT_EQ(tags, (std::vector<QString>{u"Memo"_qs, u"memo"_qs, u"MEMO"_qs}));
}

TEST(ModelListOrder, ArchiveFoldersByNameThenOldestFirst)
{
    const auto folder = [](const char *id, const char16_t *name, double created) {
        return ArchiveFolder{uuid(id), QString::fromUtf16(name), Date{created}, std::nullopt, std::nullopt};
    };
    std::vector<ArchiveFolder> folders = {folder(lowID, u"Work 10", 1), folder(letterID, u"work 2", 5),
                                          folder(highID, u"Work 2", 3)};
    ModelListOrder::sortArchiveFolders(folders);
    EXPECT_EQ(folders[0].id, uuid(highID));
    EXPECT_EQ(folders[1].id, uuid(letterID));
    EXPECT_EQ(folders[2].id, uuid(lowID));
}

TEST(ModelListOrder, ScheduleEventsByStartThenID)
{
    const auto event = [](const char *id, double start) {
        NoteScheduleEvent e;
        e.id = QString::fromLatin1(id);
        e.start = Date{start};
        return e;
    };
    std::vector<NoteScheduleEvent> events = {event("b", 10), event("z", 5), event("a", 10), event("B", 10)};
    ModelListOrder::sortScheduleEvents(events);
    std::vector<QString> ids;
    for (const auto &e : events)
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"z"_qs, u"B"_qs, u"a"_qs, u"b"_qs}));
}

TEST(ModelListOrder, TodoNamesIgnoreWidthDiacriticsAndCaseAndCompareNumbers)
{
    struct Case
    {
        const char16_t *a;
        const char16_t *b;
        int expected;
    };
    const Case cases[] = {
        {u"ＡＢＣ", u"abc", 0},  // full-width letters
        {u"１２", u"12", 0},     // full-width digits
        {u"café", u"cafe", 0},   // accents
        {u"Memo", u"memo", 0},   // case
        {u"item 2", u"item 10", -1},
        {u"가", u"나", -1},
    };
    for (const auto &c : cases) {
        const int r = ModelListOrder::compareTodoNames(QString::fromUtf16(c.a), QString::fromUtf16(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << QString::fromUtf16(c.a).toStdString();
    }
}

TEST(ModelListOrder, TodoNamesThatCompareTheSameKeepListedOrder)
{
    const auto item = [](int position, const char16_t *name) {
        return ModelListOrder::TodoMemoNameItem{position, NoteTodoEntry{}, QString::fromUtf16(name)};
    };
    std::vector<ModelListOrder::TodoMemoNameItem> items = {item(3, u"Memo"), item(1, u"memo 10"), item(0, u"memo"),
                                                           item(2, u"memo 9")};
    ModelListOrder::sortTodoMemoNames(items);
    std::vector<int> positions;
    for (const auto &i : items)
        positions.push_back(i.position);
    EXPECT_EQ(positions, (std::vector<int>{0, 3, 2, 1}));
}

TEST(ModelListOrder, SuggestionOrder)
{
    struct Case
    {
        const char *name;
        Note a;
        Note b;
        bool archiveView;
        bool aFirst;
    };
    const Case cases[] = {
        {"archive: later archive date before an earlier pinned one", note(highID, 20.0, false, 0),
         note(lowID, 10.0, true, 50), true, true},
        {"archive: same instant falls back to pinned", note(highID, 10.0, true, 0), note(lowID, 10.0, false, 50),
         true, true},
        {"archive: same instant and pin, newest change", note(highID, 10.0, false, 60), note(lowID, 10.0, false, 50),
         true, true},
        {"archive: missing archive date is the most distant past", note(lowID, std::nullopt, true, 99),
         note(highID, -5.0), true, false},
        {"elsewhere archive dates do not count", note(lowID, 99.0, false, 1), note(highID, std::nullopt, false, 2),
         false, false},
        {"pinned first", note(highID, std::nullopt, true, 0), note(lowID, std::nullopt, false, 9), false, true},
        {"newest change first", note(highID, std::nullopt, false, 9), note(lowID, std::nullopt, false, 1), false,
         true},
        {"same instant by id text", note(lowID, std::nullopt, false, 5), note(letterID, std::nullopt, false, 5),
         false, true},
        {"same memo", note(lowID), note(lowID), false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ModelListOrder::suggestionBefore(c.a, c.b, c.archiveView), c.aFirst) << c.name;
}
