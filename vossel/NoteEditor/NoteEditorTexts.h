#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Localization/AppDateFormat.h"
#include "VosselCore/Sync/CanvasFile.h"
#include "VosselCore/Sync/CanvasPDF.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <vector>

namespace vossel {

// The texts the memo editor writes from a memo's fields.
namespace NoteEditorTexts {

// "#a #b #c 외 2 · 이어지는 생각 5": three tags, the count beyond them, the related count
// (never more than 100); "태그 없음" without tags.
QString tagSummary(const std::vector<QString> &tags, int relatedCount);
// Where an archived memo lies: "보관함", or "보관함 · " and the folder's name.
QString archiveLocationText(const QUuid &folderID, const QUuid &baseFolderID, const std::optional<QString> &folderName);
// The created-date chip ("2024. 03. 05." in the korean format).
QString createdDate(AppDateFormat format, Date date, const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// A schedule chip: month and day, then "종일" or the start's clock time with its AM/PM mark.
QString scheduleChip(AppDateFormat format, Date start, bool isAllDay,
                     const QTimeZone &timeZone = QTimeZone::systemTimeZone());
QString scheduleChipHelp(bool isAllDay, const QString &sourceText);
// A byte count in decimal units ("0바이트", "532바이트", "12 KB", "1.5 MB"); never empty.
QString byteCount(std::int64_t bytes);
// The second line of a file row: "다른 기기에 있음" for a link whose path is empty.
QString fileDetail(const CanvasFile &file);
// "영상 열기" for a video, else "파일 열기".
QString fileOpenLabel(const CanvasFile &file);

} // namespace NoteEditorTexts
} // namespace vossel
