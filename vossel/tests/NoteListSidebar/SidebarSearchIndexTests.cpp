#include "vossel/NoteListSidebar/SidebarSearchIndex.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteSearchQuery.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

Note note(int n, QString title, QString body, std::vector<QString> tags = {})
{
    Note result;
    result.id = *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    result.title = std::move(title);
    result.body = std::move(body);
    result.tags = std::move(tags);
    return result;
}

std::set<QUuid> scan(const std::vector<Note> &notes, const QString &text)
{
    const NoteSearchQuery query(text);
    std::set<QUuid> found;
    for (const Note &n : notes)
        if (query.matches(n))
            found.insert(n.id);
    return found;
}

} // namespace

TEST(SidebarSearchIndex, MatchesWhatTheQueryMatches)
{
    std::vector<Note> notes = {
        note(1, "주간 회의", "발표 자료"),
        note(2, "", "CAFÉ notes", {"Travel"}),
        note(3, "Straße", "e\u0301 combined"),
        note(4, "", "회의록", {"회의"}),
        note(5, "한글", "가각 갂"),
        note(6, "", "", {"  "}),
    };
    notes[4].linkedTags = std::vector<QString>{QStringLiteral("linked")};
    const auto index = SidebarSearchIndex::build(notes);
    for (const QString &q : {QStringLiteral("회의"), QStringLiteral("café"), QStringLiteral("STRASSE"), QStringLiteral("#travel"),
                             QStringLiteral("#"), QStringLiteral("é"), QStringLiteral("e"), QStringLiteral("가"),
                             QStringLiteral("link"), QStringLiteral("  "), QStringLiteral("#회의"), QStringLiteral("자료 발표")}) {
        EXPECT_EQ(index->matches(NoteSearchQuery(q)), scan(notes, q)) << q.toStdString();
    }
}

TEST(SidebarSearchIndex, RebuildsFoldOnlyChangedMemos)
{
    std::vector<Note> notes = {note(1, "a", "one"), note(2, "b", "two"), note(3, "c", "three")};
    const auto first = SidebarSearchIndex::build(notes);
    EXPECT_EQ(first->foldedCount(), 3u);
    notes[1].body = QStringLiteral("changed");
    notes.push_back(note(4, "d", "four"));
    const auto second = SidebarSearchIndex::build(notes, first.get());
    EXPECT_EQ(second->foldedCount(), 2u);
    EXPECT_EQ(second->matches(NoteSearchQuery(QStringLiteral("changed"))).size(), 1u);
    EXPECT_TRUE(second->matches(NoteSearchQuery(QStringLiteral("two"))).empty());
}
