#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

// A book flyer the climber hands out while it is valid (from validFrom, until validUntil).
struct BookFlyer
{
    QString id;
    QString author;
    QString title;
    QString publisher;
    QString summary;
    QString language;
    Date validFrom;
    Date validUntil;

    bool isValid(Date at) const { return validFrom <= at && at < validUntil; }
    friend bool operator==(const BookFlyer &, const BookFlyer &) = default;
};

// The flyers valid at the last reload, reloaded at most every three minutes.
class ClimberBookFlyerCatalogSession
{
public:
    static constexpr double reloadInterval = 180;
    static constexpr size_t maximumFlyers = 128;

    // Reads the flyers valid at a time off the main thread; the completion runs on the main
    // thread with the list, or none when the read failed.
    using Load = std::function<void(Date, std::function<void(std::optional<std::vector<BookFlyer>>)>)>;

    explicit ClimberBookFlyerCatalogSession(Load load);

    void prepareIfNeeded(Date now);

    bool preparing() const { return m_preparing; }
    bool lastError() const { return m_lastError; }
    Date preparedAt() const { return m_preparedAt; }
    const std::vector<BookFlyer> &catalog() const { return m_catalog; }
    std::vector<BookFlyer> bag;
    std::optional<QString> lastID;

private:
    Load m_load;
    bool m_preparing = false;
    bool m_lastError = false;
    Date m_preparedAt = Date::fromSecondsSince2001(-63114076800.0); // the distant past
    std::vector<BookFlyer> m_catalog;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
