#include "VosselCore/Goal/LifeHistoryError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString LifeHistoryError::text(Case c)
{
    switch (c) {
    case Case::invalidProfile:
        return CoreStrings::localized(
            QStringLiteral("생년월일과 삶의 계획 나이를 확인해 주세요. 삶의 계획 끝은 오늘보다 뒤여야 해요."));
    case Case::missingProfile:
        return CoreStrings::localized(QStringLiteral("삶의 기록을 남기기 전에 생년월일과 삶의 계획 나이를 저장해 주세요."));
    case Case::invalidEntry:
        return CoreStrings::localized(QStringLiteral("삶의 기록 날짜와 내용을 확인해 주세요."));
    case Case::missingGoal:
        return CoreStrings::localized(QStringLiteral("삶의 기록에 연결할 목표를 찾을 수 없어요."));
    case Case::capacityReached:
        return CoreStrings::localized(QStringLiteral("삶의 기록은 2,000개까지 저장할 수 있어요."));
    }
    return {};
}

} // namespace vossel
