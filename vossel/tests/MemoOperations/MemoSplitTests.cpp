#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString box = QString(QChar(NoteChecklist::openBox));
const QString ticked = QString(QChar(NoteChecklist::tickedBox));

struct CutCase
{
    const char *name;
    QString body;
    qint64 cursor;
    std::optional<QString> head;
    std::optional<QString> tail;
};

} // namespace

TEST(MemoSplitPartsTest, CutsAtTheCursorAndTrimsTheWhiteSpaceBetween)
{
    const std::vector<CutCase> cases{
        {"cursor at the start", QStringLiteral("abc def"), 0, std::nullopt, std::nullopt},
        {"cursor at the end", QStringLiteral("abc def"), 7, std::nullopt, std::nullopt},
        {"cursor past the end", QStringLiteral("abc def"), 70, std::nullopt, std::nullopt},
        {"only spaces after", QStringLiteral("abc   "), 3, std::nullopt, std::nullopt},
        {"only line breaks before", QStringLiteral("\n\n\nabc"), 2, std::nullopt, std::nullopt},
        {"plain cut", QStringLiteral("abc def"), 3, QStringLiteral("abc"), QStringLiteral("def")},
        {"inside blank lines", QStringLiteral("abc\n\n\n\ndef\n"), 5, QStringLiteral("abc"),
         QStringLiteral("def\n")},
        {"inside a word", QStringLiteral("abcdef"), 2, QStringLiteral("ab"), QStringLiteral("cdef")},
    };
    for (const CutCase &c : cases) {
        Note note = memo(1);
        note.body = c.body;
        const auto parts = AppModel::splitParts(note, c.cursor);
        ASSERT_EQ(parts.has_value(), c.head.has_value()) << c.name;
        if (parts) {
            EXPECT_EQ(parts->head, *c.head) << c.name;
            EXPECT_EQ(parts->tail, *c.tail) << c.name;
        }
    }
}

TEST(MemoSplitPartsTest, ChecklistItemsGoWithTheirHalf)
{
    Note note = memo(1);
    // "☐ a\n\n  ☑ b": items at 0 and 7; the cut in the blank lines.
    note.body = box + QStringLiteral(" a\n\n  ") + ticked + QStringLiteral(" b");
    const QUuid first = idNumber(101);
    const QUuid second = idNumber(102);
    note.checklist = std::vector<NoteChecklistItem>{{first, 0, false}, {second, 7, true}};
    const auto parts = AppModel::splitParts(note, 4);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->head, box + QStringLiteral(" a"));
    EXPECT_EQ(parts->tail, ticked + QStringLiteral(" b"));
    ASSERT_EQ(parts->headItems.size(), 1u);
    EXPECT_EQ(parts->headItems[0].id, first);
    EXPECT_EQ(parts->headItems[0].offset, 0);
    ASSERT_EQ(parts->tailItems.size(), 1u);
    EXPECT_NE(parts->tailItems[0].id, second) << "a moved line gets a fresh id";
    EXPECT_EQ(parts->tailItems[0].offset, 0) << "counted from the tail's first character";
    EXPECT_TRUE(parts->tailItems[0].isCompleted);

    // An item list that does not fit its text refuses the split.
    note.checklist = std::vector<NoteChecklistItem>{{first, 1, false}};
    EXPECT_FALSE(AppModel::splitParts(note, 4));
}

