#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// A memo read as a record of something the user has done: which activity, how much.
struct NoteRecordReading
{
    std::optional<QString> activity{};
    std::optional<std::int64_t> amount{};
    std::optional<QString> unit{}; // "km", "분", "쪽", "걸음", "세트", "회", "kg"

    struct Activity
    {
        QString identifier;
        std::vector<QString> words;
    };
    // In order; the order decides ties.
    static const std::vector<Activity> &activities();
    static const std::vector<QString> &doneMarkers();
    static const std::vector<QString> &planMarkers();

    // A reading when the title and body, read together, record an activity or an amount
    // and speak of nothing planned; nothing otherwise.
    static std::optional<NoteRecordReading> read(const QString &title, const QString &body);
    // The first activity whose word occurs in the lower-cased text (`activity(in:)`; the
    // field of the same name takes the plain name).
    static std::optional<QString> activityIn(QStringView text);
    // The canonical unit of a unit text, or nothing (hours are not converted).
    static std::optional<QString> normalizedUnit(QStringView text);

    friend bool operator==(const NoteRecordReading &, const NoteRecordReading &) = default;
};

} // namespace vossel
