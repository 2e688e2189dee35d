#include "vossel/Canvas/ScheduleCanvasLayout.h"

#include "VosselCore/Base/UUID.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vossel::ScheduleCanvasLayout {

namespace {

Date referenceDay(const ModelCalendar &calendar)
{
    const Date start = calendar.startOfDate(2000, 1, 1);
    return std::isfinite(start.secondsSince1970) ? start : Date::fromSecondsSince1970(946684800);
}

} // namespace

qint64 dayIndex(const ModelCalendar &calendar, Date date)
{
    if (!std::isfinite(date.secondsSince1970))
        return 0;
    // Whole days between two starts of day; rounding absorbs daylight-saving hours.
    const double seconds = calendar.startOfDay(date).secondsSince(calendar.startOfDay(referenceDay(calendar)));
    const double days = std::round(seconds / 86400);
    return std::isfinite(days) ? static_cast<qint64>(days) : 0;
}

Date date(const ModelCalendar &calendar, qint64 day)
{
    const Date reference = referenceDay(calendar);
    if (day < INT_MIN || day > INT_MAX)
        return reference;
    return calendar.addingDays(reference, static_cast<int>(day));
}

std::optional<qint64> day(const std::optional<NoteCanvasPosition> &position)
{
    if (!position || !std::isfinite(position->x) || position->x < legacyDayOrigin || position->x > 1e15)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(position->x - legacyDayOrigin));
}

bool precedes(const Item &a, const Item &b)
{
    if (a.order != b.order)
        return a.order < b.order;
    if (a.note.createdAt != b.note.createdAt)
        return a.note.createdAt < b.note.createdAt;
    return uuidText(a.note.id) < uuidText(b.note.id);
}

void sortWithinDay(std::vector<Item> &items)
{
    std::stable_sort(items.begin(), items.end(), precedes);
}

} // namespace vossel::ScheduleCanvasLayout
