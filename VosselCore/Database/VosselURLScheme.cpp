#include "VosselCore/Database/VosselURLScheme.h"

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Base/UnicodeText.h"

namespace vossel::VosselURLScheme {

namespace {

// The link's components when it parses and carries a known scheme.
std::optional<URLComponents> knownComponents(const QString &link)
{
    auto components = URLComponents::parse(link);
    if (!components || !isKnownScheme(components->scheme()))
        return std::nullopt;
    return components;
}

} // namespace

bool isKnownScheme(const std::optional<QString> &scheme)
{
    if (!scheme)
        return false;
    const QString lowered = text::lowercased(*scheme);
    if (lowered == text::lowercased(current))
        return true;
    for (QStringView earlier : previous)
        if (lowered == earlier)
            return true;
    return false;
}

QString canonicalLink(const QString &link)
{
    auto components = knownComponents(link);
    if (!components || !components->setScheme(text::lowercased(current)))
        return link;
    return components->string().value_or(link);
}

bool sameLink(const QString &a, const QString &b)
{
    return canonicalLink(a) == canonicalLink(b);
}

std::vector<QString> variants(const QString &link)
{
    auto components = knownComponents(link);
    if (!components)
        return {link};
    std::vector<QString> links;
    std::vector<QStringView> schemes{current};
    schemes.insert(schemes.end(), previous.begin(), previous.end());
    for (QStringView scheme : schemes) {
        if (!components->setScheme(scheme.toString()))
            continue;
        if (auto text = components->string())
            links.push_back(*text);
    }
    return links;
}

bool isCurrent(const QString &link)
{
    const auto components = URLComponents::parse(link);
    return components && components->scheme() && *components->scheme() == current;
}

} // namespace vossel::VosselURLScheme
