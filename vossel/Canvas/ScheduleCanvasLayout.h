#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "vossel/App/ModelCalendar.h"

#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Day numbers of day-laid canvases: whole days from the start of 1 January 2000 in the
// user's calendar, and the cards of such a canvas with their day and order.
namespace ScheduleCanvasLayout {

// A card's x at or past this carries its day in its position (older day canvases).
inline constexpr double legacyDayOrigin = 50000;

struct Item
{
    Note note;
    qint64 day = 0;
    double order = 0;
};

qint64 dayIndex(const ModelCalendar &calendar, Date date);
Date date(const ModelCalendar &calendar, qint64 day);
// The day a legacy position carries, or none.
std::optional<qint64> day(const std::optional<NoteCanvasPosition> &position);
// Order within a day: order key, then creation date, then id text.
bool precedes(const Item &a, const Item &b);
void sortWithinDay(std::vector<Item> &items);

} // namespace ScheduleCanvasLayout
} // namespace vossel
