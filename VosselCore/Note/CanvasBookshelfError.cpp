#include "VosselCore/Note/CanvasBookshelfError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString CanvasBookshelfError::text(Case c)
{
    switch (c) {
    case Case::invalidName:
        return CoreStrings::localized(QStringLiteral("책장 이름은 1자 이상 40자 이하로 적어 주세요."));
    case Case::shelfNotFound:
        return CoreStrings::localized(QStringLiteral("책장을 찾을 수 없어요."));
    case Case::noteNotFound:
        return CoreStrings::localized(QStringLiteral("꽂을 메모를 찾을 수 없어요."));
    case Case::shelfFull:
        return CoreStrings::localized(QStringLiteral("이 책장은 가득 찼어요. 새 책장에 꽂아 주세요."));
    case Case::wrongCanvas:
        return CoreStrings::localized(QStringLiteral("다른 캔버스의 책장에는 꽂을 수 없어요."));
    case Case::invalidPosition:
        return CoreStrings::localized(QStringLiteral("책장 위치가 올바르지 않아요."));
    }
    return {};
}

} // namespace vossel
