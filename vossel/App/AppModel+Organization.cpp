#include "vossel/App/AppModel.h"

namespace vossel {

NoteOrganizationState &AppModelOrganization::organizationState(const QUuid &noteID)
{
    std::shared_ptr<NoteOrganizationState> &slot = organizationStates[noteID];
    if (!slot)
        slot = std::make_shared<NoteOrganizationState>();
    return *slot;
}

} // namespace vossel
