#pragma once

#include "vossel/App/Published.h"

#include <QPointF>
#include <QUuid>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// The fast-changing state of one card: where it is while carried and how it is shown.
// A card view observes only its own motion.
class CanvasCardMotion
{
public:
    ObjectWillChange objectWillChange;
    Published<std::optional<QPointF>> position{&objectWillChange};
    Published<bool> isLifted{&objectWillChange, false};
    Published<bool> isArchivePreview{&objectWillChange, false};
    Published<bool> isSelected{&objectWillChange, false};
    Published<bool> isDimmed{&objectWillChange, false};
};

// One canvas screen's card motions with the selection, the group and the tag highlight.
// Flags are written only when they change, so each operation notifies only the cards
// whose state really changed. Main thread only.
class CanvasCardMotionStore
{
public:
    struct GroupToggle
    {
        int event = 0;
        QUuid id;
        friend bool operator==(const GroupToggle &, const GroupToggle &) = default;
    };

    // The card's motion, made on first use with the selection and dimming rules applied.
    const std::shared_ptr<CanvasCardMotion> &motion(const QUuid &id);
    void refreshSelection(const QUuid &id);
    void select(const std::optional<QUuid> &id);
    void setGroup(const std::set<QUuid> &group);
    void setLitIDs(const std::optional<std::set<QUuid>> &lit);
    void lift(const QUuid &id, QPointF point);
    void land(const QUuid &id);
    // Forgets every other card's motion, leaving the removed ones at rest.
    void prune(const std::set<QUuid> &keeping);

    const std::optional<QUuid> &selectedID() const { return m_selectedID; }
    const std::set<QUuid> &group() const { return m_group; }
    const std::optional<std::set<QUuid>> &litIDs() const { return m_litIDs; }
    bool hasMotion(const QUuid &id) const { return m_motions.count(id) > 0; }
    std::size_t motionCount() const { return m_motions.size(); }

    // The last group toggle the canvas handled; it ignores a repeat of the same one.
    std::optional<GroupToggle> lastGroupToggle;

private:
    bool isSelected(const QUuid &id) const { return m_selectedID == id || m_group.count(id) > 0; }
    bool isDimmed(const QUuid &id) const { return m_litIDs && !m_litIDs->count(id); }

    std::map<QUuid, std::shared_ptr<CanvasCardMotion>> m_motions;
    std::optional<QUuid> m_selectedID;
    std::set<QUuid> m_group;
    std::optional<std::set<QUuid>> m_litIDs;
};

} // namespace vossel
