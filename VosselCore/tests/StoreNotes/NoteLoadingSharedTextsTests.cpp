#include "StoreNotesFixture.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteTagPolicy.h"

#include <algorithm>

using namespace vossel;
using namespace vossel::testing;

namespace {

class NoteLoadingSharedTexts : public StoreNotesTest
{
protected:
    const Note &loaded(const std::vector<Note> &notes, int n)
    {
        const auto found = std::find_if(notes.begin(), notes.end(), [&](const Note &note) { return note.id == idNumber(n); });
        EXPECT_NE(found, notes.end()) << n;
        return *found;
    }
};

} // namespace

// Memos whose tag columns hold the same text are decoded once; each still gets its own
// tags, and a memo whose text differs only slightly gets its own reading.
TEST_F(NoteLoadingSharedTexts, MemosSharingATagTextEachGetTheirTags)
{
    NoteTagPolicy policy;
    policy.manualTags = {QStringLiteral("집")};
    const struct
    {
        int memo;
        std::vector<QString> tags;
        std::optional<NoteTagPolicy> policy;
    } memos[] = {
        {1, {}, std::nullopt},
        {2, {QStringLiteral("집")}, std::nullopt},
        {3, {}, std::nullopt},
        {4, {QStringLiteral("집")}, std::nullopt},
        {5, {QStringLiteral("집"), QStringLiteral("일")}, std::nullopt},
        {6, {QStringLiteral("집")}, policy},
        {7, {QStringLiteral("집")}, policy},
    };
    for (const auto &m : memos) {
        Note note = plainNote(m.memo, {}, 1'700'000'000 + m.memo);
        note.tags = m.tags;
        note.tagPolicy = m.policy;
        write(note);
    }
    for (int round = 0; round < 2; ++round) {
        const std::vector<Note> notes = store->notes();
        ASSERT_EQ(notes.size(), std::size(memos));
        for (const auto &m : memos) {
            EXPECT_EQ(loaded(notes, m.memo).tags, m.tags) << m.memo;
            EXPECT_EQ(loaded(notes, m.memo).tagPolicy, m.policy) << m.memo;
        }
    }
}

// The same bytes as a good tag text, but not stored as text: the load still fails, also
// after memos with that very text were read in the same load.
TEST_F(NoteLoadingSharedTexts, SameBytesOfAnotherClassStillFail)
{
    for (int n = 1; n <= 3; ++n) {
        Note note = plainNote(n, {}, 1'700'000'000 + n);
        note.tags = {QStringLiteral("집")};
        write(note);
    }
    ASSERT_EQ(store->notes().size(), 3u);
    // The oldest memo loads last, after the two that share its text.
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE notes SET tags = CAST(tags AS BLOB) WHERE id = ?"), {SQLiteValue::uuid(idNumber(1))});
    ASSERT_EQ(db().queryText(QStringLiteral("SELECT typeof(tags) FROM notes WHERE id = ?"), {SQLiteValue::uuid(idNumber(1))}),
              QStringLiteral("blob"));
    expectError([&] { store->notes(); }, NoteStoreError::invalidStoredData());
}

TEST_F(NoteLoadingSharedTexts, ChecklistsOfManyMemosKeepTheirOrder)
{
    const QString body = QStringLiteral("☐ a\n☐ b\n☑ c");
    for (int n = 1; n <= 4; ++n) {
        Note note = plainNote(n, body, 1'700'000'000 + n);
        // Written out of order: the stored rows come back by offset.
        note.checklist = std::vector<NoteChecklistItem>{item(n * 10 + 2, 8, true), item(n * 10, 0), item(n * 10 + 1, 4)};
        write(note);
    }
    write(plainNote(5, QStringLiteral("no list"), 1'700'000'005));
    const std::vector<Note> notes = store->notes();
    ASSERT_EQ(notes.size(), 5u);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(loaded(notes, n).checklist,
                  (std::vector<NoteChecklistItem>{item(n * 10, 0), item(n * 10 + 1, 4), item(n * 10 + 2, 8, true)}))
            << n;
    EXPECT_FALSE(loaded(notes, 5).checklist);
}
