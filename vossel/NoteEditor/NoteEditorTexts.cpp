#include "vossel/NoteEditor/NoteEditorTexts.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace vossel::NoteEditorTexts {

QString tagSummary(const std::vector<QString> &tags, int relatedCount)
{
    QStringList shown;
    for (size_t i = 0; i < std::min<size_t>(3, tags.size()); ++i)
        shown << QStringLiteral("#") + tags[i];
    QString text = shown.join(u' ');
    if (tags.size() > 3)
        text += QStringLiteral(" 외 %1").arg(tags.size() - 3);
    if (text.isEmpty())
        text = QStringLiteral("태그 없음");
    const int related = std::min(relatedCount, 100);
    if (related > 0)
        text += QStringLiteral(" · 이어지는 생각 %1").arg(related);
    return text;
}

QString archiveLocationText(const QUuid &folderID, const QUuid &baseFolderID, const std::optional<QString> &folderName)
{
    if (folderID == baseFolderID)
        return QStringLiteral("보관함");
    return QStringLiteral("보관함 · ") + folderName.value_or(QStringLiteral("모든 보관함 메모"));
}

QString createdDate(AppDateFormat format, Date date, const QTimeZone &timeZone)
{
    return string(format, date, DateTemplate::full, timeZone);
}

namespace {
QLocale formatLocale(AppDateFormat format)
{
    switch (format) {
    case AppDateFormat::korean: return QLocale(QStringLiteral("ko_KR"));
    case AppDateFormat::american: return QLocale(QStringLiteral("en_US"));
    case AppDateFormat::european: return QLocale(QStringLiteral("en_GB"));
    case AppDateFormat::iso8601: return QLocale(QStringLiteral("en_SE"));
    case AppDateFormat::system: break;
    }
    return QLocale::system();
}
} // namespace

QString scheduleChip(AppDateFormat format, Date start, bool isAllDay, const QTimeZone &timeZone)
{
    const QString day = string(format, start, DateTemplate::monthDay, timeZone);
    if (isAllDay)
        return day + QStringLiteral(" 종일");
    const QLocale locale = formatLocale(format);
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(qint64(start.secondsSince1970 * 1000), timeZone);
    // Korean writes the AM/PM mark first ("오후 3:05").
    const QString pattern = locale.language() == QLocale::Korean ? QStringLiteral("AP h:mm") : QStringLiteral("h:mm AP");
    return day + u' ' + locale.toString(moment.time(), pattern);
}

QString scheduleChipHelp(bool isAllDay, const QString &sourceText)
{
    return (isAllDay ? QStringLiteral("캘린더에서 보기 · ") : QStringLiteral("시간 바꾸기 · ")) + sourceText;
}

QString byteCount(std::int64_t bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (bytes < 1000)
        return QStringLiteral("%1바이트").arg(bytes);
    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB"};
    double value = double(bytes);
    int unit = -1;
    while (value >= 999.5 && unit < 4) {
        value /= 1000;
        ++unit;
    }
    // Kilobytes whole, larger units with one decimal.
    const int decimals = unit == 0 ? 0 : 1;
    return QStringLiteral("%1 %2").arg(QLocale::c().toString(value, 'f', decimals), QLatin1String(units[unit]));
}

QString fileDetail(const CanvasFile &file)
{
    if (file.linkPath && file.linkPath->isEmpty())
        return QStringLiteral("다른 기기에 있음");
    return byteCount(file.byteCount);
}

QString fileOpenLabel(const CanvasFile &file)
{
    return CanvasFile::playableKind(file.typeIdentifier) == CanvasFile::PlayableKind::video ? QStringLiteral("영상 열기")
                                                                                             : QStringLiteral("파일 열기");
}

} // namespace vossel::NoteEditorTexts
