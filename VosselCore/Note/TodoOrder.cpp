#include "VosselCore/Note/TodoOrder.h"

#include "VosselCore/Base/UUID.h"

#include <algorithm>
#include <unordered_set>

namespace vossel::TodoOrder {

std::vector<QUuid> reconciled(const std::vector<QUuid> &stored, const std::vector<QUuid> &pendingIDs)
{
    const std::unordered_set<QUuid> pending(pendingIDs.begin(), pendingIDs.end());
    std::unordered_set<QUuid> taken;
    std::vector<QUuid> out;
    out.reserve(pending.size());
    const auto take = [&](const QUuid &id) {
        if (pending.count(id) && taken.insert(id).second)
            out.push_back(id);
    };
    for (const QUuid &id : stored)
        take(id);
    for (const QUuid &id : pendingIDs)
        take(id);
    return out;
}

std::vector<QUuid> moving(const QUuid &id, const std::optional<QUuid> &before, const std::vector<QUuid> &order)
{
    const auto contains = [&](const QUuid &x) { return std::find(order.begin(), order.end(), x) != order.end(); };
    if (!contains(id) || (before && (*before == id || !contains(*before))))
        return order;
    std::vector<QUuid> out;
    out.reserve(order.size());
    std::copy_if(order.begin(), order.end(), std::back_inserter(out), [&](const QUuid &x) { return x != id; });
    if (!before)
        out.push_back(id);
    else
        out.insert(std::find(out.begin(), out.end(), *before), id);
    return out;
}

} // namespace vossel::TodoOrder
