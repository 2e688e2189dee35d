#include "VosselCore/ContentPack/DLCPackageError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

QString DLCPackageError::userText() const
{
    using CoreStrings::localized;
    switch (m_case) {
    case Case::notAPackage:
        return localized(QStringLiteral("'%1'은(는) .wembidlc 폴더가 아니에요.")).arg(m_text);
    case Case::unsupportedFormat:
        return localized(QStringLiteral("이 콘텐츠 형식(%1)은 더 새로운 Vossel이 필요해요.")).arg(m_format);
    case Case::invalidManifest:
        return localized(QStringLiteral("manifest.json이 올바르지 않아요: %1")).arg(m_text);
    case Case::duplicateID:
        return localized(QStringLiteral("같은 이름이 두 번 있어요: %1")).arg(m_text);
    case Case::invalidColor:
        return localized(QStringLiteral("스킨 색이 올바르지 않아요: %1")).arg(m_text);
    case Case::missingFile:
        return localized(QStringLiteral("파일이 없어요: %1")).arg(m_text);
    case Case::needsNewerApp:
        return localized(QStringLiteral("이 콘텐츠는 Vossel %1 이상이 필요해요.")).arg(m_text);
    case Case::idMismatch:
        return localized(QStringLiteral("폴더 이름(%1)과 manifest의 id(%2)가 달라요.")).arg(m_text, m_second);
    case Case::missingManifest:
        return localized(QStringLiteral("manifest.json이 없어요."));
    }
    return {};
}

} // namespace vossel
