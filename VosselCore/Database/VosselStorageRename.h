#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "platform/Defaults/UserDefaultsDomains.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>
#include <array>
#include <vector>

namespace vossel {

// The one-time move of the data folder left under an earlier product name, the renaming
// of the repository folders inside it, and the rewriting of the preferences that are keyed
// by a hash of a repository's path so that they follow the new paths.
namespace VosselStorageRename {

inline constexpr QStringView completedKey = u"vossel.storageRenamed.v1";
inline constexpr QStringView repositoryPrefix = u"vossel 저장소";
inline constexpr QStringView legacyRepositoryPrefix = u"Ostrel 저장소";
inline constexpr QStringView calendarSuitePrefix = u"com.ostrel.repository.calendar.";
// Suffixes of the paths hashed into preference keys, in order.
inline constexpr std::array<QStringView, 2> hashedPathSuffixes{u"", u"/wembi.sqlite"};

// One moved path, both absolute.
struct Move
{
    QString oldPath;
    QString newPath;
    friend bool operator==(const Move &, const Move &) = default;
};

// Runs once per user (until `completedKey` is set). `defaults` is the application's own
// store and `domainName` the name of its domain in `domains`, whose entries are the
// snapshot of path-keyed keys; the calendar suites are domains too. The earlier data
// folders are looked for in the order "Ostrel", then "Wembi". Never throws; returns the
// moves it applied.
std::vector<Move> run(const QString &applicationSupportFolder, UserDefaults &defaults, const QString &domainName,
                      const QString &calendarSuitePrefix, UserDefaultsDomains &domains);

// The forms under which a path may have been hashed: the path, its NFC, its NFD, then the
// standardized resolved path and its NFC and NFD (duplicates kept).
QStringList pathForms(const QString &path);

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
QString pathHash(const QString &text);

// Copies each snapshot entry whose key holds the old hash (or its 16-digit short form) to
// the key with the new one, unless that key already holds a value. Old keys stay.
void copyHashedKeys(const QVariantMap &snapshot, const QString &oldHash, const QString &newHash,
                    UserDefaults &defaults);

} // namespace VosselStorageRename
} // namespace vossel
