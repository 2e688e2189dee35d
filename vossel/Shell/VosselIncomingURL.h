#pragma once

#include "vossel/Shell/ShellModelHooks.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

struct URLQueryItem;

// The URLs the system hands the application, recognised in order: a canvas package file, a
// canvas share link, a shared video link, a memo link from a calendar event. Anything else
// is ignored.
namespace VosselIncomingURL {

inline const QString canvasPackageExtension = QStringLiteral("vossel");
inline constexpr qsizetype maximumNoteLinkBytes = 512;
inline constexpr qsizetype maximumNoteQueryValueBytes = 2048;

struct Result
{
    enum class Case { sharedNote, calendarNote, failedShare, sharedCanvas, rejected };
    Case kind = Case::rejected;
    std::optional<QUuid> noteID;
    friend bool operator==(const Result &, const Result &) = default;
};

// Recognises the URL text, does the model's side of it and says what the windows should do.
Result handle(const QString &urlText, ShellModelHooks &model);
// Whether a memo link may carry these query items (none at all is fine).
bool acceptsNoteQuery(const std::optional<std::vector<URLQueryItem>> &items);

} // namespace VosselIncomingURL

} // namespace vossel
