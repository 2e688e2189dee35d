#include "StoreOpsFixture.h"

#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteChecklistStoreError.h"
#include "VosselCore/Note/NoteImageStoreError.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

class Saving : public StoreOpsTest
{
protected:
    Note memo(const QString &body = QStringLiteral("본문"))
    {
        Note note;
        note.id = newUUID();
        note.title = QStringLiteral("제목");
        note.body = body;
        note.createdAt = Date{1000};
        note.updatedAt = Date{1000};
        note.canvasID = MemoCanvas::defaultID();
        return note;
    }
    qint64 notes() { return count(QStringLiteral("SELECT COUNT(*) FROM notes")); }
    NoteAIThought thought(double at, const QString &text = QStringLiteral("생각"))
    {
        return {newUUID(), Date{at}, text, std::nullopt, QStringLiteral("model")};
    }
    void addThought(const QUuid &note, const NoteAIThought &t)
    {
        db().execute(QStringLiteral("INSERT INTO note_ai_suggestions (id, note_id, created_at, suggestion, model) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {SQLiteValue::uuid(t.id), SQLiteValue::uuid(note), SQLiteValue::date(t.createdAt),
                      SQLiteValue::text(t.suggestion), SQLiteValue::text(t.model)});
    }
};

TEST_F(Saving, ChecklistItemsMustPointAtTheirBoxes)
{
    // "😀" is two UTF-16 units, so the box stands at offset 5.
    const QString body = QStringLiteral("ab😀 ☐ 할 일");
    ASSERT_EQ(body.indexOf(QChar(0x2610)), 5);
    Note good = memo(body);
    good.checklist = std::vector<NoteChecklistItem>{{newUUID(), 5, false}};
    store->save(good);
    EXPECT_EQ(notes(), 1);

    const QUuid id = newUUID();
    for (const std::vector<NoteChecklistItem> &bad : std::vector<std::vector<NoteChecklistItem>>{
             {{id, 5, true}}, {{id, 6, false}}, {{id, 5, false}, {newUUID(), 5, false}}, {{id, 40, false}}}) {
        Note note = memo(body);
        note.checklist = bad;
        try {
            store->save(note);
            FAIL();
        } catch (const NoteChecklistStoreError &e) {
            EXPECT_EQ(e.code(), NoteChecklistStoreError::Case::invalidItems);
        }
    }
    EXPECT_EQ(notes(), 1);
}

TEST_F(Saving, LimitsOfImagesDatesAndPositions)
{
    Note images = memo();
    images.images = std::vector<NoteImageAttachment>(13);
    for (auto &image : *images.images)
        image = {newUUID(), QStringLiteral("a.png"), QStringLiteral("public.png"), 10, 10, 100};
    EXPECT_THROW(store->save(images), NoteImageStoreError);

    Note edge = memo();
    edge.archivedAt = Date{253433923200};
    edge.canvasPosition = NoteCanvasPosition{0, 100000};
    EXPECT_NO_THROW(store->save(edge));
    Note late = memo();
    late.archivedAt = Date{253433923201};
    EXPECT_THROW(store->save(late), NoteArchiveStoreError);
    Note outside = memo();
    outside.canvasPosition = NoteCanvasPosition{0, 100000.5};
    EXPECT_THROW(store->save(outside), NoteCanvasStoreError);
    EXPECT_EQ(notes(), 1);
}

TEST_F(Saving, ABatchWithAnInvalidThirdMemoWritesNothing)
{
    Note third = memo(QStringLiteral("☐"));
    third.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, true}};
    EXPECT_THROW(store->saveNotes({memo(), memo(), third}), NoteChecklistStoreError);
    EXPECT_EQ(notes(), 0);
    store->saveNotes({});
    store->saveNotes({memo(), memo()});
    EXPECT_EQ(notes(), 2);
}

TEST_F(Saving, ABatchFailingInTheWriterOnItsThirdMemoLeavesNothingWritten)
{
    const QString before = dump();
    const auto cacheBefore = store->todoOrderCache;
    Note third = memo();
    third.canvasID = newUUID(); // a canvas that does not exist: the writer fails there
    EXPECT_ANY_THROW(store->saveNotes({memo(), memo(), third}));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(store->todoOrderCache, cacheBefore);
}

TEST_F(Saving, AFailedSaveLeavesDatabaseAndOrderCacheAsTheyWere)
{
    Note first = memo(QStringLiteral("☐ 하나"));
    first.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}};
    store->save(first, std::nullopt, std::vector<QUuid>{first.checklist->front().id});
    const auto cacheAfterFirst = store->todoOrderCache;
    const QString before = dump();

    Note broken = memo(QStringLiteral("☐ 둘"));
    broken.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}};
    broken.canvasID = newUUID();
    EXPECT_ANY_THROW(store->save(broken, std::nullopt,
                                 std::vector<QUuid>{broken.checklist->front().id, first.checklist->front().id}));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(store->todoOrderCache, cacheAfterFirst);
}

