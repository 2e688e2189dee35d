#include "VosselCore/Database/VosselURLScheme+Links.h"

#include "VosselCore/Base/URLComponents.h"

namespace vossel::VosselURLScheme {

namespace {

QString currentScheme()
{
    return QString::fromUtf16(current);
}

// The link's components when it parses and carries a known scheme.
std::optional<URLComponents> knownComponents(const QString &link)
{
    auto components = URLComponents::parse(link);
    if (!components || !isKnownScheme(components->scheme()))
        return std::nullopt;
    return components;
}

} // namespace

QString canonicalLink(const QString &link)
{
    auto components = knownComponents(link);
    if (!components || !components->setScheme(currentScheme().toLower()))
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
    QStringList schemes{currentScheme()};
    for (QStringView earlier : previous)
        schemes.append(earlier.toString());
    std::vector<QString> links;
    for (const QString &scheme : schemes) {
        if (!components->setScheme(scheme))
            continue;
        if (auto text = components->string())
            links.push_back(*text);
    }
    return links;
}

bool isCurrent(const QString &link)
{
    const auto components = URLComponents::parse(link);
    return components && components->scheme() && *components->scheme() == currentScheme();
}

} // namespace vossel::VosselURLScheme
