#include "VosselCore/Schedule/NoteScheduleStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString NoteScheduleStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidEvents:
        return CoreStrings::localized(QStringLiteral("메모의 일정 정보가 올바르지 않아 저장하지 못했습니다."));
    }
    return {};
}

} // namespace vossel
