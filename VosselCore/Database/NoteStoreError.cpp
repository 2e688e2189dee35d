#include "VosselCore/Database/NoteStoreError.h"

#include "VosselCore/Localization/CoreStrings.h"

namespace vossel {

namespace {

// The Korean text is the default and the key of the core library's string table.
QString localized(const char *korean)
{
    return CoreStrings::localized(QString::fromUtf8(korean));
}

} // namespace

NoteStoreError NoteStoreError::database(const QString &message)
{
    return NoteStoreError(Case::database, message, 0);
}

NoteStoreError NoteStoreError::unsupportedSchema(qint64 storedVersion)
{
    return NoteStoreError(Case::unsupportedSchema, QString(), storedVersion);
}

NoteStoreError NoteStoreError::invalidConnection(const QString &message)
{
    return NoteStoreError(Case::invalidConnection, message, 0);
}

NoteStoreError NoteStoreError::busy()
{
    return NoteStoreError(Case::busy, QString(), 0);
}

NoteStoreError NoteStoreError::invalidStoredData()
{
    return NoteStoreError(Case::invalidStoredData, QString(), 0);
}

QString NoteStoreError::errorDescription() const
{
    switch (m_case) {
    case Case::database:
        return localized("메모 저장소 오류: %1").arg(m_message);
    case Case::unsupportedSchema:
        return localized(
                   "이 메모 저장소는 더 새로운 vossel이 사용한 것이에요(저장소 버전 %1, 이 앱은 %2까지). 최신 vossel을 실행해 주세요. 메모는 그대로 있어요.")
            .arg(m_storedVersion)
            .arg(highestReadableSchemaVersion);
    case Case::invalidConnection:
        return localized("메모 연결 오류: %1").arg(m_message);
    case Case::busy:
        return localized("다른 저장 작업을 마치는 중입니다.");
    case Case::invalidStoredData:
        return localized("저장된 메모 데이터를 읽을 수 없습니다.");
    }
    return {};
}

QString NoteStoreError::cannotOpenText()
{
    return localized("데이터베이스를 열 수 없습니다.");
}

QString NoteStoreError::closedText()
{
    return localized("데이터베이스가 닫혀 있습니다.");
}

QString NoteStoreError::badParametersText()
{
    return localized("잘못된 쿼리 매개변수입니다.");
}

QString NoteStoreError::multipleStatementsText()
{
    return localized("한 번에 하나의 SQL 문만 실행할 수 있습니다.");
}

} // namespace vossel
