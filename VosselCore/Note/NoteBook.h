#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace vossel {

// The book metadata of a memo that stands for a book; one record per memo.
struct NoteBook
{
    QUuid noteID{};
    QString author{};
    std::optional<QString> catalogTitle{};
    std::optional<std::int64_t> pages{};
    std::optional<QString> isbn{};
    std::optional<QString> sourceURL{};
    std::optional<QString> summary{};
    std::optional<QByteArray> cover{};
    std::optional<Date> finishedAt{};
    std::optional<Date> readingSince{};
    Date updatedAt{};

    // Limits, in user-perceived characters unless named otherwise.
    static constexpr qsizetype maximumAuthorLength = 200;
    static constexpr qsizetype maximumDescriptionCharacters = 600;
    static constexpr qsizetype maximumCatalogTitleCharacters = 200;
    static constexpr qsizetype maximumISBNCharacters = 20;
    static constexpr std::int64_t maximumPages = 20000;
    static constexpr qsizetype maximumCoverBytes = 400000;

    bool isFinished() const { return finishedAt.has_value(); }
    bool isReading() const { return readingSince.has_value() && !finishedAt.has_value(); }
    bool isSettled() const { return catalogTitle.has_value(); }
    bool hasCatalogDetails() const { return sourceURL.has_value(); }

    // Checks every field in order; throws GoalBookError invalidBook at the first that fails.
    void validate() const;

    Json toJson() const;
    // "noteID", "author" and "updatedAt" are required; no limit is checked.
    static NoteBook fromJson(const QJsonObject &o);

    friend bool operator==(const NoteBook &, const NoteBook &) = default;
};

} // namespace vossel