TEST_F(Saving, ImportingThoughtsKeepsTheNewestTwoHundred)
{
    const QUuid note = addNote();
    std::vector<NoteAIThought> stored;
    for (int i = 0; i < 198; ++i) {
        stored.push_back(thought(100 + i));
        addThought(note, stored.back());
    }
    std::vector<NoteAIThought> incoming{thought(50), thought(1000), thought(60), thought(2000), thought(70)};
    store->importAIThoughts(incoming, note);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM note_ai_suggestions")), 200);
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(created_at) FROM note_ai_suggestions")), 100); // the three oldest went

    store->importAIThoughts({NoteAIThought{stored.back().id, Date{5000}, QStringLiteral("바뀜"), std::nullopt,
                                           QStringLiteral("m")}},
                            note);
    EXPECT_EQ(text(QStringLiteral("SELECT suggestion FROM note_ai_suggestions WHERE id = ?"), {SQLiteValue::uuid(stored.back().id)}),
              QStringLiteral("생각"));
    store->importAIThoughts({}, newUUID());
}

TEST_F(Saving, ThoughtsAreRefusedForSecureCardsAndMissingMemos)
{
    const QUuid secure = addNote(NoteRow().secureCard());
    for (const QUuid &id : {secure, newUUID()}) {
        try {
            store->appendAIThought(thought(1), id);
            FAIL();
        } catch (const NoteStoreError &e) {
            EXPECT_EQ(e.code(), NoteStoreError::Case::invalidStoredData);
        }
    }
    const QUuid note = addNote();
    try {
        store->appendAIThought(thought(1, QString()), note);
        FAIL();
    } catch (const NoteStoreError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("AI가 이어서 생각한 내용의 형식이 올바르지 않습니다."));
    }
    const NoteAIThought kept = thought(1, QString(1280 / 3, QChar(0xAC00)) + QStringLiteral("a"));
    store->appendAIThought(kept, note);
    EXPECT_THROW(store->appendAIThought(kept, note), NoteStoreError);
    store->deleteAIThought(kept.id);
    store->deleteAIThought(kept.id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM note_ai_suggestions")), 0);
}

TEST_F(Saving, TheInboxShowsEachUneditedMemosNewestThought)
{
    const QUuid several = addNote(NoteRow().dated(0, 10));
    addThought(several, thought(20, QStringLiteral("old")));
    addThought(several, thought(30, QStringLiteral("new")));
    const QUuid edited = addNote(NoteRow().dated(0, 50));
    addThought(edited, thought(40));
    const QUuid archived = addNote(NoteRow().dated(0, 10).archived(11));
    addThought(archived, thought(40));
    auto inbox = store->recentAIInboxThoughts(Date{0}, 100);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox.front().suggestion, QStringLiteral("new"));
    EXPECT_TRUE(store->recentAIInboxThoughts(Date{0}, 0).empty());
    EXPECT_TRUE(store->recentAIInboxThoughts(Date{std::nan("")}, 5).empty());

    for (int i = 0; i < 70; ++i)
        addThought(addNote(NoteRow().dated(0, 0)), thought(100 + i));
    EXPECT_EQ(store->recentAIInboxThoughts(Date{0}, 100).size(), 64u);
}

TEST_F(Saving, AuthoredCardsLeaveOutSyncedAndAIMadeMemos)
{
    addNote(NoteRow().dated(100, 100));
    const QUuid synced = addNote(NoteRow().dated(100, 100));
    NoteStoreSaving::recordSyncArrival(synced, db());
    NoteStoreSaving::recordSyncArrival(synced, db());
    const QUuid continued = addNote(NoteRow().dated(100, 100));
    db().execute(QStringLiteral("INSERT INTO ai_continuation_origins (note_id, source_id, source_signature, model, created_at) "
                                "VALUES (?, ?, ?, 'm', 1)"),
                 {SQLiteValue::uuid(continued), SQLiteValue::uuid(newUUID()), SQLiteValue::text(QString(64, QLatin1Char('a')))});
    addNote(NoteRow().dated(100, 100).secureCard());
    addNote(NoteRow().dated(200, 200));

    EXPECT_EQ(store->authoredCardCount(Date{0}, Date{150}, {}), 2);
    EXPECT_EQ(store->authoredCardCount(Date{150}, Date{150}, {}), 0);
    EXPECT_EQ(store->authoredCardCount(Date{300}, Date{0}, {}), 0);
    EXPECT_EQ(store->authoredCardCount(Date{0}, Date{200}, {Date{100.0003}}), 0);
    EXPECT_EQ(store->authoredCardCount(Date{0}, Date{200}, {Date{100.001}}), 2);

    std::vector<Date> seventy(70, Date{999});
    seventy[0] = Date{100}; // beyond the last 64: ignored
    EXPECT_EQ(store->authoredCardCount(Date{0}, Date{150}, seventy), 2);
    seventy[6] = Date{100};
    EXPECT_EQ(store->authoredCardCount(Date{0}, Date{150}, seventy), 0);
}

} // namespace
