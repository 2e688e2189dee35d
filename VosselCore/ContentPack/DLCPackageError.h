#pragma once

#include "VosselCore/Base/VosselError.h"

#include <QString>

namespace vossel {

// Why a content pack (or one of its skin records) cannot be used.
class DLCPackageError : public VosselError
{
public:
    enum class Case {
        notAPackage,
        unsupportedFormat,
        invalidManifest,
        duplicateID,
        invalidColor,
        missingFile,
        needsNewerApp,
        idMismatch,
        missingManifest,
    };

    static DLCPackageError notAPackage(QString name) { return {Case::notAPackage, std::move(name)}; }
    static DLCPackageError unsupportedFormat(qint64 format) { return {Case::unsupportedFormat, {}, {}, format}; }
    static DLCPackageError invalidManifest(QString message) { return {Case::invalidManifest, std::move(message)}; }
    static DLCPackageError duplicateID(QString id) { return {Case::duplicateID, std::move(id)}; }
    static DLCPackageError invalidColor(QString detail) { return {Case::invalidColor, std::move(detail)}; }
    static DLCPackageError missingFile(QString file) { return {Case::missingFile, std::move(file)}; }
    static DLCPackageError needsNewerApp(QString version) { return {Case::needsNewerApp, std::move(version)}; }
    static DLCPackageError idMismatch(QString folder, QString id)
    {
        return {Case::idMismatch, std::move(folder), std::move(id)};
    }
    static DLCPackageError missingManifest() { return {Case::missingManifest}; }

    Case code() const { return m_case; }
    // The text payload (the second text of idMismatch is `secondText`).
    const QString &text() const { return m_text; }
    const QString &secondText() const { return m_second; }
    qint64 format() const { return m_format; }

    QString userText() const override;

    friend bool operator==(const DLCPackageError &a, const DLCPackageError &b)
    {
        return a.m_case == b.m_case && a.m_text == b.m_text && a.m_second == b.m_second
            && a.m_format == b.m_format;
    }

private:
    DLCPackageError(Case c, QString text = {}, QString second = {}, qint64 format = 0)
        : m_case(c), m_text(std::move(text)), m_second(std::move(second)), m_format(format)
    {
    }
    Case m_case;
    QString m_text;
    QString m_second;
    qint64 m_format = 0;
};

} // namespace vossel
