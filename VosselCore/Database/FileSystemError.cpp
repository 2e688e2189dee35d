#include "VosselCore/Database/FileSystemError.h"

#include "VosselCore/Localization/CoreStrings.h"

#include <cstring>

namespace vossel {

QString FileSystemError::userText() const
{
    return CoreStrings::localized(QStringLiteral("파일을 처리할 수 없습니다: %1 (%2)")).arg(m_path, m_reason);
}

FileSystemError FileSystemError::fromErrno(const QString &path, int errorNumber)
{
    return FileSystemError(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

} // namespace vossel
