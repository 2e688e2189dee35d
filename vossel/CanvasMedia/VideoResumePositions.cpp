#include "vossel/CanvasMedia/VideoResumePositions.h"

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vossel {

VideoResumePositions::VideoResumePositions(std::shared_ptr<UserDefaults> defaults)
    : m_defaults(std::move(defaults))
{
}

void VideoResumePositions::save(double seconds, const QUuid &noteID)
{
    if (!std::isfinite(seconds))
        return;
    QVariantMap entries = m_defaults->dictionaryValue(defaultsKey).value_or(QVariantMap());
    const QString key = uuidText(noteID);
    const double whole = std::floor(seconds);
    if (whole <= 2) {
        if (entries.remove(key) > 0)
            m_defaults->setValue(defaultsKey, entries);
        return;
    }
    entries.insert(key, QVariantList{qlonglong(whole), Date::now().secondsSince1970});
    if (entries.size() > maximumEntries) {
        // Drop the oldest saves first.
        std::vector<std::pair<double, QString>> byAge;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QVariantList pair = it.value().toList();
            byAge.emplace_back(pair.size() == 2 ? pair[1].toDouble() : 0.0, it.key());
        }
        std::sort(byAge.begin(), byAge.end());
        for (size_t i = 0; i + maximumEntries < byAge.size(); ++i)
            entries.remove(byAge[i].second);
    }
    m_defaults->setValue(defaultsKey, entries);
}

std::optional<int> VideoResumePositions::seconds(const QUuid &noteID) const
{
    const auto entries = m_defaults->dictionaryValue(defaultsKey);
    if (!entries)
        return std::nullopt;
    const QVariantList pair = entries->value(uuidText(noteID)).toList();
    if (pair.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = pair[0].toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 3)
        return std::nullopt;
    return int(value);
}

bool VideoLoops::contains(const QUuid &noteID) const
{
    const auto list = m_defaults->arrayValue(defaultsKey);
    if (!list)
        return false;
    const QString key = uuidText(noteID);
    return std::any_of(list->begin(), list->end(), [&](const QVariant &v) { return v.toString() == key; });
}

} // namespace vossel
