#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteKind.h"

#include <QUuid>
#include <cstdint>
#include <optional>
#include <vector>

namespace vossel {

// The fingerprint that AI organisation leaves on a memo: hashes and counts of its text at
// that moment (never the text) and the kind the AI gave it.
struct AIOrganizationMark
{
    QUuid noteID;
    Date organizedAt;
    std::vector<std::uint32_t> wordHashes;                             // at most 4096
    std::optional<std::vector<std::uint32_t>> semanticCharacterCounts; // hash, count pairs
    std::optional<NoteKind> kind;

    static constexpr qsizetype maximumWordHashes = 4096;
    static constexpr qsizetype maximumSemanticValues = 8192;

    // Stores the fields, keeping only the kinds an AI proposal may give.
    static AIOrganizationMark make(const QUuid &noteID, Date organizedAt, std::vector<std::uint32_t> wordHashes,
                                   std::optional<std::vector<std::uint32_t>> semanticCharacterCounts,
                                   std::optional<NoteKind> kind);
    AIOrganizationMark withKind(std::optional<NoteKind> kind) const;
    static std::optional<NoteKind> normalizedKind(std::optional<NoteKind> kind);

    // The fingerprints of a memo's text ("title\nbody"): the sorted distinct FNV-1a hashes of
    // its lowercased words (letters, marks, digits and "-"), at most 4096; and the flat
    // (hash, count) pairs of its counted characters (letters, marks, digits, emoji), at most
    // 4096 pairs, sorted by hash.
    static std::vector<std::uint32_t> wordHashesOf(const QString &title, const QString &body);
    static std::vector<std::uint32_t> semanticCountsOf(const QString &title, const QString &body);
    // Whether the mark still describes that text: equal word hashes, and equal character
    // counts when the mark has them.
    bool matchesText(const QString &title, const QString &body) const;

    // Inside the caller's transaction: insert, or replace the four value columns.
    static void write(const AIOrganizationMark &mark, SQLiteDatabase &db);
    // Every stored mark, in no promised order; one malformed row fails the read.
    static std::vector<AIOrganizationMark> all(SQLiteDatabase &db);
    // Row reader of (note_id, organized_at, word_hashes, semantic_character_counts, kind).
    static AIOrganizationMark read(sqlite3_stmt *statement);

    friend bool operator==(const AIOrganizationMark &, const AIOrganizationMark &) = default;
};

} // namespace vossel
