#include "vossel/App/Services/AIProviderCoordinator.h"

namespace vossel {

AIProviderCoordinator::AIProviderCoordinator(AIProviderID selected, AIConnectionStatus initialStatus)
    : selectedProvider(&objectWillChange, selected), status(&objectWillChange, std::move(initialStatus))
{
}

AIProviderCoordinator::~AIProviderCoordinator() = default;

} // namespace vossel
