#include "VosselCore/Note/UserCountry.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <memory>
#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/region.h>
#include <unicode/strenum.h>

namespace vossel {

namespace {

// Codes of areas that are not countries a person lives in.
constexpr std::array<const char16_t *, 9> excludedCodes = {u"AC", u"CP", u"CQ", u"DG", u"EA",
                                                           u"IC", u"QO", u"TA", u"XK"};

bool isTwoUpperCaseLetters(QStringView code)
{
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// The codes in code-point order (two ASCII letters sort the same in UTF-16).
const std::vector<QString> &supportedCodes()
{
    // A function-local static is built once, safely across threads.
    static const std::vector<QString> codes = [] {
        QSet<QString> found;
        for (URegionType type : {URGN_WORLD, URGN_CONTINENT, URGN_SUBCONTINENT, URGN_TERRITORY}) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::StringEnumeration> regions(icu::Region::getAvailable(type, status));
            if (U_FAILURE(status) || !regions)
                continue;
            while (const char *code = regions->next(nullptr, status)) {
                if (U_FAILURE(status))
                    break;
                const QString text = QString::fromLatin1(code);
                if (isTwoUpperCaseLetters(text))
                    found.insert(text);
            }
        }
        for (const char16_t *excluded : excludedCodes)
            found.remove(QString::fromUtf16(excluded));
        std::vector<QString> sorted(found.begin(), found.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return codes;
}

} // namespace

std::optional<UserCountry> UserCountry::parse(QStringView rawValue)
{
    // Only ASCII letters can make a supported code, so ASCII upper-casing is enough.
    QString code = rawValue.toString();
    for (QChar &c : code)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    const std::vector<QString> &codes = supportedCodes();
    if (!std::binary_search(codes.begin(), codes.end(), code))
        return std::nullopt;
    return UserCountry(code);
}

const std::vector<UserCountry> &UserCountry::allCountries()
{
    static const std::vector<UserCountry> all = [] {
        std::vector<UserCountry> out;
        for (const QString &code : supportedCodes())
            out.push_back(UserCountry(code));
        return out;
    }();
    return all;
}

QString UserCountry::localizedName(QStringView locale) const
{
    QString tag = locale.toString();
    tag.replace(u'_', u'-');
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status))
        return m_rawValue;
    // Without substitution the display names come back empty where the locale has none.
    UDisplayContext contexts[] = {UDISPCTX_NO_SUBSTITUTE};
    const std::unique_ptr<icu::LocaleDisplayNames> names(icu::LocaleDisplayNames::createInstance(icuLocale, contexts, 1));
    if (!names)
        return m_rawValue;
    icu::UnicodeString name;
    names->regionDisplayName(m_rawValue.toLatin1().constData(), name);
    if (name.isBogus() || name.isEmpty())
        return m_rawValue;
    return QString(reinterpret_cast<const QChar *>(name.getBuffer()), name.length());
}

} // namespace vossel
