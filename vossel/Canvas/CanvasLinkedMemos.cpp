#include "vossel/Canvas/CanvasLinkedMemos.h"

#include <deque>
#include <set>

namespace vossel {

CanvasLinkedMemos CanvasLinkedMemos::collect(const QUuid &noteID,
                                             const std::map<QUuid, std::vector<NoteConnection>> &connections)
{
    auto neighbours = [&](const QUuid &id) {
        std::vector<QUuid> out;
        const auto found = connections.find(id);
        if (found == connections.end())
            return out;
        for (const NoteConnection &c : found->second) {
            if (c.isHidden)
                continue;
            const QUuid other = c.sourceID == id ? c.targetID : c.targetID == id ? c.sourceID : QUuid();
            if (!other.isNull() && other != id)
                out.push_back(other);
        }
        return out;
    };
    CanvasLinkedMemos links;
    std::set<QUuid> seen{noteID};
    std::deque<QUuid> queue;
    for (const QUuid &id : neighbours(noteID))
        if (seen.insert(id).second) {
            links.direct.push_back(id);
            queue.push_back(id);
        }
    links.group = links.direct;
    while (!queue.empty()) {
        const QUuid id = queue.front();
        queue.pop_front();
        for (const QUuid &next : neighbours(id))
            if (seen.insert(next).second) {
                links.group.push_back(next);
                queue.push_back(next);
            }
    }
    return links;
}

} // namespace vossel
