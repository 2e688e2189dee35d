#include "VosselCore/Note/NoteBook.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/GoalBook.h"
#include "VosselCore/Goal/GoalBookError.h"

#include <cmath>

namespace vossel {

namespace {

[[noreturn]] void invalid()
{
    throw GoalBookError(GoalBookError::Case::invalidBook);
}

bool hasLineBreak(QStringView value)
{
    for (const QStringView character : text::graphemes(value))
        if (text::isLineBreakCharacter(character))
            return true;
    return false;
}

// The note_books table measures its text limits in code points; a text within the
// character limit but over the table's measure (long combining sequences) is refused here
// as an invalid book instead of failing the write.
bool fitsColumn(QStringView value, qsizetype maximumCodePoints)
{
    return text::codePointCount(value) <= maximumCodePoints;
}

bool isFinite(const std::optional<Date> &d)
{
    return !d || std::isfinite(d->secondsSince1970);
}

} // namespace

void NoteBook::validate() const
{
    if (text::trimmed(author) != author || text::graphemeCount(author) > maximumAuthorLength || hasLineBreak(author)
        || !fitsColumn(author, maximumAuthorLength))
        invalid();
    if (catalogTitle) {
        const qsizetype n = text::graphemeCount(*catalogTitle);
        if (n < 1 || n > maximumCatalogTitleCharacters || hasLineBreak(*catalogTitle)
            || !fitsColumn(*catalogTitle, maximumCatalogTitleCharacters))
            invalid();
    }
    if (pages && (*pages < 1 || *pages > maximumPages))
        invalid();
    if (isbn && (isbn->isEmpty() || text::graphemeCount(*isbn) > maximumISBNCharacters
                 || !fitsColumn(*isbn, maximumISBNCharacters)))
        invalid();
    if (sourceURL && !GoalBook::isValidSourceURL(*sourceURL))
        invalid();
    if (summary && (text::graphemeCount(*summary) > maximumDescriptionCharacters
                    || !fitsColumn(*summary, maximumDescriptionCharacters)))
        invalid();
    if (cover && (cover->isEmpty() || cover->size() > maximumCoverBytes))
        invalid();
    if (!isFinite(finishedAt) || !isFinite(readingSince) || !std::isfinite(updatedAt.secondsSince1970))
        invalid();
}

Json NoteBook::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("author"), Json(author));
    o.setOptional(QStringLiteral("catalogTitle"), catalogTitle);
    o.setOptional(QStringLiteral("pages"), pages);
    o.setOptional(QStringLiteral("isbn"), isbn);
    o.setOptional(QStringLiteral("sourceURL"), sourceURL);
    o.setOptional(QStringLiteral("summary"), summary);
    if (cover)
        o.set(QStringLiteral("cover"), json::bytes(*cover));
    if (finishedAt)
        o.set(QStringLiteral("finishedAt"), json::date(*finishedAt));
    if (readingSince)
        o.set(QStringLiteral("readingSince"), json::date(*readingSince));
    o.set(QStringLiteral("updatedAt"), json::date(updatedAt));
    return o;
}

NoteBook NoteBook::fromJson(const QJsonObject &o)
{
    NoteBook book;
    book.noteID = json::uuid(o, QStringLiteral("noteID"));
    book.author = json::string(o, QStringLiteral("author"));
    book.catalogTitle = json::optionalString(o, QStringLiteral("catalogTitle"));
    book.pages = json::optionalInteger(o, QStringLiteral("pages"));
    book.isbn = json::optionalString(o, QStringLiteral("isbn"));
    book.sourceURL = json::optionalString(o, QStringLiteral("sourceURL"));
    book.summary = json::optionalString(o, QStringLiteral("summary"));
    book.cover = json::optionalBytes(o, QStringLiteral("cover"));
    book.finishedAt = json::optionalDate(o, QStringLiteral("finishedAt"));
    book.readingSince = json::optionalDate(o, QStringLiteral("readingSince"));
    book.updatedAt = json::date(o, QStringLiteral("updatedAt"));
    return book;
}

} // namespace vossel
