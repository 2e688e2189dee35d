#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Note/NoteAIOrigin.h"

#include <QDate>
#include <QDateTime>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QUuid first = canvasNumbered(1).id;
const QUuid second = canvasNumbered(2).id;

Note tagged(int n, std::vector<QString> tags, const QUuid &canvas = canvasNumbered(1).id)
{
    Note note = memo(n, canvas);
    note.tags = std::move(tags);
    return note;
}

Note aiMade(int n, const QUuid &canvas = canvasNumbered(1).id)
{
    Note note = memo(n, canvas);
    note.aiOrigin = NoteAIOrigin{};
    return note;
}

Date localTime(int year, int month, int day, int hour = 0)
{
    const QDateTime at(QDate(year, month, day), QTime(hour, 0));
    return Date{double(at.toMSecsSinceEpoch()) / 1000.0};
}

} // namespace

using MemoListCacheTest = ListsTest;

TEST_F(MemoListCacheTest, RequestsWithoutChangeReuseTheLists)
{
    setLibrary({memo(1, first), memo(2, second)});
    const auto &once = model->raisedCanvasNotes();
    const auto builds = std::make_tuple(model->searchedNotesCache.buildCount(), model->filteredNotesCache.buildCount(),
                                        model->canvasNotesCache.buildCount(),
                                        model->raisedCanvasNotesCache.buildCount());
    const auto &again = model->raisedCanvasNotes();
    EXPECT_EQ(&once, &again);
    EXPECT_EQ(idsOf(again), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(builds, std::make_tuple(model->searchedNotesCache.buildCount(), model->filteredNotesCache.buildCount(),
                                      model->canvasNotesCache.buildCount(),
                                      model->raisedCanvasNotesCache.buildCount()));
}

TEST_F(MemoListCacheTest, SelectingAnotherCanvasKeepsTheFilteredList)
{
    setLibrary({memo(1, first), memo(2, second)});
    model->raisedCanvasNotes();
    const auto filtered = model->filteredNotesCache.buildCount();
    const auto canvasBuilds = model->canvasNotesCache.buildCount();

    model->selectedCanvasID = second;
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), std::vector<QUuid>{idNumber(2)});
    EXPECT_EQ(model->filteredNotesCache.buildCount(), filtered);
    EXPECT_EQ(model->canvasNotesCache.buildCount(), canvasBuilds + 1);
}

TEST_F(MemoListCacheTest, TypingASearchRebuildsEveryListKeyedByTheSearch)
{
    setLibrary({memo(1, first), memo(2, first)});
    model->raisedCanvasNotes();
    const auto before = std::make_tuple(model->searchedNotesCache.buildCount(), model->filteredNotesCache.buildCount(),
                                        model->canvasNotesCache.buildCount(),
                                        model->raisedCanvasNotesCache.buildCount());
    model->search = QStringLiteral("memo 2");
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), std::vector<QUuid>{idNumber(2)});
    EXPECT_EQ(std::make_tuple(model->searchedNotesCache.buildCount(), model->filteredNotesCache.buildCount(),
                              model->canvasNotesCache.buildCount(), model->raisedCanvasNotesCache.buildCount()),
              std::make_tuple(std::get<0>(before) + 1, std::get<1>(before) + 1, std::get<2>(before) + 1,
                              std::get<3>(before) + 1));
}

TEST_F(MemoListCacheTest, KeysCompareTextsByCanonicalEquivalence)
{
    AppModel::NoteListCacheKey a = model->noteListCacheKey();
    AppModel::NoteListCacheKey b = a;
    a.search = QStringLiteral("caf\u00E9");
    b.search = QStringLiteral("cafe\u0301");
    EXPECT_EQ(a, b);
    a.tag = QStringLiteral("\u00C5");
    EXPECT_NE(a, b);
    b.tag = QStringLiteral("A\u030A");
    EXPECT_EQ(a, b);
    b.tagMember = QString();
    EXPECT_NE(a, b); // an absent text is not the empty text
    a.tagMember = QString();
    a.canvasID = second;
    EXPECT_NE(a, b);
}

