#include "VosselCore/Todo/NoteTodoProjection.h"

#include "VosselCore/Note/NoteChecklist.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

const QUuid canvasA = QUuid::createUuid();
const QUuid canvasB = QUuid::createUuid();

// A memo whose body is one line per item: "☐ text" or "☑ text".
struct MemoBuilder
{
    Note note;

    explicit MemoBuilder(const QUuid &canvas = canvasA)
    {
        note.id = QUuid::createUuid();
        note.title = u"Memo"_qs;
        note.canvasID = canvas;
    }
    QUuid add(const QString &text, bool done = false, std::optional<QUuid> id = std::nullopt)
    {
        if (!note.body.isEmpty())
            note.body += u'\n';
        const auto offset = note.body.size();
        note.body += QChar(done ? NoteChecklist::tickedBox : NoteChecklist::openBox);
        note.body += u' ' + text;
        const QUuid itemID = id.value_or(QUuid::createUuid());
        if (!note.checklist)
            note.checklist.emplace();
        note.checklist->push_back({itemID, offset, done});
        return itemID;
    }
};

} // namespace

TEST(NoteTodoProjection, RebuildProjectsOpenItemsAndStoredCompletedOnes)
{
    MemoBuilder m;
    const QUuid open = m.add(u"open"_qs);
    const QUuid doneStored = m.add(u"done stored"_qs, true);
    const QUuid doneNew = m.add(u"done new"_qs, true);
    NoteTodoProjection p;
    p.rebuild({m.note}, {doneStored});
    EXPECT_EQ(p.order, (std::vector<QUuid>{doneStored, open}));
    EXPECT_FALSE(p.entriesByID.count(doneNew));
    EXPECT_EQ(p.itemIDsByNote.at(m.note.id), (std::vector<QUuid>{open, doneStored, doneNew}));
    EXPECT_EQ(p.entriesByID.at(open).text, u"open"_qs);
    EXPECT_EQ(p.entriesByID.at(open).noteTitle, u"Memo"_qs);
    EXPECT_EQ(p.canvasIDByItemID.at(open), canvasA);

    NoteTodoProjection empty;
    empty.rebuild({m.note}, {});
    EXPECT_EQ(empty.order, (std::vector<QUuid>{open}));
}

TEST(NoteTodoProjection, RebuildWithRepeatedOrStaleStoredIDsListsEachOnce)
{
    MemoBuilder m;
    const QUuid a = m.add(u"a"_qs);
    const QUuid b = m.add(u"b"_qs);
    const QUuid c = m.add(u"c"_qs);
    NoteTodoProjection p;
    p.rebuild({m.note}, {c, QUuid::createUuid(), c, a});
    EXPECT_EQ(p.order, (std::vector<QUuid>{c, a, b}));
}

TEST(NoteTodoProjection, ItemsOutOfOffsetOrderAreProjectedInBodyOrder)
{
    MemoBuilder m;
    const QUuid first = m.add(u"first"_qs);
    const QUuid second = m.add(u"second"_qs);
    std::swap((*m.note.checklist)[0], (*m.note.checklist)[1]);
    NoteTodoProjection p;
    p.rebuild({m.note}, {});
    EXPECT_EQ(p.order, (std::vector<QUuid>{first, second}));
    EXPECT_EQ(p.itemIDsByNote.at(m.note.id), (std::vector<QUuid>{first, second}));
}

TEST(NoteTodoProjection, ItemWhoseOffsetMissesItsBoxHasEmptyText)
{
    MemoBuilder m;
    const QUuid id = m.add(u"text"_qs);
    (*m.note.checklist)[0].offset = 1;
    NoteTodoProjection p;
    p.rebuild({m.note}, {});
    EXPECT_EQ(p.entriesByID.at(id).text, QString());
}

TEST(NoteTodoProjection, UpdateOfAMemoWithoutChecklistAddsNothing)
{
    MemoBuilder m;
    NoteTodoProjection p;
    EXPECT_FALSE(p.update(m.note));
    EXPECT_FALSE(p.itemIDsByNote.count(m.note.id));
}

TEST(NoteTodoProjection, DeletingTheLastItem)
{
    for (const bool hadEntry : {true, false}) {
        MemoBuilder m;
        const QUuid id = m.add(u"only"_qs, !hadEntry);
        NoteTodoProjection p;
        p.rebuild({m.note}, {});
        m.note.body.clear();
        m.note.checklist = std::vector<NoteChecklistItem>{};
        EXPECT_EQ(p.update(m.note), hadEntry);
        EXPECT_FALSE(p.entriesByID.count(id));
        EXPECT_FALSE(p.canvasIDByItemID.count(id));
        EXPECT_TRUE(p.order.empty());
        ASSERT_TRUE(p.itemIDsByNote.count(m.note.id));
        EXPECT_TRUE(p.itemIDsByNote.at(m.note.id).empty());
    }
}

TEST(NoteTodoProjection, NewItemsGoToTheEndAndCompletedNewItemsGetNoEntry)
{
    MemoBuilder m;
    MemoBuilder other;
    const QUuid top = m.add(u"top"_qs);
    const QUuid elsewhere = other.add(u"elsewhere"_qs);
    NoteTodoProjection p;
    p.rebuild({m.note, other.note}, {top, elsewhere});

    const QUuid fresh = m.add(u"fresh"_qs);
    const QUuid done = m.add(u"done"_qs, true);
    EXPECT_TRUE(p.update(m.note));
    EXPECT_EQ(p.order, (std::vector<QUuid>{top, elsewhere, fresh}));
    EXPECT_FALSE(p.entriesByID.count(done));
    EXPECT_EQ(p.itemIDsByNote.at(m.note.id), (std::vector<QUuid>{top, fresh, done}));
}

