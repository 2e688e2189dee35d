#pragma once

#include "VosselCore/Base/VosselError.h"

#include <QString>
#include <QtGlobal>

namespace vossel {

// Why a folder cannot serve as the memo repository.
class NoteRepositoryLocationError : public VosselError
{
public:
    enum class Case {
        unsupportedSchema,
        invalidDirectory,
        destinationExists,
        databaseMissing,
        databaseIsSymbolicLink,
        accessDenied,
        invalidDatabase,
    };

    static NoteRepositoryLocationError unsupportedSchema(qint64 version)
    {
        return NoteRepositoryLocationError(Case::unsupportedSchema, version);
    }
    explicit NoteRepositoryLocationError(Case c, qint64 version = 0) : m_case(c), m_version(version) {}

    Case code() const { return m_case; }
    // The database's schema version, for `unsupportedSchema`.
    qint64 version() const { return m_version; }

    QString errorDescription() const;
    QString userText() const override { return errorDescription(); }

    friend bool operator==(const NoteRepositoryLocationError &a, const NoteRepositoryLocationError &b)
    {
        return a.m_case == b.m_case && a.m_version == b.m_version;
    }

private:
    Case m_case;
    qint64 m_version;
};

} // namespace vossel