TEST_F(MemoListCacheTest, KeyReadsTheSelectionState)
{
    model->libraryDestination = LibraryDestination::archive;
    model->search = QStringLiteral("x");
    model->selectedTag = QStringLiteral("t");
    const auto key = model->noteListCacheKey();
    EXPECT_EQ(key.revision, model->browserNotesRevision);
    EXPECT_TRUE(key.showsArchive);
    EXPECT_EQ(key.destination, LibraryDestination::archive);
    EXPECT_EQ(key.search, QStringLiteral("x"));
    EXPECT_EQ(key.tag, QStringLiteral("t"));
    EXPECT_EQ(key.archiveFolderID, ArchiveFolder::baseID());
    EXPECT_EQ(key.canvasID, first);
}

TEST_F(MemoListCacheTest, BumpingTheRevision)
{
    const QUuid id = idNumber(1);
    model->analysisQueue = {id, idNumber(2)};
    model->bumpNoteRevision(id, false);
    EXPECT_TRUE(model->revisions.empty());
    EXPECT_EQ(model->analysisQueue.size(), 2u);

    model->bumpNoteRevision(id, true);
    EXPECT_EQ(model->noteRevision(id), 1);
    EXPECT_EQ(model->analysisQueue, std::vector<QUuid>{idNumber(2)});
    model->bumpNoteRevision(id, true);
    EXPECT_EQ(model->noteRevision(id), 2);
    EXPECT_EQ(model->noteRevision(idNumber(9)), 0);
}

TEST_F(MemoListCacheTest, AssigningCardStacksEmptiesTheCanvasSlotsOnlyWhenTheyChange)
{
    setLibrary({memo(1, first), memo(2, first)});
    model->raisedCanvasNotes();
    const auto revision = model->cardStacksRevision;

    model->cardStacks = model->cardStacks();
    EXPECT_FALSE(model->canvasNotesCache.isEmpty());
    EXPECT_FALSE(model->raisedCanvasNotesCache.isEmpty());
    EXPECT_EQ(model->cardStacksRevision, revision);

    model->cardStacks = std::map<QUuid, std::vector<QUuid>>{{idNumber(1), {idNumber(2)}}};
    EXPECT_TRUE(model->canvasNotesCache.isEmpty());
    EXPECT_TRUE(model->raisedCanvasNotesCache.isEmpty());
    EXPECT_FALSE(model->filteredNotesCache.isEmpty());
    EXPECT_EQ(model->cardStacksRevision, revision + 1);
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(model->canvasCardStackCountsCache, (std::map<QUuid, int>{{idNumber(1), 1}}));
}

TEST_F(MemoListCacheTest, CardStacksAreSavedAndSurviveARestart)
{
    const std::map<QUuid, std::vector<QUuid>> stacks{{idNumber(1), {idNumber(3), idNumber(2)}},
                                                     {idNumber(4), {idNumber(5)}}};
    model->cardStacks = stacks;
    const auto stored = preferences->dictionaryValue(AppModelSettings::cardStacksKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(uuidText(idNumber(1))).toList(),
              (QVariantList{uuidText(idNumber(3)), uuidText(idNumber(2))})); // member order kept
    EXPECT_EQ(makeModel()->cardStacks(), stacks);

    model->cardStacks = {};
    EXPECT_FALSE(preferences->value(AppModelSettings::cardStacksKey).has_value()); // no stacks, no key
    EXPECT_TRUE(makeModel()->cardStacks().empty());
}

TEST_F(MemoListCacheTest, SecureCardCleanUpEmptiesTheMemoListsAndLiveRows)
{
    setLibrary({memo(1, first)});
    model->raisedCanvasNotes();
    model->activeCanvasNotes();
    model->recentSidebarRows();
    model->memoBoxNoteCount();
    model->clearMemoListCaches();
    for (const bool empty : {model->searchedNotesCache.isEmpty(), model->filteredNotesCache.isEmpty(),
                             model->canvasNotesCache.isEmpty(), model->raisedCanvasNotesCache.isEmpty(),
                             model->activeCanvasNotesCache.isEmpty(), model->sidebarMemoRowsCache.isEmpty(),
                             model->sidebarRowPartsCache.empty()})
        EXPECT_TRUE(empty);
    EXPECT_FALSE(model->memoBoxNoteCountCache.isEmpty());
    EXPECT_FALSE(model->sidebarArchivedSearchRowsCache.isEmpty());
}

using CanvasMemoListsTest = ListsTest;