TEST(NoteTodoProjection, CompletingKeepsTheEntryAndItsPlace)
{
    MemoBuilder m;
    const QUuid a = m.add(u"a"_qs);
    const QUuid b = m.add(u"b"_qs);
    NoteTodoProjection p;
    p.rebuild({m.note}, {});
    const NoteChecklistDocument toggled =
        NoteChecklist::toggling(a, NoteChecklistDocument{m.note.body, *m.note.checklist});
    m.note.body = toggled.body;
    m.note.checklist = toggled.items;
    EXPECT_TRUE(p.update(m.note));
    EXPECT_TRUE(p.entriesByID.at(a).isCompleted);
    EXPECT_EQ(p.order, (std::vector<QUuid>{a, b}));
    EXPECT_FALSE(p.update(m.note)); // nothing changed the second time
}

TEST(NoteTodoProjection, RenameRecolourAndMoveRebuildEntriesInPlace)
{
    MemoBuilder m;
    MemoBuilder other;
    const QUuid a = m.add(u"a"_qs);
    const QUuid o = other.add(u"o"_qs);
    NoteTodoProjection p;
    p.rebuild({m.note, other.note}, {a, o});
    m.note.title = u"Renamed"_qs;
    m.note.color = NoteColor::sky;
    m.note.canvasID = canvasB;
    EXPECT_TRUE(p.update(m.note));
    EXPECT_EQ(p.entriesByID.at(a).noteTitle, u"Renamed"_qs);
    EXPECT_EQ(p.entriesByID.at(a).color, NoteColor::sky);
    EXPECT_EQ(p.entriesByID.at(a).canvasID, canvasB);
    EXPECT_EQ(p.canvasIDByItemID.at(a), canvasB);
    EXPECT_EQ(p.order, (std::vector<QUuid>{a, o}));
}

TEST(NoteTodoProjection, ClearingCompletedAndReopening)
{
    MemoBuilder m;
    const QUuid a = m.add(u"a"_qs);
    const QUuid b = m.add(u"b"_qs);
    NoteTodoProjection p;
    p.rebuild({m.note}, {});
    EXPECT_FALSE(p.orderWithoutCompleted().has_value());

    auto toggle = [&](const QUuid &id) {
        const auto doc = NoteChecklist::toggling(id, NoteChecklistDocument{m.note.body, *m.note.checklist});
        m.note.body = doc.body;
        m.note.checklist = doc.items;
    };
    toggle(a);
    p.update(m.note);
    const auto cleared = p.orderWithoutCompleted();
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ(*cleared, (std::vector<QUuid>{b}));
    p.applyOrder(*cleared);
    EXPECT_FALSE(p.entriesByID.count(a));
    EXPECT_FALSE(p.update(m.note)); // the cleared item does not come back
    EXPECT_EQ(p.order, (std::vector<QUuid>{b}));

    toggle(a); // reopened: back at the end
    EXPECT_TRUE(p.update(m.note));
    EXPECT_EQ(p.order, (std::vector<QUuid>{b, a}));
}

TEST(NoteTodoProjection, OrderMoving)
{
    MemoBuilder onA;
    MemoBuilder onB(canvasB);
    const QUuid a1 = onA.add(u"a1"_qs);
    const QUuid a2 = onA.add(u"a2"_qs);
    const QUuid a3 = onA.add(u"a3"_qs);
    const QUuid b1 = onB.add(u"b1"_qs);
    NoteTodoProjection p;
    p.rebuild({onA.note, onB.note}, {a1, b1, a2, a3});

    struct Case
    {
        const char *name;
        QUuid item;
        std::optional<QUuid> before;
        QUuid canvas;
        std::optional<std::vector<QUuid>> expected;
    };
    const Case cases[] = {
        {"before an item of another canvas", a1, b1, canvasA, std::nullopt},
        {"an item of another canvas", b1, std::nullopt, canvasA, std::nullopt},
        {"before the item that already follows it", a1, a2, canvasA, std::nullopt},
        {"no target: last place of its canvas", a1, std::nullopt, canvasA, std::vector<QUuid>{a2, b1, a3, a1}},
        {"before the first", a3, a1, canvasA, std::vector<QUuid>{a3, b1, a1, a2}},
        {"unknown item", QUuid::createUuid(), std::nullopt, canvasA, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(p.orderMoving(c.item, c.before, c.canvas), c.expected) << c.name;
}

TEST(NoteTodoProjection, RemoveNoteAndEntriesOfACanvas)
{
    MemoBuilder onA;
    MemoBuilder onB(canvasB);
    const QUuid a = onA.add(u"a"_qs);
    const QUuid b = onB.add(u"b"_qs);
    NoteTodoProjection p;
    p.rebuild({onA.note, onB.note}, {});
    EXPECT_TRUE(p.entries(QUuid::createUuid()).empty());
    ASSERT_EQ(p.entries(canvasB).size(), 1u);
    EXPECT_EQ(p.entries(canvasB).front().id, b);
    EXPECT_EQ(p.entry(a, canvasA)->id, a);
    EXPECT_FALSE(p.entry(a, canvasB).has_value());

    EXPECT_EQ(p.orderRemovingNote(onA.note.id), (std::vector<QUuid>{b}));
    EXPECT_EQ(p.orderRemovingNote(QUuid::createUuid()), (std::vector<QUuid>{a, b}));
    EXPECT_TRUE(p.removeNote(onA.note.id));
    EXPECT_EQ(p.order, (std::vector<QUuid>{b}));
    EXPECT_FALSE(p.removeNote(onA.note.id));
}
