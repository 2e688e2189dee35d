#include "StoreNotesFixture.h"

#include "VosselCore/Database/NoteStoreError.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

class NoteLoading : public StoreNotesTest
{
protected:
    // A memo with an open and a done item: "☐ milk\n☑ bread".
    Note checklistNote()
    {
        Note note = plainNote(1, QStringLiteral("☐ milk\n☑ bread"));
        note.checklist = std::vector<NoteChecklistItem>{item(1, 0), item(2, 7, true)};
        return note;
    }

    void expectDamaged(const char *what)
    {
        expectError([&] { store->notes(); }, NoteStoreError::invalidStoredData(), what);
    }
};

TEST_F(NoteLoading, EmptyLibraryLoadsNoMemo)
{
    EXPECT_TRUE(store->notes().empty());
}

TEST_F(NoteLoading, WrittenMemoComesBackEqualWithItsSideRecords)
{
    const NoteImagePayload image = imagePayload(1);
    stage({image});
    Note note = checklistNote();
    note.tags = {QStringLiteral("장보기")};
    note.canvasPosition = NoteCanvasPosition{120.5, 340};
    note.canvasWidth = 480;
    note.canvasHeight = 120;
    note.color = NoteColor::sage;
    note.isPinned = true;
    note.archivedAt = Date{1'700'000'500};
    note.images = std::vector<NoteImageAttachment>{image.attachment};
    write(note);
    write(plainNote(2));

    const QUuid other = idNumber(2);
    db().execute(QStringLiteral("INSERT INTO canvas_pdf_assets (note_id, filename, byte_count, data) VALUES (?, 'a.pdf', 5, x'2550444621')"),
                 {SQLiteValue::uuid(note.id)});
    db().execute(QStringLiteral("INSERT INTO canvas_file_assets (note_id, filename, type_identifier, byte_count, link_path) "
                                "VALUES (?, 'b.txt', 'public.plain-text', 3, '/tmp/b.txt')"),
                 {SQLiteValue::uuid(note.id)});
    db().execute(QStringLiteral("INSERT INTO ai_continuation_origins (note_id, source_id, source_signature, model, created_at) "
                                "VALUES (?, ?, ?, 'model-x', 1700000100)"),
                 {SQLiteValue::uuid(note.id), SQLiteValue::uuid(other), SQLiteValue::text(hex64('a'))});
    db().execute(QStringLiteral("INSERT INTO note_ai_suggestions (id, note_id, created_at, suggestion, author_state, model) "
                                "VALUES (?, ?, 1700000200.5, '생각', NULL, 'model-y')"),
                 {SQLiteValue::uuid(idNumber(77)), SQLiteValue::uuid(note.id)});

    note.pdf = CanvasPDF{note.id, QStringLiteral("a.pdf"), 5};
    note.file = CanvasFile{note.id, QStringLiteral("b.txt"), QStringLiteral("public.plain-text"), 3,
                           QStringLiteral("/tmp/b.txt"), std::nullopt};
    note.aiOrigin = NoteAIOrigin{other, hex64('a'), QStringLiteral("model-x"), Date{1'700'000'100}};
    note.aiThoughts = std::vector<NoteAIThought>{
        NoteAIThought{idNumber(77), Date{1'700'000'200.5}, QStringLiteral("생각"), std::nullopt, QStringLiteral("model-y")}};

    const auto notes = store->notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes.front(), note); // pinned first
    EXPECT_EQ(notes.back(), plainNote(2));
}

TEST_F(NoteLoading, OrdersPinnedThenNewestUpdateThenID)
{
    Note older = plainNote(1, {}, 100);
    Note newer = plainNote(2, {}, 200);
    Note tieA = plainNote(3, {}, 150);
    Note tieB = plainNote(4, {}, 150);
    Note pinned = plainNote(5, {}, 50);
    pinned.isPinned = true;
    for (const Note &note : {older, newer, tieB, tieA, pinned})
        write(note);
    std::vector<QUuid> order;
    for (const Note &note : store->notes())
        order.push_back(note.id);
    EXPECT_EQ(order, (std::vector<QUuid>{pinned.id, newer.id, tieA.id, tieB.id, older.id}));
}

TEST_F(NoteLoading, SecureCardLoadsWithItsEnvelope)
{
    Note card = plainNote(1);
    card.secureCard = envelope();
    write(card);
    const auto notes = store->notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front(), card);
}

TEST_F(NoteLoading, DamagedRowsFailTheWholeLoad)
{
    struct Case
    {
        const char *name;
        std::function<void(NoteLoading &)> damage;
    };
    const QUuid memo = idNumber(1);
    const QUuid firstItem = item(1, 0).id;
    const std::vector<Case> cases = {
        {"completed item on an open box",
         [&](NoteLoading &t) { t.db().execute(QStringLiteral("UPDATE note_checklist_items SET is_completed = 1 WHERE id = ?"), {SQLiteValue::uuid(firstItem)}); }},
        {"offset past the body",
         [&](NoteLoading &t) { t.db().execute(QStringLiteral("UPDATE note_checklist_items SET offset = 99 WHERE id = ?"), {SQLiteValue::uuid(firstItem)}); }},
        {"offset on a letter",
         [&](NoteLoading &t) { t.db().execute(QStringLiteral("UPDATE note_checklist_items SET offset = 2 WHERE id = ?"), {SQLiteValue::uuid(firstItem)}); }},
        {"completion flag 2",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             t.db().execute(QStringLiteral("UPDATE note_checklist_items SET is_completed = 2 WHERE id = ?"), {SQLiteValue::uuid(firstItem)});
         }},
        {"unknown colour",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             t.db().execute(QStringLiteral("UPDATE notes SET color = 'teal'"));
         }},
        {"tags that are no stored form", [&](NoteLoading &t) { t.db().execute(QStringLiteral("UPDATE notes SET tags = '{}'")); }},
        {"a tag escaping a lone surrogate",
         [&](NoteLoading &t) { t.db().execute(QStringLiteral("UPDATE notes SET tags = '[\"\\udf45\"]'")); }},
        {"archive date as text",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             t.db().execute(QStringLiteral("UPDATE notes SET archived_at = 'soon'"));
         }},
        {"position off the canvas",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             t.db().execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, 100001, 5)"), {SQLiteValue::uuid(memo)});
         }},
        {"memo without membership",
         [&](NoteLoading &t) { t.db().execute(QStringLiteral("DELETE FROM note_canvas_memberships")); }},
        {"membership on a canvas that does not exist",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
             t.db().execute(QStringLiteral("UPDATE note_canvas_memberships SET canvas_id = ?"), {SQLiteValue::uuid(idNumber(404))});
         }},
        {"membership of a memo that does not exist",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
             t.db().execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                            {SQLiteValue::uuid(idNumber(404)), SQLiteValue::uuid(MemoCanvas::defaultID())});
         }},
        {"checklist item of a memo that does not exist",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
             t.db().execute(QStringLiteral("INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, 0, 0)"),
                            {SQLiteValue::uuid(idNumber(405)), SQLiteValue::uuid(idNumber(404))});
         }},
        {"secure flag without a sealed row",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             t.db().execute(QStringLiteral("DROP TRIGGER IF EXISTS secure_card_guard_update"));
             t.db().execute(QStringLiteral("UPDATE notes SET is_secure_card = 1"));
         }},
        {"sealed row for an ordinary memo",
         [&](NoteLoading &t) {
             t.db().execute(QStringLiteral("INSERT INTO secure_cards (note_id, version, key_id, sealed_data) VALUES (?, 1, ?, ?)"),
                            {SQLiteValue::uuid(memo), SQLiteValue::uuid(idNumber(9000)), SQLiteValue::blob(QByteArray(40, 'x'))});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.reset();
        ASSERT_TRUE(QFile::remove(path()));
        QFile::remove(path() + QStringLiteral("-wal"));
        QFile::remove(path() + QStringLiteral("-shm"));
        store = openStore();
        write(checklistNote());
        ASSERT_EQ(store->notes().size(), 1u);
        c.damage(*this);
        expectDamaged(c.name);
    }
}

