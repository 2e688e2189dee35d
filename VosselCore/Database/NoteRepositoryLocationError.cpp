#include "VosselCore/Database/NoteRepositoryLocationError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString NoteRepositoryLocationError::errorDescription() const
{
    auto localized = [](const char *korean) { return CoreStrings::localized(QString::fromUtf8(korean)); };
    switch (m_case) {
    case Case::unsupportedSchema:
        return localized("이 저장소의 버전(%1)은 현재 vossel에서 열 수 없습니다.").arg(m_version);
    case Case::invalidDirectory:
        return localized("메모 저장 폴더가 올바르지 않습니다.");
    case Case::destinationExists:
        return localized("이미 존재하는 폴더에는 새 저장소를 만들 수 없습니다.");
    case Case::databaseMissing:
        return localized("선택한 폴더에 wembi.sqlite가 없습니다.");
    case Case::databaseIsSymbolicLink:
        return localized("심볼릭 링크인 메모 데이터베이스는 사용할 수 없습니다.");
    case Case::accessDenied:
        return localized("메모 저장소를 읽고 쓸 권한이 없습니다.");
    case Case::invalidDatabase:
        return localized("올바른 vossel 메모 저장소가 아닙니다.");
    }
    return {};
}

} // namespace vossel
