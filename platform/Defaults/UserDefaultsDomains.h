#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>

namespace vossel {

// The named preference domains beside the application's own: the domain of an earlier
// application identifier, the calendar suites of each repository … Each is a UserDefaults
// of its own. Code that reads or creates other domains takes this interface, so that tests
// hand it in-memory domains.
class UserDefaultsDomains
{
public:
    virtual ~UserDefaultsDomains();

    // Whether a domain of that name exists (has been written).
    virtual bool exists(const QString &name) const = 0;
    // The domain's entries; none when it does not exist.
    std::optional<QVariantMap> persistentDomain(const QString &name);
    // The domain of that name, made when first written to.
    virtual std::shared_ptr<UserDefaults> domain(const QString &name) = 0;
    // Writes every entry into the domain (other entries stay).
    void setPersistentDomain(const QString &name, const QVariantMap &entries);

    // The suites in the XDG config folder (UserDefaults::suite).
    static std::shared_ptr<UserDefaultsDomains> files();
};

// Domains in memory, for tests.
class InMemoryUserDefaultsDomains final : public UserDefaultsDomains
{
public:
    bool exists(const QString &name) const override;
    std::shared_ptr<UserDefaults> domain(const QString &name) override;

private:
    std::map<QString, std::shared_ptr<UserDefaults>> m_domains;
};

} // namespace vossel
