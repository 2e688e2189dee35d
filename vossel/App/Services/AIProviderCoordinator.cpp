#include "vossel/App/Services/AIProviderCoordinator.h"

namespace vossel {

AIProviderCoordinator::AIProviderCoordinator(AIProviderID selected, AIConnectionStatus initialStatus)
    : selectedProvider(&objectWillChange, selected), status(&objectWillChange, std::move(initialStatus))
{
}

AIProviderCoordinator::~AIProviderCoordinator() = default;

QString AIModelIdentity::normalizedModelName(const QString &name, AIProviderID provider)
{
    // The table of renamed Claude models grows with the provider's client.
    static const std::map<QString, QString> claudeRenames;
    if (provider == AIProviderID::claude) {
        if (const auto it = claudeRenames.find(name); it != claudeRenames.end())
            return it->second;
    }
    return name;
}

} // namespace vossel
