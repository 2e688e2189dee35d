#include "platform/Defaults/UserDefaultsDomains.h"

namespace vossel {

namespace {

class FileUserDefaultsDomains final : public UserDefaultsDomains
{
public:
    bool exists(const QString &name) const override { return UserDefaults::suiteExists(name); }
    std::shared_ptr<UserDefaults> domain(const QString &name) override { return UserDefaults::suite(name); }
};

} // namespace

UserDefaultsDomains::~UserDefaultsDomains() = default;

std::optional<QVariantMap> UserDefaultsDomains::persistentDomain(const QString &name)
{
    if (!exists(name))
        return std::nullopt;
    return domain(name)->dictionaryRepresentation();
}

void UserDefaultsDomains::setPersistentDomain(const QString &name, const QVariantMap &entries)
{
    const auto target = domain(name);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        target->setValue(it.key(), it.value());
}

std::shared_ptr<UserDefaultsDomains> UserDefaultsDomains::files()
{
    return std::make_shared<FileUserDefaultsDomains>();
}

bool InMemoryUserDefaultsDomains::exists(const QString &name) const
{
    const auto it = m_domains.find(name);
    return it != m_domains.end() && !it->second->keys().isEmpty();
}

std::shared_ptr<UserDefaults> InMemoryUserDefaultsDomains::domain(const QString &name)
{
    auto &slot = m_domains[name];
    if (!slot)
        slot = std::make_shared<InMemoryUserDefaults>();
    return slot;
}

} // namespace vossel
