#include "VosselCore/SecureCard/SecureCardError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString SecureCardError::text(Case c)
{
    const char16_t *korean = u"";
    switch (c) {
    case Case::attachmentTooLargeOrInvalid:
        korean = u"첨부 파일은 12개, 파일당 50MB, 카드당 100MB까지 추가할 수 있습니다. 파일 데이터를 확인해 주세요.";
        break;
    case Case::unsupportedVersion: korean = u"이 보안 카드는 더 새로운 vossel에서 열어 주세요."; break;
    case Case::invalidEnvelope: korean = u"보안 카드의 암호화 데이터를 확인할 수 없습니다."; break;
    case Case::invalidKey: korean = u"보안 카드의 암호화 키를 확인할 수 없습니다."; break;
    case Case::contentTooLarge: korean = u"보안 카드 내용은 64KB까지 저장할 수 있습니다."; break;
    case Case::invalidMetadata: korean = u"보안 카드의 내용은 전용 보안 창에서 저장해 주세요."; break;
    case Case::incompatibleNote: korean = u"보안 카드와 일반 메모를 서로 덮어쓸 수 없습니다."; break;
    case Case::changedWhileEditing:
        korean = u"다른 곳에서 보안 카드가 변경되었습니다. 창을 닫고 다시 열어 주세요.";
        break;
    case Case::archiveTooLargeOrInvalid:
        korean = u"이전 기록을 온전히 보관할 수 없습니다. 원본 메모는 변경하지 않았습니다.";
        break;
    case Case::archiveStorageUnavailable:
        korean = u"이 저장소 형식은 이전 기록을 보관하는 전환을 지원하지 않습니다. 원본 메모는 그대로 유지됩니다.";
        break;
    case Case::conversionHasRelatedRecords:
        korean = u"연결된 목표·퓸·식사·특수 기록이 있는 메모는 아직 보안 카드로 바꿀 수 없습니다. 원본과 기록은 그대로 유지됩니다.";
        break;
    }
    return CoreStrings::localized(QString::fromUtf16(korean));
}

} // namespace vossel
