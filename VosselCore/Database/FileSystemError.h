#pragma once

#include "VosselCore/Base/VosselError.h"

#include <QString>

namespace vossel {

// A failure of the file system (a folder that cannot be made, a file that cannot be moved
// or protected), carrying the path and the system's own reason.
class FileSystemError : public VosselError
{
public:
    FileSystemError(QString path, QString reason) : m_path(std::move(path)), m_reason(std::move(reason)) {}
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }
    QString userText() const override;

    // From the current errno.
    static FileSystemError fromErrno(const QString &path, int errorNumber);

private:
    QString m_path;
    QString m_reason;
};

} // namespace vossel
