#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QString>
#include <QUuid>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// The canvas sort session; always over the application's own preferences. Here are the
// day tables that day-laid canvases read and write: the user's by-day choice of each
// canvas and the order keys of the cards inside each day column.
class CanvasSortSession
{
public:
    static inline const QString dayViewKey = QStringLiteral("vossel.canvasDayView.v1");
    static inline const QString dayOrderKey = QStringLiteral("vossel.canvasDayOrder.v1");

    explicit CanvasSortSession(std::shared_ptr<UserDefaults> defaults);
    const std::shared_ptr<UserDefaults> defaults;

    // Only choices that differ from the caller's default are held.
    std::map<QUuid, bool> dayViewChoices;
    std::map<QUuid, std::map<QUuid, double>> dayOrderTable;
    // Raised on every effective change of `dayOrderTable`.
    quint64 dayOrderRevision = 0;

    // The canvas's order keys; empty without a stored table.
    std::map<QUuid, double> dayOrder(const QUuid &canvasID) const;
    // Starts from the canvas's table, drops memos outside `keeping` when given, merges
    // `values`; stores and writes only on a real change.
    void setDayOrder(const std::map<QUuid, double> &values, const QUuid &canvasID,
                     const std::optional<std::set<QUuid>> &keeping);
    // Stores the choice unless it equals the default; the whole table is written.
    void setDayView(bool choice, const QUuid &canvasID, bool defaultChoice);

private:
    void writeDayOrder();
};

} // namespace vossel
