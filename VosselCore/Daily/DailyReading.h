#pragma once

#include "VosselCore/Base/Json.h"

#include <QString>
#include <optional>
#include <vector>

namespace vossel {

// One short passage from a published work, shown as the sentence of the day.
struct DailyReading
{
    QString id{};
    QString authorID{};
    QString author{};
    QString work{};
    QString reference{};
    QString sourceURL{};
    QString original{};
    QString text{};
    std::optional<QString> english{};
    std::optional<QString> prompt{};
    QString rights{};
    QString translationNote{};
    std::vector<QString> tags{};

    // The largest compact JSON encoding a valid reading may have, in UTF-8 bytes.
    static constexpr qsizetype maximumEncodedBytes = 24576;

    // The English line: `english` when present; else `original` unless it holds Han or
    // Hangul syllables.
    std::optional<QString> englishText() const;
    bool isValid() const;

    // 1 to 100 bytes; first an ASCII letter or digit, then ASCII letters, digits, ".", "-", "_".
    static bool isValidIdentifier(const QString &text);
    static bool hasInvalidIDCharacter(const QString &text);
    // maximumCharacters in user-perceived characters, maximumBytes in UTF-8 bytes.
    static bool isValidText(const QString &text, qsizetype maximumCharacters, qsizetype maximumBytes,
                            bool allowsLineBreaks);
    static bool isValidSourceURL(const QString &text);

    Json toJson() const;
    // "english" and "prompt" may be missing or null; every other key is required.
    static DailyReading fromJson(const QJsonObject &o);

    friend bool operator==(const DailyReading &, const DailyReading &) = default;
};

} // namespace vossel
