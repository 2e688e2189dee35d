#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace vossel {

const std::shared_ptr<CanvasCardMotion> &CanvasCardMotionStore::motion(const QUuid &id)
{
    auto it = m_motions.find(id);
    if (it != m_motions.end())
        return it->second;
    auto made = std::make_shared<CanvasCardMotion>();
    made->isSelected.setInitial(isSelected(id));
    made->isDimmed.setInitial(isDimmed(id));
    return m_motions.emplace(id, std::move(made)).first->second;
}

void CanvasCardMotionStore::refreshSelection(const QUuid &id)
{
    const bool selected = isSelected(id);
    CanvasCardMotion *m = nullptr;
    if (selected) {
        m = motion(id).get();
    } else {
        auto it = m_motions.find(id);
        if (it == m_motions.end())
            return;
        m = it->second.get();
    }
    m->isSelected.setIfChanged(selected);
}

void CanvasCardMotionStore::select(const std::optional<QUuid> &id)
{
    const auto previous = std::exchange(m_selectedID, id);
    if (previous && previous != id)
        refreshSelection(*previous);
    if (id)
        refreshSelection(*id);
}

void CanvasCardMotionStore::setGroup(const std::set<QUuid> &group)
{
    if (group == m_group)
        return;
    std::vector<QUuid> changed;
    std::set_symmetric_difference(m_group.begin(), m_group.end(), group.begin(), group.end(), std::back_inserter(changed));
    m_group = group;
    for (const auto &id : changed)
        refreshSelection(id);
}

void CanvasCardMotionStore::setLitIDs(const std::optional<std::set<QUuid>> &lit)
{
    if (lit == m_litIDs)
        return;
    m_litIDs = lit;
    for (auto &[id, m] : m_motions)
        m->isDimmed.setIfChanged(isDimmed(id));
}

void CanvasCardMotionStore::lift(const QUuid &id, QPointF point)
{
    const auto &m = motion(id);
    m->position = point;
    m->isArchivePreview.setIfChanged(false);
    m->isLifted.setIfChanged(true);
}

void CanvasCardMotionStore::land(const QUuid &id)
{
    auto it = m_motions.find(id);
    if (it == m_motions.end())
        return;
    auto &m = *it->second;
    m.position = std::nullopt;
    m.isLifted.setIfChanged(false);
    m.isArchivePreview.setIfChanged(false);
}

void CanvasCardMotionStore::prune(const std::set<QUuid> &keeping)
{
    for (auto it = m_motions.begin(); it != m_motions.end();) {
        if (keeping.count(it->first)) {
            ++it;
            continue;
        }
        auto removed = std::move(it->second);
        it = m_motions.erase(it);
        removed->position = std::nullopt;
        removed->isLifted = false;
        removed->isArchivePreview = false;
    }
}

} // namespace vossel
