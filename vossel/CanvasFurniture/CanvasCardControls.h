#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CardFaces/CanvasCardFaceAccessibility.h"

#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The two buttons of a secure card.
enum class SecureCardCanvasControl { key, settings };

// One card's control: the hot rectangle over its face that takes a press. Pooled records,
// not widgets; the canvas hit-tests them and runs `action` on a press.
struct CanvasCardControl
{
    QUuid noteID;
    CanvasCardControlKey kind;
    QRectF frame;
    bool hidden = false;
    bool pressed = false;
    std::function<void()> action;
};

// What the position pin needs of the card menu's actions.
struct CanvasCardPositionPinActions
{
    bool canWrite = false;
    std::function<bool(const QUuid &)> isLocked;
    std::function<void(const QUuid &, bool locked)> setLocked;
};

struct CanvasCardControlCallbacks
{
    std::function<void(const QUuid &)> onOpenCard;
    std::function<bool(const QUuid &, int line)> onToggleCardChecklist;
    std::function<void(const QUuid &)> onOpenCardWindow;
    std::function<void(const QUuid &, SecureCardCanvasControl)> onSecureCardKey;
    std::function<void(const QUuid &)> onDeleteCard;
    std::function<void(const QUuid &)> onPlayCardMedia;
    std::function<void(const QUuid &, CanvasCardFooterAction)> onCardFooterAction;
};

// Keeps the card controls in step with the card-region table: which controls each mounted
// card gets, reuse from a pool of at most 600, following a live move, and running the
// callback of a pressed control. Only the controls of changed regions are touched.
class CanvasCardControls
{
public:
    static constexpr std::size_t spareLimit = 600;

    struct Key
    {
        QUuid id;
        CanvasCardControlKey kind;
        friend bool operator==(const Key &, const Key &) = default;
        friend bool operator<(const Key &a, const Key &b);
    };

    // Bits of the enabled kinds.
    enum KindBit : std::uint8_t {
        openBit = 1,
        openWindowBit = 2,
        deleteBit = 4,
        mediaBit = 8,
        footerBit = 16,
        secureBit = 32,
        positionPinBit = 64,
    };

    // Every key a card can have, in the fixed order: the seven plain kinds, then the eight
    // footer actions.
    static std::array<Key, 15> controlKeys(const QUuid &id);

    // The bridge's update: callbacks, regions (when `regionsChanged`), pin actions and the
    // mounted ids (none: every region's card).
    void update(const std::vector<CanvasCardRegion> &regions, bool regionsChanged,
                const std::optional<std::set<QUuid>> &activeIDs, const CanvasCardControlCallbacks &callbacks,
                const std::optional<CanvasCardPositionPinActions> &pinActions);

    void reconcileControls(const CanvasCardRegion &region);
    void placeControl(const Key &key, const QRectF &rect);
    void retireControl(const Key &key);
    void performControlAction(const Key &key);
    // A card moves live: its controls follow without being created or retired.
    void moveCardRegion(const CanvasCardRegion &region);

    // The control of `key` when it takes a press at `point`: shown, containing the point,
    // and its card's region is the first at the point.
    const CanvasCardControl *cardControl(const QUuid &id, const CanvasCardControlKey &kind, QPointF point) const;
    // The control under `point` of the card whose region comes first there.
    const CanvasCardControl *controlAt(QPointF point) const;
    bool isCard(const QUuid &id, QPointF point) const;
    const CanvasCardRegion *cardRegion(QPointF point) const;

    // Runs when a pooled control's press state is reset (it ends a drag the control began).
    std::function<void(const CanvasCardControl &)> onResetPress;
    // Runs whenever the table changes (the document view repaints or re-tests the cursor).
    std::function<void()> onChange;

    const std::vector<CanvasCardRegion> &cardRegions() const { return m_regions; }
    std::int64_t cardRegionsRevision() const { return m_regionsRevision; }
    std::int64_t cardControlReconciledRegionCount() const { return m_reconciledCount; }
    std::uint8_t enabledControlKinds() const { return m_enabledKinds; }
    std::size_t spareCount() const { return m_spare.size(); }
    std::size_t controlCount() const { return m_controls.size(); }
    const CanvasCardControl *control(const Key &key) const;
    const std::set<QUuid> &activeControlIDs() const { return m_activeIDs; }
    const CanvasCardControlCallbacks &callbacks() const { return m_callbacks; }

private:
    struct Reconciled
    {
        CanvasCardRegion region;
        std::vector<Key> keys;
    };
    static std::optional<QRectF> plainRect(const CanvasCardRegion &region, CanvasCardControlKey::Kind kind);
    bool kindEnabled(CanvasCardControlKey::Kind kind) const;
    void resetPress(CanvasCardControl &control);
    void retireAll(const QUuid &id);
    std::function<void()> actionFor(const Key &key);

    std::vector<CanvasCardRegion> m_regions;
    std::int64_t m_regionsRevision = 0;
    std::map<QUuid, std::size_t> m_regionOrder;
    std::map<Key, std::unique_ptr<CanvasCardControl>> m_controls;
    std::vector<std::unique_ptr<CanvasCardControl>> m_spare;
    std::set<QUuid> m_activeIDs;
    std::map<QUuid, Reconciled> m_reconciled;
    std::uint8_t m_enabledKinds = 0;
    std::int64_t m_reconciledCount = 0;
    CanvasCardControlCallbacks m_callbacks;
    std::optional<CanvasCardPositionPinActions> m_pinActions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
