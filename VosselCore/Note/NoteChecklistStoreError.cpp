#include "VosselCore/Note/NoteChecklistStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString NoteChecklistStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidItems:
        return CoreStrings::localized(QStringLiteral("메모의 체크박스 정보가 올바르지 않아 저장하지 못했습니다."));
    }
    return {};
}

} // namespace vossel
