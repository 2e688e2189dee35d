#pragma once

#include "VosselCore/Base/VosselError.h"

#include <QString>
#include <QtGlobal>

namespace vossel {

// The one error of the note store and of its SQLite connection. A plain value: the case
// and its payload, nothing else (no SQLite result code survives in it).
class NoteStoreError : public VosselError
{
public:
    enum class Case { database, unsupportedSchema, invalidConnection, busy, invalidStoredData };

    // The highest schema version this build reads.
    static constexpr qint64 highestReadableSchemaVersion = 75;

    // A failure reported by SQLite (its message), or a request refused with a message of its own.
    static NoteStoreError database(const QString &message);
    // The stored schema version is newer than this build understands.
    static NoteStoreError unsupportedSchema(qint64 storedVersion);
    // A memo-connection, continuation or chat operation refused its argument.
    static NoteStoreError invalidConnection(const QString &message);
    // Another connection holds the lock beyond the busy time-out.
    static NoteStoreError busy();
    // A stored value breaks the rule of the reader that reads it.
    static NoteStoreError invalidStoredData();

    Case code() const { return m_case; }
    // The payload of `database` and `invalidConnection`; empty for the other cases.
    const QString &message() const { return m_message; }
    // The payload of `unsupportedSchema`; 0 for the other cases.
    qint64 storedVersion() const { return m_storedVersion; }

    // The localized description; the Korean text is the default and the lookup key.
    QString errorDescription() const;
    QString userText() const override { return errorDescription(); }

    friend bool operator==(const NoteStoreError &a, const NoteStoreError &b)
    {
        return a.m_case == b.m_case && a.m_message == b.m_message && a.m_storedVersion == b.m_storedVersion;
    }

    // Texts that the connection uses for failures of its own.
    static QString cannotOpenText();          // "데이터베이스를 열 수 없습니다."
    static QString closedText();              // "데이터베이스가 닫혀 있습니다."
    static QString badParametersText();       // "잘못된 쿼리 매개변수입니다."
    static QString multipleStatementsText();  // more than one statement in one call

private:
    NoteStoreError(Case c, QString message, qint64 storedVersion)
        : m_case(c), m_message(std::move(message)), m_storedVersion(storedVersion) {}

    Case m_case;
    QString m_message;
    qint64 m_storedVersion = 0;
};

} // namespace vossel
