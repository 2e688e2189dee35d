#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Daily/DailyReading.h"

#include <QString>

namespace vossel {

// The daily reading a memo was started from, as it was when adopted, and its day.
struct NoteReadingOrigin
{
    DailyReading reading{};
    QString dayKey{}; // "yyyy-MM-dd"

    // Exactly "yyyy-MM-dd" in ASCII digits, year at least 1, naming a day that exists.
    static bool isValidDayKey(const QString &text);

    Json toJson() const;
    // Both keys are required.
    static NoteReadingOrigin fromJson(const QJsonObject &o);

    friend bool operator==(const NoteReadingOrigin &, const NoteReadingOrigin &) = default;
};

} // namespace vossel
