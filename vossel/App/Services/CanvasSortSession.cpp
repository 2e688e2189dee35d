#include "vossel/App/Services/CanvasSortSession.h"

#include "VosselCore/Base/UUID.h"

#include <QVariantMap>

namespace vossel {

CanvasSortSession::CanvasSortSession(std::shared_ptr<UserDefaults> defaults) : defaults(std::move(defaults))
{
    if (!this->defaults)
        return;
    if (const auto stored = this->defaults->dictionaryValue(dayViewKey)) {
        std::map<QUuid, bool> choices;
        bool valid = true;
        for (auto it = stored->begin(); it != stored->end() && valid; ++it) {
            if (it.value().typeId() != QMetaType::Bool) {
                valid = false;
                break;
            }
            if (const auto id = parseUUID(it.key()))
                choices.emplace(*id, it.value().toBool());
        }
        if (valid)
            dayViewChoices = std::move(choices);
    }
    if (const auto stored = this->defaults->dictionaryValue(dayOrderKey)) {
        std::map<QUuid, std::map<QUuid, double>> table;
        bool valid = true;
        for (auto it = stored->begin(); it != stored->end() && valid; ++it) {
            if (it.value().typeId() != QMetaType::QVariantMap) {
                valid = false;
                break;
            }
            const QVariantMap inner = it.value().toMap();
            std::map<QUuid, double> orders;
            for (auto entry = inner.begin(); entry != inner.end(); ++entry) {
                const auto type = entry.value().typeId();
                if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int) {
                    valid = false;
                    break;
                }
                if (const auto memo = parseUUID(entry.key()))
                    orders.emplace(*memo, entry.value().toDouble());
            }
            if (const auto canvas = parseUUID(it.key()); valid && canvas)
                table.emplace(*canvas, std::move(orders));
        }
        if (valid)
            dayOrderTable = std::move(table);
    }
}

std::map<QUuid, double> CanvasSortSession::dayOrder(const QUuid &canvasID) const
{
    const auto found = dayOrderTable.find(canvasID);
    return found == dayOrderTable.end() ? std::map<QUuid, double>{} : found->second;
}

void CanvasSortSession::setDayOrder(const std::map<QUuid, double> &values, const QUuid &canvasID,
                                    const std::optional<std::set<QUuid>> &keeping)
{
    const std::map<QUuid, double> before = dayOrder(canvasID);
    std::map<QUuid, double> table = before;
    if (keeping)
        std::erase_if(table, [&](const auto &entry) { return !keeping->contains(entry.first); });
    for (const auto &[id, order] : values)
        table.insert_or_assign(id, order);
    if (table == before)
        return;
    if (table.empty())
        dayOrderTable.erase(canvasID);
    else
        dayOrderTable[canvasID] = std::move(table);
    ++dayOrderRevision;
    writeDayOrder();
}

void CanvasSortSession::setDayView(bool choice, const QUuid &canvasID, bool defaultChoice)
{
    if (choice == defaultChoice)
        dayViewChoices.erase(canvasID);
    else
        dayViewChoices[canvasID] = choice;
    if (!defaults)
        return;
    QVariantMap stored;
    for (const auto &[id, value] : dayViewChoices)
        stored.insert(uuidText(id), value);
    defaults->setValue(dayViewKey, stored);
}

void CanvasSortSession::writeDayOrder()
{
    if (!defaults)
        return;
    QVariantMap stored;
    for (const auto &[canvas, orders] : dayOrderTable) {
        QVariantMap inner;
        for (const auto &[memo, order] : orders)
            inner.insert(uuidText(memo), order);
        stored.insert(uuidText(canvas), inner);
    }
    defaults->setValue(dayOrderKey, stored);
}

} // namespace vossel
