#include "VosselCore/Daily/NoteReadingOrigin.h"

#include <QDate>

namespace vossel {

bool NoteReadingOrigin::isValidDayKey(const QString &text)
{
    if (text.size() != 10)
        return false;
    int fields[3] = {0, 0, 0};
    int field = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const char16_t u = text[i].unicode();
        if (i == 4 || i == 7) {
            if (u != u'-')
                return false;
            ++field;
        } else if (u >= u'0' && u <= u'9') {
            fields[field] = fields[field] * 10 + (u - u'0');
        } else {
            return false;
        }
    }
    const int year = fields[0], month = fields[1], day = fields[2];
    // QDate is the proleptic Gregorian calendar, which is the rule's calendar for year >= 1.
    return year >= 1 && QDate::isValid(year, month, day);
}

Json NoteReadingOrigin::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("reading"), reading.toJson());
    o.set(QStringLiteral("dayKey"), Json(dayKey));
    return o;
}

NoteReadingOrigin NoteReadingOrigin::fromJson(const QJsonObject &o)
{
    NoteReadingOrigin origin;
    origin.reading = DailyReading::fromJson(json::object(o, QStringLiteral("reading")));
    origin.dayKey = json::string(o, QStringLiteral("dayKey"));
    return origin;
}

} // namespace vossel
