#include "VosselCore/Note/TodoOrderStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString TodoOrderStoreError::text(Case c)
{
    switch (c) {
    case Case::duplicateIDs:
        return CoreStrings::localized(QStringLiteral("해야 할 일 순서에 같은 항목이 중복되어 저장하지 못했습니다."));
    }
    return {};
}

} // namespace vossel
