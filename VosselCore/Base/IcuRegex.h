#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace vossel {

// A regular expression in ICU syntax, matched over UTF-16 text; every range it reports
// is a UTF-16 offset and length into the searched text.
class IcuRegex
{
public:
    enum Option : unsigned { none = 0, caseInsensitive = 1, dotMatchesLineSeparators = 2,
                             anchorsMatchLines = 4, allowCommentsAndWhitespace = 8 };

    struct Range
    {
        qsizetype location = -1; // -1: the group did not take part
        qsizetype length = 0;
        bool found() const { return location >= 0; }
        friend bool operator==(const Range &, const Range &) = default;
    };
    struct Match
    {
        std::vector<Range> groups; // [0] is the whole match
        Range range() const { return groups.front(); }
        QString captured(QStringView text, size_t group) const;
    };

    // No value when the pattern is not valid ICU syntax.
    static std::optional<IcuRegex> compile(const QString &pattern, unsigned options = none);
    // For patterns that are constants of the program: an invalid one is a programming error.
    static IcuRegex constant(const QString &pattern, unsigned options = none);

    IcuRegex(const IcuRegex &);
    IcuRegex &operator=(const IcuRegex &);
    IcuRegex(IcuRegex &&) noexcept;
    IcuRegex &operator=(IcuRegex &&) noexcept;
    ~IcuRegex();

    std::vector<Match> matches(QStringView text, qsizetype from = 0, qsizetype length = -1) const;
    std::optional<Match> firstMatch(QStringView text, qsizetype from = 0, qsizetype length = -1) const;
    bool matchesWhole(QStringView text) const;
    bool contains(QStringView text) const { return firstMatch(text).has_value(); }
    // Replaces every match; the template uses ICU's "$1" group references.
    QString replacingMatches(QStringView text, const QString &replacementTemplate) const;

private:
    explicit IcuRegex(std::unique_ptr<icu::RegexPattern> pattern);
    std::unique_ptr<icu::RegexPattern> m_pattern;
};

} // namespace vossel
