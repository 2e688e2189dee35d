#include "vossel/Shell/CalendarExportBinding.h"

#include "VosselCore/Base/UnicodeText.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCalendarExport, "vossel.shell.calendar")

namespace vossel {

std::vector<CalendarExportEvent> CalendarExportBinding::exportEvents(const std::vector<NoteScheduleEvent> &events,
                                                                     const ShellModelHooks &model)
{
    std::vector<CalendarExportEvent> result;
    result.reserve(events.size());
    for (const NoteScheduleEvent &e : events) {
        const auto note = ShellModelHooks::call(model.note, std::optional<Note>(), e.noteID);
        result.push_back({e.id, e.noteID, e.title, e.start, e.end, e.isAllDay, e.alertOffsetMinutes,
                          note ? std::optional<QString>(text::trimmed(note->body)) : std::nullopt});
    }
    return result;
}

std::set<QUuid> CalendarExportBinding::secureCardIDs() const
{
    std::set<QUuid> ids;
    for (const Note &note : ShellModelHooks::call(m_model->notes, std::vector<Note>()))
        if (note.isSecureCard())
            ids.insert(note.id);
    return ids;
}

void CalendarExportBinding::bind(ShellModelHooks &model, CalendarExportSink &sink,
                                 const std::function<std::vector<NoteScheduleEvent>()> &storedEvents)
{
    if (m_bound)
        return;
    m_bound = true;
    m_model = &model;
    m_sink = &sink;
    sink.excludeSecureCards(secureCardIDs());
    if (!storedEvents || !ShellModelHooks::call(model.store, false))
        return;
    try {
        sink.replaceSourceEvents(exportEvents(storedEvents(), model));
    } catch (const std::exception &error) {
        qCInfo(lcCalendarExport) << "schedule events not read:" << error.what();
    }
}

void CalendarExportBinding::eventsDidChange(const QUuid &noteID, const std::vector<NoteScheduleEvent> &events)
{
    if (!m_model || !m_sink)
        return;
    const auto note = ShellModelHooks::call(m_model->note, std::optional<Note>(), noteID);
    if (note && note->isSecureCard()) {
        m_sink->excludeSecureCards({noteID});
        return;
    }
    m_sink->updateSourceEvents(noteID, exportEvents(events, *m_model));
}

void CalendarExportBinding::eventsDidReload(const std::vector<NoteScheduleEvent> &events)
{
    if (!m_model || !m_sink)
        return;
    m_sink->excludeSecureCards(secureCardIDs());
    m_sink->replaceSourceEvents(exportEvents(events, *m_model));
}

} // namespace vossel
