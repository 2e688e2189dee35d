#pragma once

#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// The manual order of the to-do list: checklist item ids, first to last. Pure functions on
// such lists; storing one is the to-do order storage's business.
namespace TodoOrder {

// The stored ids that are still pending, in stored order, each once, then the pending ids
// the stored order lacks, in pending order, each once.
std::vector<QUuid> reconciled(const std::vector<QUuid> &stored, const std::vector<QUuid> &pendingIDs);

// Moves the id before the first occurrence of `before`, or to the end without a target.
// Unchanged when the order lacks the id or the target, or the target is the id itself.
std::vector<QUuid> moving(const QUuid &id, const std::optional<QUuid> &before, const std::vector<QUuid> &order);

} // namespace TodoOrder
} // namespace vossel
