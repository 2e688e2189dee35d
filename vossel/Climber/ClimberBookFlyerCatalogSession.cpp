#include "vossel/Climber/ClimberBookFlyerCatalogSession.h"

namespace vossel {

ClimberBookFlyerCatalogSession::ClimberBookFlyerCatalogSession(Load load) : m_load(std::move(load)) {}

void ClimberBookFlyerCatalogSession::prepareIfNeeded(Date now)
{
    if (m_preparing || now.secondsSince(m_preparedAt) < reloadInterval || !m_load)
        return;
    m_preparing = true;
    m_preparedAt = now;
    std::weak_ptr<bool> alive = m_alive;
    m_load(now, [this, alive, now](std::optional<std::vector<BookFlyer>> loaded) {
        if (alive.expired())
            return;
        if (!loaded) {
            m_lastError = true;
            m_preparing = false;
            return;
        }
        std::vector<BookFlyer> valid;
        const size_t count = std::min(loaded->size(), maximumFlyers);
        for (size_t i = 0; i < count; ++i)
            if ((*loaded)[i].isValid(now))
                valid.push_back((*loaded)[i]);
        if (valid != m_catalog) {
            m_catalog = std::move(valid);
            bag.clear();
        }
        m_preparing = false;
        m_lastError = false;
    });
}

} // namespace vossel
