#include "VosselCore/Goal/BookshelfReadingGoalError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString BookshelfReadingGoalError::text(Case c)
{
    switch (c) {
    case Case::invalidReadingGoal:
        return CoreStrings::localized(QStringLiteral("독서 목표를 확인해 주세요."));
    case Case::missingBook:
        return CoreStrings::localized(QStringLiteral("목표에 읽을 책을 먼저 정해 주세요."));
    case Case::conflictingAssociation:
        return CoreStrings::localized(QStringLiteral("이 책이나 목표는 이미 다른 독서 캔버스에 연결되어 있어요."));
    case Case::missingExplicitLink:
        return CoreStrings::localized(QStringLiteral("책에 직접 연결한 독서 목표를 선택해 주세요."));
    case Case::recursiveCanvas:
        return CoreStrings::localized(QStringLiteral("책의 독서 캔버스 안에 같은 책을 연결할 수 없어요."));
    }
    return {};
}

} // namespace vossel
