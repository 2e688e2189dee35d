#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace vossel {

// Finding a word in a memo's body the way the editor's find does: case and accents
// ignored, width and punctuation literal, matched on whole characters and never
// overlapping. Ranges are UTF-16 offsets into the original text.
namespace BodySearch {

struct Match
{
    qsizetype location = 0;
    qsizetype length = 0;
    friend bool operator==(const Match &, const Match &) = default;
};

// At most `limit` matches, in text order (a negative limit means all).
std::vector<Match> matches(QStringView text, QStringView term, qsizetype limit = -1);
qsizetype count(QStringView text, QStringView term);

} // namespace BodySearch
} // namespace vossel
