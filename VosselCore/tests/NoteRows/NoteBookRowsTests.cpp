#include "NoteRowsFixture.h"

#include "VosselCore/Goal/GoalBookError.h"
#include "VosselCore/Note/NoteBookRows.h"

namespace vossel::testing {
namespace {

class BookRows : public NoteRowsTest
{
protected:
    NoteBook fullBook(const QUuid &note)
    {
        return NoteBook{note,
                        QStringLiteral("한강"),
                        QStringLiteral("소년이 온다"),
                        216,
                        QStringLiteral("9788936434120"),
                        QStringLiteral("https://books.example.com/entry?id=1"),
                        QStringLiteral("요약"),
                        QByteArray("cover-bytes"),
                        Date{1700000100},
                        Date{1700000000},
                        Date{1700000200.25}};
    }

    NoteBook bareBook(const QUuid &note) { return NoteBook{note, QString(), {}, {}, {}, {}, {}, {}, {}, {}, Date{5}}; }

    static ::testing::AssertionResult failsAsInvalidBook(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const GoalBookError &) {
            return ::testing::AssertionSuccess();
        } catch (const std::exception &error) {
            return ::testing::AssertionFailure() << "other error: " << error.what();
        }
        return ::testing::AssertionFailure() << "no error";
    }
};

TEST_F(BookRows, WritesAndReadsBackEveryField)
{
    const QUuid a = insertNote();
    const QUuid b = insertNote();
    NoteBookRows::writeNoteBook(*db, fullBook(a));
    NoteBookRows::writeNoteBook(*db, bareBook(b));
    const auto books = NoteBookRows::readNoteBooks(*db);
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books.at(a), fullBook(a));
    EXPECT_EQ(books.at(b), bareBook(b));
}

TEST_F(BookRows, WritingAgainReplacesTheRowAndClearsAbsentFields)
{
    const QUuid note = insertNote();
    NoteBookRows::writeNoteBook(*db, fullBook(note));
    NoteBook changed = fullBook(note);
    changed.catalogTitle.reset();
    changed.cover.reset();
    changed.finishedAt.reset();
    NoteBookRows::writeNoteBook(*db, changed);
    NoteBookRows::writeNoteBook(*db, changed);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM note_books")), 1);
    EXPECT_EQ(NoteBookRows::readNoteBooks(*db).at(note), changed);
}

TEST_F(BookRows, AnInvalidRecordIsNeverWrittenAndTheStoredRowStays)
{
    const QUuid note = insertNote();
    NoteBookRows::writeNoteBook(*db, fullBook(note));
    NoteBook bad = fullBook(note);
    bad.pages = 0;
    EXPECT_TRUE(failsAsInvalidBook([&] { NoteBookRows::writeNoteBook(*db, bad); }));
    EXPECT_EQ(NoteBookRows::readNoteBooks(*db).at(note), fullBook(note));
}

// Texts within the character limits but over the table's code-point limits: refused as an
// invalid book before the statement, never as a constraint failure of the database.
TEST_F(BookRows, TextsOverTheTablesCodePointLimitsAreInvalidBooks)
{
    const QUuid note = insertNote();
    const QString accented = QStringLiteral("e\u0301"); // one character, two code points
    struct Case
    {
        const char *what;
        std::function<void(NoteBook &)> change;
    };
    const std::vector<Case> cases{
        {"author", [&](NoteBook &b) { b.author = accented.repeated(101); }},
        {"catalogTitle", [&](NoteBook &b) { b.catalogTitle = accented.repeated(101); }},
        {"isbn", [&](NoteBook &b) { b.isbn = accented.repeated(11); }},
        {"summary", [&](NoteBook &b) { b.summary = accented.repeated(301); }},
    };
    for (const Case &c : cases) {
        NoteBook book = bareBook(note);
        c.change(book);
        EXPECT_TRUE(failsAsInvalidBook([&] { NoteBookRows::writeNoteBook(*db, book); })) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM note_books")), 0);

    NoteBook atLimit = bareBook(note);
    atLimit.author = accented.repeated(100);
    atLimit.summary = accented.repeated(300);
    EXPECT_NO_THROW(NoteBookRows::writeNoteBook(*db, atLimit));
}

TEST_F(BookRows, ABookOfAMemoWithoutARowFailsOnTheReference)
{
    EXPECT_THROW(NoteBookRows::writeNoteBook(*db, bareBook(newUUID())), NoteStoreError);
}

struct BadBookRow
{
    const char *what;
    const char *set; // applied to the second of two valid rows
};

class BookBadRows : public BookRows, public ::testing::WithParamInterface<BadBookRow>
{
};

TEST_P(BookBadRows, OneBadRowFailsTheReadOfAllBooks)
{
    NoteBookRows::writeNoteBook(*db, fullBook(insertNote()));
    const QUuid bad = insertNote();
    NoteBookRows::writeNoteBook(*db, fullBook(bad));
    plant(QStringLiteral("UPDATE note_books SET %1 WHERE note_id = ?").arg(QString::fromUtf8(GetParam().set)),
          {SQLiteValue::uuid(bad)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteBookRows::readNoteBooks(*db); }));
}

INSTANTIATE_TEST_SUITE_P(, BookBadRows,
    ::testing::Values(BadBookRow{"idNotUUID", "note_id = 'book'"},
                      BadBookRow{"coverEmpty", "cover = x''"},
                      BadBookRow{"coverText", "cover = 'picture'"},
                      BadBookRow{"coverTooLarge", "cover = zeroblob(400001)"},
                      BadBookRow{"authorBlob", "author = x'41'"},
                      BadBookRow{"authorTrailingSpace", "author = 'Han '"},
                      BadBookRow{"catalogTitleEmpty", "catalog_title = ''"},
                      BadBookRow{"catalogTitleBlob", "catalog_title = x'41'"},
                      BadBookRow{"pagesText", "pages = 'many'"},
                      BadBookRow{"pagesZero", "pages = 0"},
                      BadBookRow{"pagesReal", "pages = 12.5"},
                      BadBookRow{"isbnEmpty", "isbn = ''"},
                      BadBookRow{"sourceURLPlainHTTP", "source_url = 'http://books.example.com/'"},
                      BadBookRow{"summaryBlob", "summary = x'00'"},
                      BadBookRow{"updatedAtText", "updated_at = 'now'"},
                      BadBookRow{"finishedAtInfinite", "finished_at = -9e999"},
                      BadBookRow{"readingSinceText", "reading_since = 'spring'"}),
    [](const ::testing::TestParamInfo<BadBookRow> &info) { return std::string(info.param.what); });

} // namespace
} // namespace vossel::testing
