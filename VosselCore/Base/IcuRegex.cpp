#include "VosselCore/Base/IcuRegex.h"

#include "VosselCore/Base/UnicodeText.h"

#include <unicode/regex.h>

namespace vossel {

QString IcuRegex::Match::captured(QStringView text, size_t group) const
{
    if (group >= groups.size() || !groups[group].found())
        return {};
    return text.mid(groups[group].location, groups[group].length).toString();
}

IcuRegex::IcuRegex(std::unique_ptr<icu::RegexPattern> pattern) : m_pattern(std::move(pattern)) {}
IcuRegex::IcuRegex(const IcuRegex &o) : m_pattern(o.m_pattern->clone()) {}
IcuRegex &IcuRegex::operator=(const IcuRegex &o)
{
    if (this != &o)
        m_pattern.reset(o.m_pattern->clone());
    return *this;
}
IcuRegex::IcuRegex(IcuRegex &&) noexcept = default;
IcuRegex &IcuRegex::operator=(IcuRegex &&) noexcept = default;
IcuRegex::~IcuRegex() = default;

std::optional<IcuRegex> IcuRegex::compile(const QString &pattern, unsigned options)
{
    uint32_t flags = 0;
    if (options & caseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & dotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options & anchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options & allowCommentsAndWhitespace)
        flags |= UREGEX_COMMENTS;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> p(
        icu::RegexPattern::compile(text::alias(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !p)
        return std::nullopt;
    return IcuRegex(std::move(p));
}

IcuRegex IcuRegex::constant(const QString &pattern, unsigned options)
{
    auto r = compile(pattern, options);
    if (!r)
        qFatal("invalid built-in pattern: %s", qPrintable(pattern));
    return std::move(*r);
}

std::vector<IcuRegex::Match> IcuRegex::matches(QStringView text, qsizetype from, qsizetype length) const
{
    std::vector<Match> out;
    if (length < 0)
        length = text.size() - from;
    if (from < 0 || from + length > text.size())
        return out;
    icu::UnicodeString s = text::alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(m_pattern->matcher(s, status));
    if (U_FAILURE(status))
        return out;
    m->region(int32_t(from), int32_t(from + length), status);
    while (U_SUCCESS(status) && m->find(status)) {
        Match match;
        const int32_t n = m->groupCount();
        for (int32_t g = 0; g <= n; ++g) {
            const int32_t start = m->start(g, status);
            const int32_t end = m->end(g, status);
            if (U_FAILURE(status))
                return out;
            match.groups.push_back(start < 0 ? Range{} : Range{start, end - start});
        }
        out.push_back(std::move(match));
    }
    return out;
}

std::optional<IcuRegex::Match> IcuRegex::firstMatch(QStringView text, qsizetype from, qsizetype length) const
{
    if (length < 0)
        length = text.size() - from;
    if (from < 0 || from + length > text.size())
        return std::nullopt;
    icu::UnicodeString s = text::alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(m_pattern->matcher(s, status));
    if (U_FAILURE(status))
        return std::nullopt;
    m->region(int32_t(from), int32_t(from + length), status);
    if (U_FAILURE(status) || !m->find(status))
        return std::nullopt;
    Match match;
    for (int32_t g = 0; g <= m->groupCount(); ++g) {
        const int32_t start = m->start(g, status);
        const int32_t end = m->end(g, status);
        match.groups.push_back(start < 0 ? Range{} : Range{start, end - start});
    }
    if (U_FAILURE(status))
        return std::nullopt;
    return match;
}

bool IcuRegex::matchesWhole(QStringView text) const
{
    icu::UnicodeString s = text::alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(m_pattern->matcher(s, status));
    if (U_FAILURE(status))
        return false;
    const bool r = m->matches(status);
    return U_SUCCESS(status) && r;
}

QString IcuRegex::replacingMatches(QStringView text, const QString &replacementTemplate) const
{
    icu::UnicodeString s = text::alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(m_pattern->matcher(s, status));
    if (U_FAILURE(status))
        return text.toString();
    icu::UnicodeString out = m->replaceAll(text::alias(replacementTemplate), status);
    return U_FAILURE(status) ? text.toString() : text::fromICU(out);
}

} // namespace vossel
