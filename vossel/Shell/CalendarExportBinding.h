#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/Shell/ShellModelHooks.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// One memo schedule event as the calendar export writes it.
struct CalendarExportEvent
{
    QString id;
    QUuid noteID;
    QString title;
    Date start;
    Date end;
    bool isAllDay = false;
    std::optional<std::int64_t> alertOffsetMinutes;
    std::optional<QString> body;
    friend bool operator==(const CalendarExportEvent &, const CalendarExportEvent &) = default;
};

// What the binding asks of the calendar exporter.
class CalendarExportSink
{
public:
    virtual ~CalendarExportSink() = default;
    virtual void excludeSecureCards(const std::set<QUuid> &noteIDs) = 0;
    virtual void replaceSourceEvents(const std::vector<CalendarExportEvent> &events) = 0;
    virtual void updateSourceEvents(const QUuid &noteID, const std::vector<CalendarExportEvent> &events) = 0;
};

// Keeps the calendar export in step with the memos' schedule events: bound once, at the
// library window's first appearance; secure cards never reach the calendar.
class CalendarExportBinding
{
public:
    // Each event with its memo's body trimmed (none when the memo is gone), in order.
    static std::vector<CalendarExportEvent> exportEvents(const std::vector<NoteScheduleEvent> &events,
                                                         const ShellModelHooks &model);

    bool isBound() const { return m_bound; }
    // Once: excludes the secure cards and hands over every stored event (when the store can
    // read them; a failed read is dropped).
    void bind(ShellModelHooks &model, CalendarExportSink &sink,
              const std::function<std::vector<NoteScheduleEvent>()> &storedEvents);
    // The model saved one memo's events.
    void eventsDidChange(const QUuid &noteID, const std::vector<NoteScheduleEvent> &events);
    // The model reloaded all events.
    void eventsDidReload(const std::vector<NoteScheduleEvent> &events);

private:
    std::set<QUuid> secureCardIDs() const;

    bool m_bound = false;
    ShellModelHooks *m_model = nullptr;
    CalendarExportSink *m_sink = nullptr;
};

} // namespace vossel
