#include "VosselCore/Base/Date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vossel {

Date Date::now()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Date{double(us) / 1e6};
}

bool Date::isFinite() const
{
    return std::isfinite(secondsSince1970);
}

namespace {

// Days from 1970-01-01 to a proleptic Gregorian civil date (Howard Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

constexpr void civilFromDays(long long z, long long &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long long y, unsigned m)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

bool Date::isCalendarRepresentable() const
{
    return isFinite() && std::fabs(secondsSince1970) <= maximumCalendarSeconds;
}

QString Date::iso8601(bool fractionalSeconds) const
{
    if (!isCalendarRepresentable())
        return {};
    double whole = std::floor(secondsSince1970);
    long long millis = std::llround((secondsSince1970 - whole) * 1000.0);
    if (millis == 1000) {
        whole += 1;
        millis = 0;
    }
    const long long total = (long long)whole;
    long long days = total / 86400;
    long long rem = total % 86400;
    if (rem < 0) {
        rem += 86400;
        days -= 1;
    }
    long long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[64];
    if (fractionalSeconds)
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", y, m, d, rem / 3600,
                      (rem / 60) % 60, rem % 60, millis);
    else
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", y, m, d, rem / 3600,
                      (rem / 60) % 60, rem % 60);
    return QString::fromLatin1(buf);
}

std::optional<Date> Date::parseISO8601(QStringView t)
{
    auto digits = [&](qsizetype at, int n, int &out) {
        if (at + n > t.size())
            return false;
        out = 0;
        for (int i = 0; i < n; ++i) {
            const char16_t c = t[at + i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || t.size() < 20 || t[4] != u'-' || !digits(5, 2, month) || t[7] != u'-'
        || !digits(8, 2, day) || t[10] != u'T' || !digits(11, 2, hour) || t[13] != u':'
        || !digits(14, 2, minute) || t[16] != u':' || !digits(17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || unsigned(day) > daysInMonth(year, unsigned(month)) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    qsizetype at = 19;
    double fraction = 0;
    if (t[at] == u'.') {
        ++at;
        double scale = 0.1;
        const qsizetype start = at;
        while (at < t.size() && t[at] >= u'0' && t[at] <= u'9') {
            fraction += (t[at].unicode() - u'0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start)
            return std::nullopt;
    }
    if (at >= t.size())
        return std::nullopt;
    int offsetSeconds = 0;
    if (t[at] == u'Z') {
        ++at;
    } else if (t[at] == u'+' || t[at] == u'-') {
        const int sign = t[at] == u'+' ? 1 : -1;
        int oh, om;
        if (!digits(at + 1, 2, oh))
            return std::nullopt;
        qsizetype next = at + 3;
        if (next < t.size() && t[next] == u':')
            ++next;
        if (!digits(next, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = sign * (oh * 3600 + om * 60);
        at = next + 2;
    } else {
        return std::nullopt;
    }
    if (at != t.size())
        return std::nullopt;
    const long long days = daysFromCivil(year, unsigned(month), unsigned(day));
    const double seconds = double(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds) + fraction;
    return Date{seconds};
}

} // namespace vossel