TEST_F(NoteLoading, ImageOrdinalsMustRunWithoutGaps)
{
    const auto first = imagePayload(1);
    const auto second = imagePayload(2);
    stage({first, second});
    Note note = plainNote(1);
    note.images = std::vector<NoteImageAttachment>{first.attachment, second.attachment};
    write(note);
    ASSERT_EQ(store->notes().front().images, note.images);
    db().execute(QStringLiteral("UPDATE note_image_attachments SET ordinal = 2 WHERE ordinal = 1"));
    expectDamaged("ordinals 0 and 2");
}

TEST_F(NoteLoading, CanvasPositionColumns)
{
    struct Case
    {
        const char *name;
        SQLiteValue x, y;
        std::optional<std::optional<NoteCanvasPosition>> expected; // none: must fail
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"both NULL", SQLiteValue::null(), SQLiteValue::null(), std::optional<NoteCanvasPosition>()},
        {"x NULL, y 10", SQLiteValue::null(), SQLiteValue::integer(10), std::nullopt},
        {"integers", SQLiteValue::integer(0), SQLiteValue::integer(100000), NoteCanvasPosition{0, 100000}},
        {"reals", SQLiteValue::number(1.5), SQLiteValue::number(2.25), NoteCanvasPosition{1.5, 2.25}},
        {"text", SQLiteValue::text(QStringLiteral("1")), SQLiteValue::integer(1), std::nullopt},
        {"infinite", SQLiteValue::number(inf), SQLiteValue::integer(1), std::nullopt},
        {"negative", SQLiteValue::number(-0.5), SQLiteValue::integer(1), std::nullopt},
        {"beyond the canvas", SQLiteValue::integer(1), SQLiteValue::number(100000.5), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::optional<NoteCanvasPosition>> result;
        bool failed = false;
        db().query(QStringLiteral("SELECT ?, ?"), {c.x, c.y}, [&](sqlite3_stmt *row) {
            try {
                result = NoteStoreMemos::canvasPositionColumns(row, 0, 1);
            } catch (const NoteStoreError &error) {
                failed = error == NoteStoreError::invalidStoredData();
            }
        });
        if (c.expected)
            EXPECT_EQ(result, c.expected);
        else
            EXPECT_TRUE(failed);
    }
}

