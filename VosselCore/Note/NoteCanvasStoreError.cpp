#include "VosselCore/Note/NoteCanvasStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

#include <cmath>

namespace vossel {

QString NoteCanvasStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidPosition:
        return CoreStrings::localized(QStringLiteral("메모의 캔버스 위치가 올바르지 않아 저장하지 못했습니다."));
    }
    return {};
}

bool NoteCanvasPositionRule::isValidCoordinate(double value)
{
    return std::isfinite(value) && value >= 0 && value <= maximumCoordinate;
}

void NoteCanvasPositionRule::validate(double x, double y)
{
    if (!isValidCoordinate(x) || !isValidCoordinate(y))
        throw NoteCanvasStoreError(NoteCanvasStoreError::Case::invalidPosition);
}

} // namespace vossel
