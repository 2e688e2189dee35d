#include "VosselCore/Database/VosselBundle.h"

namespace vossel::VosselBundle {

bool isApplication(const std::optional<QString> &identifier)
{
    return identifier
        && (*identifier == applicationIdentifier || *identifier == previousApplicationIdentifier
            || *identifier == legacyApplicationIdentifier);
}

int adoptPreviousPreferences(UserDefaults &defaults, const std::optional<QString> &domain,
                             const QString &application, const QString &previous, UserDefaultsDomains &domains)
{
    if (!domain || *domain != application || defaults.boolValue(preferencesAdoptedKey.toString()) == true)
        return 0;
    const QVariantMap own = domains.persistentDomain(application).value_or(QVariantMap());
    const QVariantMap earlier = domains.persistentDomain(previous).value_or(QVariantMap());
    int adopted = 0;
    for (auto it = earlier.begin(); it != earlier.end(); ++it) {
        if (own.contains(it.key()))
            continue;
        defaults.setValue(it.key(), it.value());
        ++adopted;
    }
    defaults.setBool(preferencesAdoptedKey.toString(), true);
    return adopted;
}

} // namespace vossel::VosselBundle
