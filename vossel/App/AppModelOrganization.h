#pragma once

#include "vossel/AICompanions/NoteOrganizationState.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <map>
#include <memory>

namespace vossel {

// One AI organisation state per memo, made on first request and kept.
class AppModelOrganization : public virtual AppModelFeature
{
public:
    // Never none; the same object for every request of a memo. Creating one publishes nothing.
    NoteOrganizationState &organizationState(const QUuid &noteID);

    std::map<QUuid, std::shared_ptr<NoteOrganizationState>> organizationStates;

protected:
    AppModelOrganization() = default;
    ~AppModelOrganization() = default;
};

} // namespace vossel