TEST_F(CanvasMemoListsTest, HiddenOrInboxCanvasHasNoActiveOrRaisedCards)
{
    setLibrary({memo(1, first), memo(2, second)});
    struct Case
    {
        const char *name;
        bool hideFirst;
        bool firstIsInbox;
    };
    for (const Case c : {Case{"hidden", true, false}, Case{"inbox", false, true}}) {
        auto canvases = std::vector<MemoCanvas>{canvasNumbered(1), canvasNumbered(2)};
        if (c.hideFirst)
            canvases[0].hiddenAt = Date{1};
        model->inboxCanvasID = c.firstIsInbox ? std::optional(first) : std::nullopt;
        setCanvases(canvases);
        model->selectedCanvasID = first;
        EXPECT_TRUE(model->activeCanvasNotes().notes.empty()) << c.name;
        EXPECT_TRUE(model->raisedCanvasNotes().empty()) << c.name;
        EXPECT_TRUE(model->canvasNotes(std::optional<Date>{}).empty()) << c.name;
        EXPECT_EQ(idsOf(model->canvasNotes(model->noteListCacheKey())), std::vector<QUuid>{idNumber(1)}) << c.name;
    }
}

TEST_F(CanvasMemoListsTest, ShelvedMemoIsNoCardButCounts)
{
    setLibrary({memo(1, first), memo(2, first)});
    model->shelfByNote = {{idNumber(2), idNumber(900)}};
    const std::vector<QUuid> onlyFirst{idNumber(1)};
    EXPECT_EQ(idsOf(model->canvasNotes(model->noteListCacheKey())), onlyFirst);
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), onlyFirst);
    EXPECT_EQ(model->activeCanvasNotes().ids, onlyFirst);
    EXPECT_EQ(model->memoBoxNoteCount(), 2);
    EXPECT_EQ(model->activeNoteID(*model->note(idNumber(2)), first), idNumber(2));
}

