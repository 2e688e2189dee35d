#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vossel {

struct AppUpdateNoteSection
{
    std::optional<QString> title;
    QStringList lines;
    friend bool operator==(const AppUpdateNoteSection &, const AppUpdateNoteSection &) = default;
};

// Release notes from HTML: headings, list items and paragraph breaks are kept, every other
// tag is removed, seven entities decoded, at most 24 lines.
namespace AppUpdateReleaseNotes {
inline constexpr int lineBudget = 24;

QStringList lines(const QString &html);
std::vector<AppUpdateNoteSection> sections(const std::optional<QString> &html);
std::optional<QString> notice(const std::optional<QString> &html);
QStringList allLines(const std::vector<AppUpdateNoteSection> &sections);
// The installed notes of a version: "<folder>/<version>.<language>.html", English first for
// an English user, else Korean first; a file without lines falls through.
std::optional<QString> installedNotesHTML(const QString &version, const QString &languageCode, const QString &folder);
} // namespace AppUpdateReleaseNotes

} // namespace vossel
