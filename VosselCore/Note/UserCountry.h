#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

// The country the user lives in, as a supported two-letter region code. The supported
// codes are the two-letter ISO regions of the locale data, without the nine codes of
// special areas (AC, CP, CQ, DG, EA, IC, QO, TA, XK).
class UserCountry
{
public:
    // Upper-cases the text ("kr" reads as "KR"); no value for an unsupported code.
    static std::optional<UserCountry> parse(QStringView rawValue);

    const QString &rawValue() const { return m_rawValue; }

    // Every supported code once, in code-point order. Built once, on first use.
    static const std::vector<UserCountry> &allCountries();

    // The locale's display name for the region ("대한민국" for KR in "ko"); the code
    // itself when the locale has no name for it. The locale is an ICU or BCP-47
    // identifier such as "ko_KR" or "en-US".
    QString localizedName(QStringView locale) const;

    friend bool operator==(const UserCountry &, const UserCountry &) = default;
    friend auto operator<=>(const UserCountry &a, const UserCountry &b) { return a.m_rawValue.compare(b.m_rawValue) <=> 0; }

private:
    explicit UserCountry(QString rawValue) : m_rawValue(std::move(rawValue)) {}
    QString m_rawValue;
};

} // namespace vossel

template<>
struct std::hash<vossel::UserCountry>
{
    size_t operator()(const vossel::UserCountry &c) const noexcept { return qHash(c.rawValue()); }
};
