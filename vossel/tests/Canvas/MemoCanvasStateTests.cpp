#include "vossel/Canvas/MemoCanvasState.h"

#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

MemoCanvas canvas(int n, bool hidden = false)
{
    MemoCanvas c;
    c.id = n == 0 ? MemoCanvas::defaultID() : idNumber(100 + n);
    c.name = QStringLiteral("c%1").arg(n);
    if (hidden)
        c.hiddenAt = Date{1};
    return c;
}

Note memo(int n, const MemoCanvas &on, bool archived = false)
{
    Note note;
    note.id = idNumber(n);
    note.canvasID = on.id;
    if (archived)
        note.archivedAt = Date{2};
    return note;
}

class MemoCanvasStateTest : public ::testing::Test
{
public:
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    MemoCanvasState state{defaults};
};

} // namespace

TEST_F(MemoCanvasStateTest, EmptyReloadSelectsTheDefaultCanvas)
{
    EXPECT_EQ(state.reload({}, {}), std::nullopt);
    EXPECT_EQ(state.selectedCanvasID, MemoCanvas::defaultID());
    EXPECT_EQ(defaults->stringValue(MemoCanvasState::selectedCanvasKey),
              QStringLiteral("6D656D6F-4361-4E76-8173-000000000001"));
}

TEST_F(MemoCanvasStateTest, SelectedCanvasChoiceDependsOnVisibility)
{
    struct Case
    {
        const char *name;
        std::vector<MemoCanvas> canvases;
        std::optional<int> stored;
        QUuid expected;
    };
    const Case cases[] = {
        {"stored visible", {canvas(0), canvas(1)}, 1, canvas(1).id},
        {"stored hidden, default visible", {canvas(1, true), canvas(0), canvas(2)}, 1, MemoCanvas::defaultID()},
        {"stored hidden, no default", {canvas(1, true), canvas(2)}, 1, canvas(2).id},
        {"all hidden, stored exists", {canvas(1, true), canvas(2, true)}, 2, canvas(2).id},
        {"all hidden, nothing stored", {canvas(1, true), canvas(2, true)}, std::nullopt, canvas(1).id},
    };
    for (const auto &c : cases) {
        auto d = std::make_shared<InMemoryUserDefaults>();
        if (c.stored)
            d->setString(MemoCanvasState::selectedCanvasKey, uuidText(canvas(*c.stored).id));
        MemoCanvasState s(d);
        s.reload(c.canvases, {});
        EXPECT_EQ(s.selectedCanvasID, c.expected) << c.name;
    }
}

TEST_F(MemoCanvasStateTest, NothingIsRestoredOnAHiddenSelection)
{
    const auto hidden = canvas(1, true);
    EXPECT_EQ(state.reload({hidden}, {memo(1, hidden)}), std::nullopt);
}

TEST_F(MemoCanvasStateTest, ReloadCountsAndRestoresTheRememberedCard)
{
    const auto a = canvas(0);
    const std::vector<Note> notes{memo(1, a), memo(2, a), memo(3, a, true)};
    state.selectedNoteIDByCanvasID[a.id] = idNumber(2);
    EXPECT_EQ(state.reload({a}, notes), idNumber(2));
    EXPECT_EQ(state.activeNoteCounts.at(a.id), 2);
    EXPECT_EQ(state.archivedNoteIDs, std::set<QUuid>{idNumber(3)});
    EXPECT_TRUE(defaults->dictionaryValue(MemoCanvasState::rememberedNotesKey).has_value());
}

TEST_F(MemoCanvasStateTest, ArchivedRememberedCardSurvivesButIsNotReturned)
{
    const auto a = canvas(0);
    state.reload({a}, {memo(1, a)});
    state.rememberNote(idNumber(1), a.id);
    state.reload({a}, {memo(1, a, true)});
    EXPECT_EQ(state.selectedNoteIDByCanvasID.at(a.id), idNumber(1));
    EXPECT_EQ(state.rememberedNoteID(a.id), std::nullopt);
    state.noteDidChange(memo(1, a));
    EXPECT_EQ(state.rememberedNoteID(a.id), idNumber(1));
}

TEST_F(MemoCanvasStateTest, LegacySelectionIsUsedOnlyWithoutRememberedCards)
{
    const auto a = canvas(0);
    defaults->setString(MemoCanvasState::selectedNoteKey, uuidText(idNumber(2)));
    EXPECT_EQ(state.reload({a}, {memo(1, a), memo(2, a)}), idNumber(2));
    state.rememberNote(idNumber(1), a.id);
    EXPECT_EQ(state.reload({a}, {memo(1, a), memo(2, a)}), idNumber(1));
}

TEST_F(MemoCanvasStateTest, MovingForgetsTheCardEverywhere)
{
    const auto a = canvas(0), b = canvas(1);
    state.reload({a, b}, {memo(1, a)});
    state.rememberNote(idNumber(1), a.id);
    state.noteDidMove(idNumber(1), b.id);
    EXPECT_TRUE(state.selectedNoteIDByCanvasID.empty());
    EXPECT_FALSE(state.activeNoteCounts.contains(a.id));
    EXPECT_EQ(state.activeNoteCounts.at(b.id), 1);
}

TEST_F(MemoCanvasStateTest, ArchivingAndRestoringAdjustCounts)
{
    const auto a = canvas(0), b = canvas(1);
    state.reload({a, b}, {memo(1, a)});
    state.noteDidChange(memo(1, a, true));
    EXPECT_FALSE(state.activeNoteCounts.contains(a.id));
    state.noteDidChange(memo(1, b));
    EXPECT_EQ(state.activeNoteCounts.at(b.id), 1);
    EXPECT_FALSE(state.archivedNoteIDs.contains(idNumber(1)));
}

TEST_F(MemoCanvasStateTest, SelectingAnUnknownCanvasWritesNothing)
{
    state.reload({canvas(0)}, {});
    defaults->removeValue(MemoCanvasState::selectedCanvasKey);
    state.selectCanvas(idNumber(999));
    EXPECT_EQ(state.selectedCanvasID, MemoCanvas::defaultID());
    EXPECT_FALSE(defaults->value(MemoCanvasState::selectedCanvasKey).has_value());
}

TEST_F(MemoCanvasStateTest, RememberedCardsSkipInvalidPairsAndWrongShapes)
{
    defaults->setValue(MemoCanvasState::rememberedNotesKey,
                       QVariantMap{{uuidText(idNumber(1)), uuidText(idNumber(2))}, {QStringLiteral("x"), uuidText(idNumber(3))}});
    const std::map<QUuid, QUuid> expected{{idNumber(1), idNumber(2)}};
    EXPECT_EQ(MemoCanvasState::loadRememberedNotes(*defaults), expected);
    defaults->setValue(MemoCanvasState::rememberedNotesKey, QVariantMap{{uuidText(idNumber(1)), QVariant(qlonglong(3))}});
    EXPECT_TRUE(MemoCanvasState::loadRememberedNotes(*defaults).empty());
}