TEST_F(CanvasMemoListsTest, SearchNarrowsTheSearchListsOnly)
{
    setLibrary({memo(1, first), memo(2, first)});
    model->search = QStringLiteral("memo 1");
    const std::vector<QUuid> both{idNumber(1), idNumber(2)};
    EXPECT_EQ(idsOf(model->canvasNotes(model->noteListCacheKey())), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), std::vector<QUuid>{idNumber(1)});
    EXPECT_EQ(model->activeCanvasNotes().ids, both);
    EXPECT_EQ(idsOf(model->canvasNotes(std::optional<Date>{})), both);
    EXPECT_EQ(idsOf(model->canvasNotes(std::optional(Date{1'700'000'000}))), both);
}

TEST_F(CanvasMemoListsTest, TagFilter)
{
    setLibrary({tagged(1, {QStringLiteral("Work")}), tagged(2, {}), tagged(3, {QStringLiteral("   "), QString(41, u'x')}),
                tagged(4, {QStringLiteral("#work"), QStringLiteral("home")}), tagged(5, {QStringLiteral("home")})});
    struct Case
    {
        const char *name;
        std::optional<QString> tag;
        std::optional<QString> member;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"no tag", std::nullopt, std::nullopt, {1, 2, 3, 4, 5}},
        {"the empty tag keeps untagged memos", QString(), std::nullopt, {2, 3}},
        {"a tag by its key", QStringLiteral("WORK"), std::nullopt, {1, 4}},
        {"a member of the tag", QStringLiteral("home"), QStringLiteral("Home"), {4, 5}},
    };
    for (const auto &c : cases) {
        model->selectedTag = c.tag;
        model->selectedTagMember = c.member;
        std::vector<QUuid> expected;
        for (int n : c.expected)
            expected.push_back(idNumber(n));
        std::vector<QUuid> got = idsOf(model->filteredNotes());
        std::sort(got.begin(), got.end(), [](const QUuid &a, const QUuid &b) { return uuidText(a) < uuidText(b); });
        EXPECT_EQ(got, expected) << c.name;
    }
}

TEST_F(CanvasMemoListsTest, AIMadeMemosFollowHandWrittenOnes)
{
    setLibrary({aiMade(1), memo(2, first), aiMade(3), memo(4, first)});
    EXPECT_EQ(model->activeCanvasNotes().ids, (std::vector<QUuid>{idNumber(2), idNumber(4), idNumber(1), idNumber(3)}));

    setLibrary({aiMade(3), aiMade(1)});
    EXPECT_EQ(model->activeCanvasNotes().ids, (std::vector<QUuid>{idNumber(3), idNumber(1)}));
}

TEST_F(CanvasMemoListsTest, DietDayIncludesItsStartAndExcludesTheNextDay)
{
    const Date dayStart = localTime(2026, 3, 10);
    const Date nextStart = localTime(2026, 3, 11);
    setLibrary({memo(1, first, dayStart.secondsSince1970), memo(2, first, nextStart.secondsSince1970),
                memo(3, first, nextStart.secondsSince1970 - 0.001), memo(4, first, dayStart.secondsSince1970 - 1)});
    EXPECT_EQ(idsOf(model->canvasNotes(std::optional(localTime(2026, 3, 10, 15)))),
              (std::vector<QUuid>{idNumber(1), idNumber(3)}));
    EXPECT_EQ(model->dietCanvasNotesCache.key()->day, dayStart);
}

TEST_F(CanvasMemoListsTest, RaisedCardsComeLastAndStackedCardsStayHidden)
{
    setLibrary({memo(1, first), memo(2, first), memo(3, first), memo(4, first)});
    model->raiseCards({idNumber(2)});
    model->raiseCards({idNumber(1)});
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), (std::vector<QUuid>{idNumber(3), idNumber(4), idNumber(2), idNumber(1)}));

    model->cardStacks = std::map<QUuid, std::vector<QUuid>>{{idNumber(3), {idNumber(1)}}};
    model->raiseCards({idNumber(1)});
    EXPECT_EQ(idsOf(model->raisedCanvasNotes()), (std::vector<QUuid>{idNumber(3), idNumber(4), idNumber(2)}));
}

TEST_F(CanvasMemoListsTest, StackMembership)
{
    const std::vector<Note> notes{memo(1, first), memo(2, first), memo(3, first)};
    model->cardStacks = std::map<QUuid, std::vector<QUuid>>{
        {idNumber(1), {idNumber(2), idNumber(9)}}, // a member not in the list is not counted
        {idNumber(8), {idNumber(3)}},              // a top that is not in the list hides nothing
    };
    const auto [hidden, counts] = model->cardStackMembership(notes);
    EXPECT_EQ(hidden, std::set<QUuid>{idNumber(2)});
    EXPECT_EQ(counts, (std::map<QUuid, int>{{idNumber(1), 1}}));

    model->cardStacks = {};
    const auto [noneHidden, noCounts] = model->cardStackMembership(notes);
    EXPECT_TRUE(noneHidden.empty());
    EXPECT_TRUE(noCounts.empty());
}

TEST_F(CanvasMemoListsTest, Counts)
{
    Note archived = memo(3, second);
    archived.archivedAt = Date{5};
    setLibrary({memo(1, first), memo(2, second), archived});
    EXPECT_EQ(model->memoBoxNoteCount(), 2);
    EXPECT_EQ(idsOf(model->activeNotes()), (std::vector<QUuid>{idNumber(1), idNumber(2)}));
    EXPECT_EQ(model->activeNoteCount(idNumber(999)), 0);
    EXPECT_EQ(model->activeNoteID(archived, second), std::nullopt);
    EXPECT_EQ(model->activeNoteID(*model->note(idNumber(2)), first), std::nullopt);
}

TEST_F(CanvasMemoListsTest, SearchedNotesFollowTheDestination)
{
    Note archived = memo(3, first);
    archived.archivedAt = Date{5};
    setLibrary({memo(1, first), memo(2, first), archived});
    struct Case
    {
        LibraryDestination destination;
        const char *search;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {LibraryDestination::canvas, "", {1, 2}},
        {LibraryDestination::memos, "memo", {1, 2, 3}},
        {LibraryDestination::archive, "", {3}},
        {LibraryDestination::archive, "memo 1", {}},
    };
    for (const auto &c : cases) {
        model->libraryDestination = c.destination;
        model->search = QString::fromLatin1(c.search);
        std::vector<QUuid> got = idsOf(model->searchedNotes());
        std::sort(got.begin(), got.end(), [](const QUuid &a, const QUuid &b) { return uuidText(a) < uuidText(b); });
        std::vector<QUuid> expected;
        for (int n : c.expected)
            expected.push_back(idNumber(n));
        EXPECT_EQ(got, expected) << c.search;
    }
}
