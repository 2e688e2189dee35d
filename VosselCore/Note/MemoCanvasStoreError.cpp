#include "VosselCore/Note/MemoCanvasStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString MemoCanvasStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidName:
        return CoreStrings::localized(QStringLiteral("캔버스 이름은 1자 이상 120자 이하의 일반 텍스트여야 합니다."));
    case Case::canvasNotFound:
        return CoreStrings::localized(QStringLiteral("메모 캔버스를 찾을 수 없습니다."));
    case Case::noteNotFound:
        return CoreStrings::localized(QStringLiteral("이동할 메모를 찾을 수 없습니다."));
    case Case::canvasNotEmpty:
        return CoreStrings::localized(QStringLiteral("메모가 있는 캔버스는 삭제할 수 없습니다. 먼저 보관하거나 옮겨 주세요."));
    case Case::lastCanvas:
        return CoreStrings::localized(QStringLiteral("마지막 메모 캔버스는 삭제할 수 없습니다."));
    case Case::canvasDeleted:
        return CoreStrings::localized(QStringLiteral("삭제된 캔버스로는 옮길 수 없습니다."));
    case Case::canvasNotLinked:
        return CoreStrings::localized(QStringLiteral("목표나 과거의 일에 연결된 캔버스의 색상만 변경할 수 있습니다."));
    case Case::goalCanvasProtected:
        return CoreStrings::localized(QStringLiteral(
            "목표 캔버스의 이름은 목표에서 변경해 주세요. 캔버스를 삭제하려면 목표를 먼저 삭제해 주세요."));
    case Case::historyCanvasProtected:
        return CoreStrings::localized(QStringLiteral(
            "과거의 일 캔버스의 이름은 과거의 일에서 변경해 주세요. 캔버스를 삭제하려면 과거의 일을 먼저 삭제해 주세요."));
    }
    return {};
}

} // namespace vossel