// Memo 1 at (100, 100) with "first part\nsecond part" on the default canvas; a manual clock.
class MemoSplitTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            Note source = memo(1, MemoCanvas::defaultID(), 1'700'000'000, QStringLiteral("first part\nsecond part"));
            source.canvasPosition = NoteCanvasPosition{100, 100};
            source.color = NoteColor::sky;
            store.save(source);
            Note loose = memo(2, MemoCanvas::defaultID(), 1'600'000'000, QStringLiteral("no place"));
            store.save(loose);
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = clock;
    }

    // Every later write of a memo row fails.
    void refuseMemoWrites()
    {
        SQLiteDatabase db(databasePath(), 1000, false);
        db.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON notes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::unique_ptr<AppModel> model;
};

TEST_F(MemoSplitTest, SplitPutsTheTailInANewMemoBelowTheShortenedCard)
{
    const auto newID = model->splitNote(idNumber(1), 10);
    ASSERT_TRUE(newID);
    EXPECT_EQ(model->notes().front().id, *newID) << "the new memo leads the list";
    const Note source = *model->note(idNumber(1));
    const Note created = *model->note(*newID);
    EXPECT_EQ(source.body, QStringLiteral("first part"));
    EXPECT_EQ(created.body, QStringLiteral("second part"));
    EXPECT_EQ(created.color, NoteColor::sky);
    EXPECT_EQ(created.canvasID, source.canvasID);
    EXPECT_TRUE(created.title.isEmpty());
    EXPECT_TRUE(created.tags.empty());
    const QSizeF shortened = NoteCanvasMetrics::cardSize(source, false, false, std::nullopt, false, std::nullopt);
    ASSERT_TRUE(created.canvasPosition);
    EXPECT_EQ(created.canvasPosition->x, 100);
    EXPECT_EQ(created.canvasPosition->y, 100 + shortened.height() + 24);
    EXPECT_FALSE(model->dirtyIDs.count(idNumber(1)));
    EXPECT_FALSE(model->dirtyIDs.count(*newID));
    ASSERT_TRUE(model->splitNotice());
    EXPECT_EQ(model->splitNotice()->sourceID, idNumber(1));
    EXPECT_EQ(model->canvasSelection.id(), newID);

    // The notice ends by itself after 8 s.
    clock->advance(7.9);
    EXPECT_TRUE(model->splitNotice());
    clock->advance(0.2);
    EXPECT_FALSE(model->splitNotice());

    // Both halves are stored.
    auto reopened = makeModel();
    EXPECT_EQ(reopened->note(idNumber(1))->body, QStringLiteral("first part"));
    EXPECT_EQ(reopened->note(*newID)->body, QStringLiteral("second part"));
}

TEST_F(MemoSplitTest, MemoWithoutPlaceGetsTheNextFreeSlot)
{
    const auto newID = model->splitNote(idNumber(2), 2);
    ASSERT_TRUE(newID);
    EXPECT_TRUE(model->note(*newID)->canvasPosition);
}

TEST_F(MemoSplitTest, NothingToSplitReportsAndChangesNothing)
{
    const std::size_t count = model->notes().size();
    for (qint64 cursor : {qint64(0), qint64(22), qint64(-3)}) {
        model->actionError = std::nullopt;
        EXPECT_FALSE(model->splitNote(idNumber(1), cursor));
        EXPECT_EQ(model->actionError(), AppModel::splitNeedsTextText);
    }
    EXPECT_EQ(model->notes().size(), count);
    EXPECT_EQ(model->note(idNumber(1))->body, QStringLiteral("first part\nsecond part"));
    EXPECT_FALSE(model->splitNotice());

    model->actionError = std::nullopt;
    EXPECT_FALSE(model->splitNote(idNumber(77), 3)) << "a missing memo";
    EXPECT_FALSE(model->actionError());
}

TEST_F(MemoSplitTest, UndoRestoresTheTextAndDeletesTheNewMemo)
{
    const auto newID = model->splitNote(idNumber(1), 10);
    ASSERT_TRUE(newID);
    // A colour change after the split stays.
    model->updateNote(idNumber(1), false, false, [](Note &note) { note.color = NoteColor::mint; });
    EXPECT_TRUE(model->undoSplit());
    EXPECT_FALSE(model->splitNotice());
    EXPECT_FALSE(model->note(*newID));
    const Note source = *model->note(idNumber(1));
    EXPECT_EQ(source.body, QStringLiteral("first part\nsecond part"));
    EXPECT_EQ(source.color, NoteColor::mint);
    EXPECT_EQ(model->canvasSelection.id(), idNumber(1));
    auto reopened = makeModel();
    EXPECT_EQ(reopened->note(idNumber(1))->body, QStringLiteral("first part\nsecond part"));
    EXPECT_FALSE(reopened->note(*newID));
}

TEST_F(MemoSplitTest, UndoAfterAnEditKeepsBothMemos)
{
    for (bool editSource : {true, false}) {
        const auto newID = model->splitNote(idNumber(1), 10);
        ASSERT_TRUE(newID);
        const QUuid edited = editSource ? idNumber(1) : *newID;
        model->updateNote(edited, false, false, [](Note &note) { note.body += QStringLiteral("!"); });
        EXPECT_FALSE(model->undoSplit());
        EXPECT_EQ(model->actionError(), AppModel::splitChangedText);
        EXPECT_FALSE(model->splitNotice());
        EXPECT_TRUE(model->note(*newID));
        // Back to one memo for the next round.
        model->deleteNote(*newID);
        model->updateNote(idNumber(1), false, false,
                          [](Note &note) { note.body = QStringLiteral("first part\nsecond part"); });
        model->saveNote(idNumber(1));
    }
}

TEST_F(MemoSplitTest, UndoWhoseSourceCannotBeWrittenKeepsTheNewMemo)
{
    const auto newID = model->splitNote(idNumber(1), 10);
    ASSERT_TRUE(newID);
    refuseMemoWrites();
    EXPECT_FALSE(model->undoSplit());
    // The tail is still stored in its own memo: nothing lives only in memory.
    EXPECT_TRUE(model->note(*newID));
    auto reopened = makeModel();
    ASSERT_TRUE(reopened->note(*newID));
    EXPECT_EQ(reopened->note(*newID)->body, QStringLiteral("second part"));
}
