#include "vossel/CanvasFurniture/CanvasCardControls.h"

#include <algorithm>
#include <tuple>

namespace vossel {

namespace {

using Kind = CanvasCardControlKey::Kind;

constexpr std::array<Kind, 7> plainKinds{Kind::open,        Kind::openWindow, Kind::secureKey, Kind::secureSettings,
                                          Kind::positionPin, Kind::deleteCard, Kind::media};
constexpr std::array<CanvasCardFooterAction, 8> footerActions{
    CanvasCardFooterAction::connections, CanvasCardFooterAction::tags,    CanvasCardFooterAction::ai,
    CanvasCardFooterAction::loop,        CanvasCardFooterAction::openYouTube, CanvasCardFooterAction::gallery,
    CanvasCardFooterAction::openPDF,     CanvasCardFooterAction::dietMeal};

// The stored value of a kind: a footer action's own value 0-7, the plain kinds 8-14.
int storedValue(const CanvasCardControlKey &kind)
{
    if (kind.kind == Kind::footer)
        return kind.footer ? int(*kind.footer) : -1;
    return 7 + int(std::find(plainKinds.begin(), plainKinds.end(), kind.kind) - plainKinds.begin()) + 1;
}

} // namespace

bool operator<(const CanvasCardControls::Key &a, const CanvasCardControls::Key &b)
{
    return std::make_tuple(a.id, storedValue(a.kind)) < std::make_tuple(b.id, storedValue(b.kind));
}

std::array<CanvasCardControls::Key, 15> CanvasCardControls::controlKeys(const QUuid &id)
{
    std::array<Key, 15> keys;
    std::size_t i = 0;
    for (Kind kind : plainKinds)
        keys[i++] = Key{id, CanvasCardControlKey{kind, std::nullopt}};
    for (CanvasCardFooterAction action : footerActions)
        keys[i++] = Key{id, CanvasCardControlKey{Kind::footer, action}};
    return keys;
}

std::optional<QRectF> CanvasCardControls::plainRect(const CanvasCardRegion &region, Kind kind)
{
    switch (kind) {
    case Kind::open: return region.openFrame;
    case Kind::openWindow: return region.openWindowFrame;
    case Kind::secureKey: return region.secureKeyFrame;
    case Kind::secureSettings: return region.secureSettingsFrame;
    case Kind::positionPin: return region.positionPinFrame;
    case Kind::deleteCard: return region.deleteFrame;
    case Kind::media: return region.mediaFrame;
    case Kind::footer: return std::nullopt;
    }
    return std::nullopt;
}

bool CanvasCardControls::kindEnabled(Kind kind) const
{
    switch (kind) {
    case Kind::open: return m_enabledKinds & openBit;
    case Kind::openWindow: return m_enabledKinds & openWindowBit;
    case Kind::secureKey:
    case Kind::secureSettings: return m_enabledKinds & secureBit;
    case Kind::positionPin: return m_enabledKinds & positionPinBit;
    case Kind::deleteCard: return m_enabledKinds & deleteBit;
    case Kind::media: return m_enabledKinds & mediaBit;
    case Kind::footer: return m_enabledKinds & footerBit;
    }
    return false;
}

void CanvasCardControls::update(const std::vector<CanvasCardRegion> &regions, bool regionsChanged,
                                const std::optional<std::set<QUuid>> &activeIDs,
                                const CanvasCardControlCallbacks &callbacks,
                                const std::optional<CanvasCardPositionPinActions> &pinActions)
{
    m_callbacks = callbacks;
    std::uint8_t bits = 0;
    if (callbacks.onOpenCard)
        bits |= openBit;
    if (callbacks.onOpenCardWindow)
        bits |= openWindowBit;
    if (callbacks.onDeleteCard)
        bits |= deleteBit;
    if (callbacks.onPlayCardMedia)
        bits |= mediaBit;
    if (callbacks.onCardFooterAction)
        bits |= footerBit;
    if (callbacks.onSecureCardKey)
        bits |= secureBit;
    if (pinActions && pinActions->canWrite && pinActions->setLocked)
        bits |= positionPinBit;
    const bool kindsChanged = bits != m_enabledKinds;
    m_enabledKinds = bits;

    if (regionsChanged) {
        m_regions = regions;
        ++m_regionsRevision;
        m_regionOrder.clear();
        for (std::size_t i = 0; i < m_regions.size(); ++i)
            m_regionOrder.emplace(m_regions[i].id, i);
    }
    m_pinActions = pinActions;

    std::set<QUuid> active;
    if (activeIDs)
        active = *activeIDs;
    else
        for (const auto &region : m_regions)
            active.insert(region.id);

    for (const QUuid &id : m_activeIDs) {
        if (active.count(id))
            continue;
        m_reconciled.erase(id);
        retireAll(id);
    }

    if (regionsChanged || kindsChanged) {
        std::vector<std::size_t> queued;
        for (const QUuid &id : active) {
            const auto order = m_regionOrder.find(id);
            if (order == m_regionOrder.end()) {
                m_reconciled.erase(id);
                retireAll(id);
                continue;
            }
            if (!kindsChanged) {
                const auto done = m_reconciled.find(id);
                if (done != m_reconciled.end() && done->second.region == m_regions[order->second])
                    continue;
            }
            queued.push_back(order->second);
        }
        std::sort(queued.begin(), queued.end());
        for (std::size_t position : queued)
            reconcileControls(m_regions[position]);
    } else {
        for (const QUuid &id : active) {
            if (m_activeIDs.count(id))
                continue;
            const auto order = m_regionOrder.find(id);
            if (order != m_regionOrder.end())
                reconcileControls(m_regions[order->second]);
        }
    }
    m_activeIDs = std::move(active);
    if (onChange)
        onChange();
}

void CanvasCardControls::reconcileControls(const CanvasCardRegion &region)
{
    ++m_reconciledCount;
    std::vector<Key> placed;
    for (Kind kind : plainKinds) {
        const auto rect = plainRect(region, kind);
        if (!rect || rect->isEmpty() || !kindEnabled(kind))
            continue;
        const Key key{region.id, CanvasCardControlKey{kind, std::nullopt}};
        placeControl(key, *rect);
        placed.push_back(key);
    }
    if (m_callbacks.onCardFooterAction) {
        for (const auto &[action, rect] : region.footerActions) {
            if (rect.isEmpty())
                continue;
            const Key key{region.id, CanvasCardControlKey{Kind::footer, action}};
            placeControl(key, rect);
            placed.push_back(key);
        }
    }
    for (const Key &key : controlKeys(region.id))
        if (std::find(placed.begin(), placed.end(), key) == placed.end())
            retireControl(key);
    m_reconciled[region.id] = Reconciled{region, std::move(placed)};
}

std::function<void()> CanvasCardControls::actionFor(const Key &key)
{
    std::weak_ptr<bool> alive = m_alive;
    return [this, alive, key] {
        if (alive.lock())
            performControlAction(key);
    };
}

void CanvasCardControls::resetPress(CanvasCardControl &control)
{
    const bool wasPressed = control.pressed;
    control.pressed = false;
    if (wasPressed && onResetPress)
        onResetPress(control);
}

void CanvasCardControls::placeControl(const Key &key, const QRectF &rect)
{
    auto found = m_controls.find(key);
    if (found == m_controls.end()) {
        std::unique_ptr<CanvasCardControl> control;
        if (!m_spare.empty()) {
            control = std::move(m_spare.back());
            m_spare.pop_back();
            resetPress(*control);
        } else {
            control = std::make_unique<CanvasCardControl>();
        }
        control->noteID = key.id;
        control->kind = key.kind;
        control->action = actionFor(key);
        control->hidden = false;
        found = m_controls.emplace(key, std::move(control)).first;
    }
    found->second->frame = rect;
}

void CanvasCardControls::retireControl(const Key &key)
{
    const auto found = m_controls.find(key);
    if (found == m_controls.end())
        return;
    std::unique_ptr<CanvasCardControl> control = std::move(found->second);
    m_controls.erase(found);
    if (m_spare.size() >= spareLimit)
        return;
    control->hidden = true;
    control->action = nullptr;
    resetPress(*control);
    control->noteID = QUuid::createUuid();
    m_spare.push_back(std::move(control));
}

void CanvasCardControls::retireAll(const QUuid &id)
{
    for (const Key &key : controlKeys(id))
        retireControl(key);
}

void CanvasCardControls::performControlAction(const Key &key)
{
    const QUuid &id = key.id;
    switch (key.kind.kind) {
    case Kind::open:
        if (m_callbacks.onOpenCard)
            m_callbacks.onOpenCard(id);
        break;
    case Kind::openWindow:
        if (m_callbacks.onOpenCardWindow)
            m_callbacks.onOpenCardWindow(id);
        break;
    case Kind::secureKey:
        if (m_callbacks.onSecureCardKey)
            m_callbacks.onSecureCardKey(id, SecureCardCanvasControl::key);
        break;
    case Kind::secureSettings:
        if (m_callbacks.onSecureCardKey)
            m_callbacks.onSecureCardKey(id, SecureCardCanvasControl::settings);
        break;
    case Kind::positionPin:
        // The pin only unpins: a press on an unlocked card does nothing.
        if (m_pinActions && m_pinActions->canWrite && m_pinActions->isLocked && m_pinActions->setLocked &&
            m_pinActions->isLocked(id))
            m_pinActions->setLocked(id, false);
        break;
    case Kind::deleteCard:
        if (m_callbacks.onDeleteCard)
            m_callbacks.onDeleteCard(id);
        break;
    case Kind::media:
        if (m_callbacks.onPlayCardMedia)
            m_callbacks.onPlayCardMedia(id);
        break;
    case Kind::footer:
        if (m_callbacks.onCardFooterAction && key.kind.footer)
            m_callbacks.onCardFooterAction(id, *key.kind.footer);
        break;
    }
}

void CanvasCardControls::moveCardRegion(const CanvasCardRegion &region)
{
    m_reconciled.erase(region.id);
    if (const auto order = m_regionOrder.find(region.id);
        order != m_regionOrder.end() && order->second < m_regions.size()) {
        m_regions[order->second] = region;
        ++m_regionsRevision;
    }
    for (Kind kind : plainKinds) {
        const auto rect = plainRect(region, kind);
        if (!rect)
            continue;
        if (auto found = m_controls.find(Key{region.id, CanvasCardControlKey{kind, std::nullopt}});
            found != m_controls.end())
            found->second->frame = *rect;
    }
    for (const auto &[action, rect] : region.footerActions)
        if (auto found = m_controls.find(Key{region.id, CanvasCardControlKey{Kind::footer, action}});
            found != m_controls.end())
            found->second->frame = rect;
    if (onChange)
        onChange();
}

const CanvasCardControl *CanvasCardControls::control(const Key &key) const
{
    const auto found = m_controls.find(key);
    return found == m_controls.end() ? nullptr : found->second.get();
}

const CanvasCardRegion *CanvasCardControls::cardRegion(QPointF point) const
{
    for (const auto &region : m_regions)
        if (region.frame.contains(point))
            return &region;
    return nullptr;
}

bool CanvasCardControls::isCard(const QUuid &id, QPointF point) const
{
    const CanvasCardRegion *region = cardRegion(point);
    return region && region->id == id;
}

const CanvasCardControl *CanvasCardControls::cardControl(const QUuid &id, const CanvasCardControlKey &kind,
                                                         QPointF point) const
{
    const CanvasCardControl *found = control(Key{id, kind});
    if (!found || found->hidden || !found->frame.contains(point) || !isCard(id, point))
        return nullptr;
    return found;
}

const CanvasCardControl *CanvasCardControls::controlAt(QPointF point) const
{
    const CanvasCardRegion *region = cardRegion(point);
    if (!region)
        return nullptr;
    for (const Key &key : controlKeys(region->id))
        if (const CanvasCardControl *found = cardControl(key.id, key.kind, point))
            return found;
    return nullptr;
}

} // namespace vossel
