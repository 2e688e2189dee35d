#include "NoteTestSupport.h"

#include "VosselCore/Goal/GoalBookError.h"
#include "VosselCore/Note/NoteBook.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteBook validBook()
{
    NoteBook book;
    book.noteID = newUUID();
    book.author = QStringLiteral("Author");
    book.updatedAt = Date::fromSecondsSince1970(1000);
    return book;
}

bool isValid(const NoteBook &book)
{
    try {
        book.validate();
        return true;
    } catch (const GoalBookError &e) {
        EXPECT_EQ(e.code(), GoalBookError::Case::invalidBook);
        return false;
    }
}

} // namespace

TEST(NoteBook, ValidationTable)
{
    const QString hangul200 = QString(200, QChar(0xAC00));
    struct Case
    {
        const char *name;
        std::function<void(NoteBook &)> change;
        bool valid;
    };
    const std::vector<Case> cases{
        {"empty author", [](NoteBook &b) { b.author.clear(); }, true},
        {"trailing space", [](NoteBook &b) { b.author = QStringLiteral("ab "); }, false},
        {"author line break", [](NoteBook &b) { b.author = QStringLiteral("a\u2028b"); }, false},
        {"author 201", [](NoteBook &b) { b.author = QString(201, QLatin1Char('a')); }, false},
        {"title 200", [&](NoteBook &b) { b.catalogTitle = hangul200; }, true},
        {"title 201", [&](NoteBook &b) { b.catalogTitle = hangul200 + QLatin1Char('a'); }, false},
        {"title empty", [](NoteBook &b) { b.catalogTitle = QString(); }, false},
        {"pages 0", [](NoteBook &b) { b.pages = 0; }, false},
        {"pages 1", [](NoteBook &b) { b.pages = 1; }, true},
        {"pages 20000", [](NoteBook &b) { b.pages = 20000; }, true},
        {"pages 20001", [](NoteBook &b) { b.pages = 20001; }, false},
        {"isbn 21", [](NoteBook &b) { b.isbn = QString(21, QLatin1Char('1')); }, false},
        {"isbn empty", [](NoteBook &b) { b.isbn = QString(); }, false},
        {"https url", [](NoteBook &b) { b.sourceURL = QStringLiteral("https://books.example/a?id=1"); }, true},
        {"http url", [](NoteBook &b) { b.sourceURL = QStringLiteral("http://books.example/a"); }, false},
        {"upper scheme", [](NoteBook &b) { b.sourceURL = QStringLiteral("HTTPS://books.example/a"); }, false},
        {"long url",
         [](NoteBook &b) { b.sourceURL = QStringLiteral("https://e.example/") + QString(2040, QLatin1Char('a')); },
         false},
        {"summary 600", [](NoteBook &b) { b.summary = QString(600, QLatin1Char('s')); }, true},
        {"summary 601", [](NoteBook &b) { b.summary = QString(601, QLatin1Char('s')); }, false},
        {"summary empty", [](NoteBook &b) { b.summary = QString(); }, true},
        {"cover empty", [](NoteBook &b) { b.cover = QByteArray(); }, false},
        {"cover max", [](NoteBook &b) { b.cover = QByteArray(400000, 'c'); }, true},
        {"cover over", [](NoteBook &b) { b.cover = QByteArray(400001, 'c'); }, false},
        {"nan finished",
         [](NoteBook &b) { b.finishedAt = Date::fromSecondsSince1970(std::numeric_limits<double>::quiet_NaN()); },
         false},
        {"inf updated",
         [](NoteBook &b) { b.updatedAt = Date::fromSecondsSince1970(std::numeric_limits<double>::infinity()); },
         false},
    };
    for (const Case &c : cases) {
        NoteBook book = validBook();
        c.change(book);
        EXPECT_EQ(isValid(book), c.valid) << c.name;
    }
}

TEST(NoteBook, RefusesTextsOverTheTableCodePointMeasure)
{
    // 100 characters of two code points each: within 200 characters, over 200 code points.
    QString combined;
    for (int i = 0; i < 101; ++i)
        combined += QString::fromUtf16(u"e\u0301\u0301");
    NoteBook book = validBook();
    book.author = combined;
    EXPECT_FALSE(isValid(book));
    book = validBook();
    book.isbn = QString::fromUtf16(u"1\u0301").repeated(11);
    EXPECT_FALSE(isValid(book));
}

TEST(NoteBook, ReadingState)
{
    NoteBook book = validBook();
    EXPECT_FALSE(book.isReading());
    book.readingSince = Date::fromSecondsSince1970(1);
    EXPECT_TRUE(book.isReading());
    EXPECT_FALSE(book.isFinished());
    book.finishedAt = Date::fromSecondsSince1970(2);
    EXPECT_TRUE(book.isFinished());
    EXPECT_FALSE(book.isReading());
    EXPECT_FALSE(book.isSettled());
    book.catalogTitle = QStringLiteral("T");
    EXPECT_TRUE(book.isSettled());
    EXPECT_FALSE(book.hasCatalogDetails());
}

TEST(NoteBook, JSONForm)
{
    NoteBook book = validBook();
    EXPECT_EQ(keysOf(book.toJson()), QStringLiteral("noteID,author,updatedAt"));
    book.catalogTitle = QStringLiteral("T");
    book.pages = 12;
    book.isbn = QStringLiteral("978");
    book.sourceURL = QStringLiteral("https://x.example");
    book.summary = QStringLiteral("s");
    book.cover = QByteArray("\x01\x02", 2);
    book.finishedAt = Date::fromSecondsSince1970(5);
    book.readingSince = Date::fromSecondsSince1970(4);
    EXPECT_EQ(keysOf(book.toJson()), QStringLiteral("noteID,author,catalogTitle,pages,isbn,sourceURL,summary,cover,"
                                                    "finishedAt,readingSince,updatedAt"));
    EXPECT_EQ(NoteBook::fromJson(objectOf(book.toJson())), book);

    QJsonObject o = objectOf(book.toJson());
    o.insert(QStringLiteral("pages"), QJsonValue::Null);
    o.insert(QStringLiteral("summary"), QString(900, QLatin1Char('s'))); // limits are not checked
    const NoteBook decoded = NoteBook::fromJson(o);
    EXPECT_FALSE(decoded.pages);
    EXPECT_EQ(decoded.summary->size(), 900);
    o.remove(QStringLiteral("author"));
    EXPECT_THROW(NoteBook::fromJson(o), JsonError);
}
