#include "NoteTestSupport.h"

#include "VosselCore/Note/NoteList.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

std::vector<Note> threeNotes()
{
    return {makeNote(QStringLiteral("a")), makeNote(QStringLiteral("b")), makeNote(QStringLiteral("c"))};
}

std::vector<QString> titles(const NoteList &list)
{
    std::vector<QString> out;
    for (const Note &note : list)
        out.push_back(note.title);
    return out;
}

} // namespace

TEST(NoteList, ReadsLikeTheVectorItWasMadeFrom)
{
    const std::vector<Note> plain = threeNotes();
    const NoteList list = plain;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.toVector(), plain);
    EXPECT_TRUE(list == plain);
    EXPECT_EQ(list[1], plain[1]);
    EXPECT_EQ(list.front(), plain.front());
    EXPECT_EQ(list.back(), plain.back());
    EXPECT_EQ(list.idAt(2), plain[2].id);
    const auto found = std::find_if(list.begin(), list.end(), [&](const Note &n) { return n.title == "b"; });
    EXPECT_EQ(found - list.begin(), 1);
    EXPECT_EQ(list.find(plain[2].id) - list.begin(), 2);
    EXPECT_EQ(list.find(newUUID()), list.end());
    EXPECT_EQ(list.indexOf(plain[1].id), 1u);
    EXPECT_FALSE(list.indexOf(newUUID()));
    const std::vector<Note> back = list;
    EXPECT_EQ(back, plain);
}

TEST(NoteList, ACopySharesEveryMemoUntilOneIsReplaced)
{
    NoteList list = threeNotes();
    const NoteList snapshot = list;
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.shared(i), snapshot.shared(i));

    Note changed = list[1];
    changed.body = QStringLiteral("changed");
    list.replace(1, changed);
    EXPECT_EQ(list[1].body, "changed");
    EXPECT_EQ(snapshot[1].body, "");
    EXPECT_EQ(list.shared(0), snapshot.shared(0));
    EXPECT_FALSE(list == snapshot);

    EXPECT_EQ(list.updateID(list.idAt(2), [](Note &n) { n.isPinned = true; }), 1u);
    EXPECT_TRUE(list[2].isPinned);
    EXPECT_FALSE(snapshot[2].isPinned);
}

TEST(NoteList, InsertAndEraseKeepTheOrder)
{
    NoteList list = threeNotes();
    const QUuid first = list.idAt(0);
    list.insert(list.begin(), makeNote(QStringLiteral("new")));
    list.push_back(makeNote(QStringLiteral("last")));
    EXPECT_EQ(titles(list), (std::vector<QString>{"new", "a", "b", "c", "last"}));
    list.erase(list.begin() + 2);
    EXPECT_EQ(titles(list), (std::vector<QString>{"new", "a", "c", "last"}));
    EXPECT_EQ(list.eraseID(first), 1u);
    EXPECT_EQ(list.eraseID(first), 0u);
    EXPECT_EQ(list.eraseIf([](const Note &n) { return n.title == "last"; }), 1u);
    EXPECT_EQ(titles(list), (std::vector<QString>{"new", "c"}));
}

TEST(NoteList, AssigningPlainMemosKeepsTheSharedOnesThatDidNotChange)
{
    NoteList list = threeNotes();
    const NoteList snapshot = list;
    std::vector<Note> plain = list.toVector();
    plain[0].title = QStringLiteral("changed");
    std::swap(plain[1], plain[2]);
    plain.push_back(makeNote(QStringLiteral("d")));
    list.assignKeepingUnchanged(plain);
    EXPECT_TRUE(list == plain);
    EXPECT_NE(list.shared(0), snapshot.shared(0));
    EXPECT_EQ(list.shared(1), snapshot.shared(2));
    EXPECT_EQ(list.shared(2), snapshot.shared(1));
}

TEST(NoteMap, ReadsLikeAMapOfMemosAndSharesThem)
{
    const NoteList list = threeNotes();
    NoteMap map;
    map.assign(list);
    ASSERT_EQ(map.size(), 3u);
    const auto found = map.find(list.idAt(1));
    ASSERT_NE(found, map.end());
    EXPECT_EQ(found->first, list.idAt(1));
    EXPECT_EQ(found->second, list[1]);
    EXPECT_EQ(found.shared(), list.shared(1));
    EXPECT_EQ(map.at(list.idAt(0)), list[0]);
    EXPECT_THROW((void)map.at(newUUID()), std::out_of_range);
    std::size_t seen = 0;
    for (const auto &[id, note] : map) {
        EXPECT_EQ(id, note.id);
        ++seen;
    }
    EXPECT_EQ(seen, 3u);

    Note changed = list[0];
    changed.title = QStringLiteral("changed");
    map.insert_or_assign(changed.id, changed);
    EXPECT_EQ(map.at(changed.id).title, "changed");
    EXPECT_EQ(list[0].title, "a");
    EXPECT_EQ(map.erase(changed.id), 1u);
    EXPECT_FALSE(map.contains(changed.id));

    // Of a repeated id, the later memo wins, as when they are added one by one.
    NoteList repeated = list;
    repeated.push_back(changed);
    map.assign(repeated);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(changed.id).title, "changed");
}
