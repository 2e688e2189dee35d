#pragma once

#include <QString>
#include <QStringView>

namespace vossel {

// The book of a reading goal. Only the source-address rule is here so far; book metadata
// of memos shares it.
struct GoalBook
{
    // Most UTF-8 bytes of a source address.
    static constexpr qsizetype maximumSourceURLBytes = 2048;

    // At most 2048 UTF-8 bytes, parses as URL components, and the scheme as written is
    // exactly "https" (an upper-case scheme is refused).
    static bool isValidSourceURL(QStringView text);
    static bool isAcceptedSourceURL(QStringView text) { return isValidSourceURL(text); }
};

} // namespace vossel
