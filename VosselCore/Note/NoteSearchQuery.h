#pragma once

#include <QString>
#include <QStringView>

namespace vossel {

struct Note;

// What the user typed into a memo search field. A query starting with a number sign
// searches tags only; any other searches tags, title and body. Comparisons ignore letter
// case and treat canonically equivalent text as equal; accents and widths count.
struct NoteSearchQuery
{
    QString text;        // trimmed, NFC
    bool isTagOnly = false;
    QString tagFragment; // words joined by single spaces, leading number signs of a tag query removed

    // Parses the field's raw text; never fails.
    explicit NoteSearchQuery(const QString &raw);

    bool isEmpty() const { return text.isEmpty(); }
    bool matches(const Note &note) const;
    bool matchesTag(const QString &tag) const;

    friend bool operator==(const NoteSearchQuery &, const NoteSearchQuery &) = default;
};

} // namespace vossel
