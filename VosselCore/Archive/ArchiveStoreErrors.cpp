#include "VosselCore/Archive/ArchiveStoreErrors.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString NoteArchiveStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidDate:
        return CoreStrings::localized(QStringLiteral("메모의 보관 날짜가 올바르지 않아 저장하지 못했습니다."));
    case Case::noteNotFound:
        return CoreStrings::localized(QStringLiteral("보관 상태를 변경할 메모를 찾을 수 없습니다."));
    }
    return {};
}

QString ArchiveFolderStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidName:
        return CoreStrings::localized(QStringLiteral("보관함 이름은 1자 이상 120자 이하의 일반 텍스트여야 합니다."));
    case Case::folderNotFound:
        return CoreStrings::localized(QStringLiteral("보관함을 찾을 수 없습니다."));
    case Case::folderNotEmpty:
        return CoreStrings::localized(
            QStringLiteral("메모가 있는 보관함은 삭제할 수 없습니다. 먼저 다른 보관함으로 옮겨 주세요."));
    case Case::noteNotArchived:
        return CoreStrings::localized(QStringLiteral("보관된 메모만 보관함 사이에서 옮길 수 있습니다."));
    }
    return {};
}

} // namespace vossel
