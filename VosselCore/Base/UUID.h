#pragma once

#include <QHash>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace vossel {

// UUIDs cross every boundary (database, JSON, URLs) as 36-character hyphenated text,
// written upper-case. Parsing accepts either case and nothing else: no braces, no
// missing hyphens, no surrounding space (QUuid::fromString would take all of those).
std::optional<QUuid> parseUUID(QStringView text);
QString uuidText(const QUuid &id);
QUuid newUUID();

} // namespace vossel

template<>
struct std::hash<QUuid>
{
    size_t operator()(const QUuid &id) const noexcept { return qHash(id); }
};
