#include "vossel/App/AppModel.h"

#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

// Exactly two numbers, or none.
std::optional<std::pair<double, double>> twoNumbers(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariantList> list = defaults.arrayValue(key);
    if (!list || list->size() != 2)
        return std::nullopt;
    for (const QVariant &item : *list) {
        const auto type = item.typeId();
        if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int)
            return std::nullopt;
    }
    return std::make_pair(list->at(0).toDouble(), list->at(1).toDouble());
}

bool within(double value, double lowest)
{
    return std::isfinite(value) && value >= lowest && value <= AppModelLayout::maximumNoteWindowSide;
}

} // namespace

AppModelLayout::AppModelLayout() = default;
AppModelLayout::~AppModelLayout() = default;

std::optional<QSizeF> AppModelLayout::noteWindowContentSize() const
{
    const UserDefaults &defaults = *model().preferences;
    if (const auto size = twoNumbers(defaults, noteWindowContentSizeKey)) {
        if (within(size->first, minimumNoteWindowWidth) && within(size->second, minimumNoteWindowHeight))
            return QSizeF(size->first, size->second);
        return std::nullopt;
    }
    // The older key's width was never trusted: only its height is adopted.
    if (const auto older = twoNumbers(defaults, legacyNoteWindowContentSizeKey);
        older && within(older->second, minimumNoteWindowHeight))
        return QSizeF(minimumNoteWindowWidth, older->second);
    return std::nullopt;
}

void AppModelLayout::saveNoteWindowContentSize(QSizeF size)
{
    if (!within(size.width(), minimumNoteWindowWidth) || !within(size.height(), minimumNoteWindowHeight))
        return;
    const std::optional<QSizeF> current = noteWindowContentSize();
    if (current && current->width() == size.width() && current->height() == size.height())
        return;
    model().preferences->setValue(noteWindowContentSizeKey, QVariantList{size.width(), size.height()});
}

void AppModelLayout::setSidebarWidthScale(double scale)
{
    if (!std::isfinite(scale))
        return;
    AppModel &m = model();
    m.sidebarWidthScale = std::clamp(scale, 1.0, 2.0);
    m.preferences->setDouble(AppModelPanels::sidebarWidthScaleKey, m.sidebarWidthScale());
}

QString AppModelLayout::boardSidebarWidthFractionKey(BoardSidebarMode mode)
{
    return AppModelPanels::widthFractionKeyPrefix + rawValue(mode);
}

void AppModelLayout::setCalendarWidthFraction(double fraction)
{
    AppModel &m = model();
    const double current = m.calendarWidthFraction();
    if (!(current == fraction))
        m.calendarWidthFraction = fraction;
    const QString key = boardSidebarWidthFractionKey(m.boardSidebarMode());
    if (const auto stored = m.preferences->doubleValue(key); stored && *stored == fraction)
        return;
    m.preferences->setDouble(key, fraction);
}

void AppModelLayout::resetCalendarWidthFraction()
{
    setCalendarWidthFraction(model().boardSidebarMode() == BoardSidebarMode::today ? 0.0 : 0.25);
}

} // namespace vossel