TEST_F(NoteLoading, CardSizesOutsideTheirRangeLoadAsNoSize)
{
    struct Case
    {
        double width, height;
        std::optional<double> expectedWidth, expectedHeight;
    };
    const std::vector<Case> cases = {
        {200, 119, std::nullopt, std::nullopt},
        {1000, 4001, std::nullopt, std::nullopt},
        {240, 120, 240, 120},
        {960, 4000, 960, 4000},
    };
    Note note = plainNote(1);
    note.canvasPosition = NoteCanvasPosition{10, 10};
    write(note);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        db().execute(QStringLiteral("UPDATE note_canvas_positions SET width = ?, height = ?"),
                     {SQLiteValue::number(c.width), SQLiteValue::number(c.height)});
        const Note loaded = store->notes().front();
        EXPECT_EQ(loaded.canvasWidth, c.expectedWidth);
        EXPECT_EQ(loaded.canvasHeight, c.expectedHeight);
    }
}

TEST_F(NoteLoading, MembershipOnADeletedCanvasLoads)
{
    const QUuid retired = addCanvas(7, 1'700'000'000);
    write(plainNote(1));
    db().execute(QStringLiteral("UPDATE note_canvas_memberships SET canvas_id = ?"), {SQLiteValue::uuid(retired)});
    EXPECT_EQ(store->notes().front().canvasID, retired);
}

TEST_F(NoteLoading, FileFromBeforeCanvasesLoadsOnTheDefaultCanvasOnlyUpToVersionTen)
{
    write(plainNote(1));
    db().execute(QStringLiteral("DROP TABLE note_canvas_memberships"));
    db().execute(QStringLiteral("PRAGMA user_version = 8"));
    const auto notes = NoteStoreMemos::loadNotes(db());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().canvasID, MemoCanvas::defaultID());

    db().execute(QStringLiteral("PRAGMA user_version = 11"));
    expectError([&] { NoteStoreMemos::loadNotes(db()); }, NoteStoreError::invalidStoredData(), "version 11");
}

// Another connection deletes a memo between the load's first reads and its memo query. The
// load reads one snapshot, so the deletion is not half seen (it would leave the memo's
// checklist without its memo and fail the cross-checks).
TEST_F(NoteLoading, ConcurrentCommitDoesNotBreakTheLoad)
{
    write(checklistNote());
    write(plainNote(2));
    auto other = openStore();

    struct Hook
    {
        NoteStore *other;
        bool fired = false;
    } hook{other.get()};
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *sql) -> int {
            auto *h = static_cast<Hook *>(context);
            if (!h->fired && QByteArray(static_cast<const char *>(sql)).startsWith("SELECT notes.id")) {
                h->fired = true;
                h->other->deleteNote(idNumber(1));
            }
            return 0;
        },
        &hook);

    const auto notes = store->notes();
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    ASSERT_TRUE(hook.fired);
    EXPECT_EQ(notes.size(), 2u); // the snapshot from before the deletion
    EXPECT_EQ(store->notes().size(), 1u);
}

TEST_F(NoteLoading, AMemoOverTheThoughtWriteLimitStillLoadsWhole)
{
    // The per-memo thought limit bounds writing; a file holding more must still open.
    write(plainNote(1));
    write(plainNote(2));
    const int stored = 205;
    for (int i = 0; i < stored; ++i)
        db().execute(QStringLiteral("INSERT INTO note_ai_suggestions (id, note_id, created_at, suggestion, author_state, model) "
                                    "VALUES (?, ?, ?, 'x', NULL, 'm')"),
                     {SQLiteValue::uuid(idNumber(20000 + i)), SQLiteValue::uuid(idNumber(1)),
                      SQLiteValue::number(1'700'000'000.5 + i)});
    const auto notes = store->notes();
    ASSERT_EQ(notes.size(), 2u);
    const auto over = std::find_if(notes.begin(), notes.end(), [](const Note &n) { return n.id == idNumber(1); });
    ASSERT_TRUE(over->aiThoughts.has_value());
    EXPECT_EQ(over->aiThoughts->size(), size_t(stored));
    EXPECT_EQ(over->aiThoughts->back().id, idNumber(20000 + stored - 1)); // oldest first, as stored
}

} // namespace
