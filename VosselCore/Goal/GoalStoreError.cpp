#include "VosselCore/Goal/GoalStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString GoalStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidGoal:
        return CoreStrings::localized(QStringLiteral("목표 정보가 올바르지 않습니다."));
    case Case::invalidLink:
        return CoreStrings::localized(QStringLiteral("목표와 메모의 연결 정보가 올바르지 않습니다."));
    }
    return {};
}

} // namespace vossel
