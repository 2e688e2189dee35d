#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"

#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace vossel {

// What the main window's library area shows: the selected canvas, the memos in the memo
// browser, or the archived memos.
enum class LibraryDestination { canvas, memos, archive };

// Asks the tab strip to move to a canvas. Every request carries a fresh id, so asking twice
// for the same canvas gives two different values and both are seen.
struct CanvasTabStepRequest
{
    QUuid id;
    QUuid canvasID;

    static CanvasTabStepRequest make(const QUuid &canvasID) { return {newUUID(), canvasID}; }
    friend bool operator==(const CanvasTabStepRequest &, const CanvasTabStepRequest &) = default;
};

// Asks the main window to present the merge picker for a memo; a fresh id per request.
struct NoteMergeRequest
{
    QUuid id;
    QUuid sourceNoteID;

    static NoteMergeRequest make(const QUuid &sourceNoteID) { return {newUUID(), sourceNoteID}; }
    friend bool operator==(const NoteMergeRequest &, const NoteMergeRequest &) = default;
};

// Small values the application model keeps for its own bookkeeping. AppModel inherits
// them, so they read as AppModel::WatchedGoalRefreshKey and so on.
struct AppModelValueTypes
{
    // The inputs of the last day-state refresh of the watched goal.
    struct WatchedGoalRefreshKey
    {
        quint64 notesRevision = 0;
        std::optional<QUuid> goalID;
        quint64 scopeRevision = 0;
        Date day;         // start of the current day in the current calendar
        QString timeZone; // the calendar's time-zone identifier

        friend bool operator==(const WatchedGoalRefreshKey &, const WatchedGoalRefreshKey &) = default;
    };

    // A memo's baseline for idle thinking: either counts or the memo as it was.
    struct IdleThinkingBaseline
    {
        using Counts = std::vector<quint32>;
        std::variant<Counts, Note> value;

        static IdleThinkingBaseline counts(Counts counts) { return {std::move(counts)}; }
        static IdleThinkingBaseline note(Note note) { return {std::move(note)}; }
        const Counts *countsValue() const { return std::get_if<Counts>(&value); }
        const Note *noteValue() const { return std::get_if<Note>(&value); }

        friend bool operator==(const IdleThinkingBaseline &, const IdleThinkingBaseline &) = default;
    };

    // An idle-thinking eligibility check of a memo that has not run yet.
    struct PendingIdleThinkingEligibility
    {
        using Clock = std::chrono::steady_clock;

        Note note;
        IdleThinkingBaseline baseline;
        std::int64_t revision = 0;
        bool enqueueIfEligible = false;
        bool runsWithoutOpenWindow = false;
        Clock::time_point deadline{};

        friend bool operator==(const PendingIdleThinkingEligibility &,
                               const PendingIdleThinkingEligibility &) = default;
    };
};

} // namespace vossel
