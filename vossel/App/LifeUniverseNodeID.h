#pragma once

#include <QUuid>
#include <compare>

namespace vossel {

// A node of the life map: a past-life entry, a goal, or the birth.
struct LifeUniverseNodeID
{
    enum class Kind { history, goal, birth };
    Kind kind = Kind::birth;
    QUuid id;

    static LifeUniverseNodeID history(const QUuid &id) { return {Kind::history, id}; }
    static LifeUniverseNodeID goal(const QUuid &id) { return {Kind::goal, id}; }
    static LifeUniverseNodeID birth() { return {Kind::birth, {}}; }

    friend bool operator==(const LifeUniverseNodeID &, const LifeUniverseNodeID &) = default;
    friend auto operator<=>(const LifeUniverseNodeID &a, const LifeUniverseNodeID &b)
    {
        if (a.kind != b.kind)
            return a.kind <=> b.kind;
        if (a.id == b.id)
            return std::strong_ordering::equal;
        return a.id < b.id ? std::strong_ordering::less : std::strong_ordering::greater;
    }
};

} // namespace vossel
