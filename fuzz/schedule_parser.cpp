// Feeds random memo texts, reference dates, time zones and previous events to the
// schedule parser, then parses again a year later with its own answer (moved, stretched,
// re-anchored) as the previous events, as the application does on every edit.
#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Schedule/NoteScheduleParser.h"

#include <QUuid>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace vossel;

namespace {

class Bytes
{
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte()
    {
        return m_pos < m_size ? m_data[m_pos++] : 0;
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return v;
    }
    double rawDouble()
    {
        uint64_t bits = (uint64_t(u32()) << 32) | u32();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // The rest as UTF-16 code units (lone surrogates included).
    QString rest()
    {
        QString out;
        while (m_pos + 1 < m_size) {
            out.append(QChar(char16_t(m_data[m_pos] | (m_data[m_pos + 1] << 8))));
            m_pos += 2;
        }
        m_pos = m_size;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

const Calendar &calendarNumber(uint8_t n)
{
    static const std::array<Calendar, 6> calendars = {
        *Calendar::gregorian(QStringLiteral("Asia/Seoul")),       *Calendar::gregorian(QStringLiteral("UTC")),
        *Calendar::gregorian(QStringLiteral("America/New_York")), *Calendar::gregorian(QStringLiteral("Pacific/Kiritimati")),
        *Calendar::gregorian(QStringLiteral("Australia/Lord_Howe")), *Calendar::gregorian(QStringLiteral("America/Santiago")),
    };
    return calendars[n % calendars.size()];
}

Date referenceDate(Bytes &in)
{
    const uint8_t kind = in.byte();
    switch (kind % 8) {
    case 0:
        return Date{in.rawDouble()}; // anything, NaN and infinities included
    case 1:
        return Date{std::numeric_limits<double>::quiet_NaN()};
    default:
        // Mostly 1970 … 2106, where memos live.
        return Date{double(in.u32()) + double(in.byte()) / 256.0};
    }
}

// A previous event made from a parsed one, changed the ways a user or a stored row might.
NoteScheduleEvent changed(NoteScheduleEvent e, Bytes &in, const QUuid &otherMemo)
{
    const uint8_t how = in.byte();
    if (how & 1)
        e.start = e.start.addingSeconds(double(int32_t(in.u32()) % 400000));
    if (how & 2)
        e.end = e.start.addingSeconds(double(int32_t(in.u32()) % 400000));
    if (how & 4)
        e.dismissedAt = Date{double(in.u32())};
    if (how & 8)
        e.isManual = true;
    if ((how & 16) && e.holidayAnchor) {
        e.holidayAnchor->referenceYear += int8_t(in.byte());
        e.holidayAnchor->resolvedYear += int8_t(in.byte()) % 3;
    }
    if (how & 32)
        e.isAllDay = !e.isAllDay;
    if (how & 64)
        e.noteID = otherMemo;
    if (how & 128)
        e.start = Date{in.rawDouble()};
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Bytes in(data, size);
    const Calendar &calendar = calendarNumber(in.byte());
    const Date first = referenceDate(in);
    const Date second = referenceDate(in);
    const uint8_t changes = in.byte() % 16;
    const uint8_t titleLength = in.byte();

    QString text = in.rest();
    Note note;
    note.id = QUuid(0x6f9619ff, 0x8b86, 0xd011, 0xb4, 0x2d, 0x00, 0xc0, 0x4f, 0xc9, 0x64, 0xff);
    note.title = text.left(titleLength % 32);
    note.body = text.mid(titleLength % 32);
    const QUuid otherMemo(0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb);

    std::vector<NoteScheduleEvent> previous = NoteScheduleParser::events(note, first, calendar, {});
    previous.push_back(NoteScheduleEvent::manual(note.id, QStringLiteral("손으로"), note.body.left(8), first, second));
    previous.push_back(NoteScheduleEvent::fromAI(note.id, QStringLiteral("AI"), QString(), second, first, true));
    // Change a few of them with the first bytes again, so that changes follow the input.
    Bytes again(data, size);
    for (size_t i = 0; i < changes && !previous.empty(); ++i) {
        const size_t at = again.byte() % previous.size();
        previous.push_back(changed(previous[at], again, otherMemo));
    }
    const auto events = NoteScheduleParser::events(note, second, calendar, previous);

    // What every answer keeps to, whatever the input.
    size_t parsed = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const NoteScheduleEvent &e = events[i];
        if (e.noteID != note.id)
            __builtin_trap();
        if (!e.isManual) {
            ++parsed;
            if (!(e.end > e.start) || !e.id.startsWith(u"6f9619ff-8b86-d011-b42d-00c04fc964ff:schedule:"))
                __builtin_trap();
        }
        if (i > 0 && events[i - 1].start.secondsSince1970 > e.start.secondsSince1970)
            __builtin_trap();
    }
    if (parsed > size_t(NoteScheduleParser::maximumEvents))
        __builtin_trap();
    if (!second.isFinite() && parsed != 0)
        __builtin_trap();
    return 0;
}
