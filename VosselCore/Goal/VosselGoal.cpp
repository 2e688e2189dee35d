#include "VosselCore/Goal/VosselGoal.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

const QUuid &VosselGoal::sampleDiaryID()
{
    static const QUuid id = *parseUUID(QStringLiteral("D1A21E5A-0000-4000-8000-000000000001"));
    return id;
}

} // namespace vossel
