#include "vossel/App/AppModel.h"


#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>

namespace vossel {

namespace {

// Type identifiers of peers that name images and PDFs without a MIME type.
bool isPreviewableType(const QString &typeIdentifier)
{
    static const QStringList peerTypes = {
        QStringLiteral("com.adobe.pdf"),      QStringLiteral("public.image"),    QStringLiteral("public.png"),
        QStringLiteral("public.jpeg"),        QStringLiteral("public.tiff"),     QStringLiteral("public.heic"),
        QStringLiteral("public.heif"),        QStringLiteral("com.compuserve.gif"), QStringLiteral("com.microsoft.bmp"),
        QStringLiteral("org.webmproject.webp"), QStringLiteral("public.svg-image")};
    if (peerTypes.contains(typeIdentifier))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForName(typeIdentifier);
    if (!type.isValid())
        return false;
    if (type.inherits(QStringLiteral("application/pdf")))
        return true;
    QStringList names = type.allAncestors();
    names.prepend(type.name());
    return std::any_of(names.begin(), names.end(), [](const QString &n) { return n.startsWith(u"image/"); });
}

std::optional<QString> xdgDefaultApplication(const QString &mimeType)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(2000) || process.exitCode() != 0)
        return std::nullopt;
    const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

bool AppModelCanvasOperations::canOpenInPreview(const QUuid &noteID) const
{
    const auto note = model().note(noteID);
    if (!note)
        return false;
    if ((note->images && !note->images->empty()) || note->pdf)
        return true;
    return note->file && isPreviewableType(note->file->typeIdentifier);
}

void AppModelCanvasOperations::openInPreview(const QUuid &noteID)
{
    AppModel &m = model();
    const auto note = m.note(noteID);
    if (!note)
        return;
    if (note->images && !note->images->empty()) {
        if (canvasServices.openFirstImage)
            canvasServices.openFirstImage(noteID);
        return;
    }
    if (note->pdf) {
        if (canvasServices.openCanvasPDF)
            canvasServices.openCanvasPDF(noteID);
        return;
    }
    if (!canOpenInPreview(noteID) || !resolvedFilePath(noteID))
        return;
    // The desktop's viewer is the program it opens images and PDFs with; opening there
    // reports an absent file and shows a file that would run.
    openCanvasFile(noteID);
}

std::optional<QString> AppModelCanvasOperations::fileOpenerName(const QUuid &noteID) const
{
    const auto path = resolvedFilePath(noteID);
    if (!path)
        return std::nullopt;
    const QString mimeType = QMimeDatabase().mimeTypeForFile(*path).name();
    const auto id = canvasServices.defaultApplicationID ? canvasServices.defaultApplicationID(mimeType)
                                                        : xdgDefaultApplication(mimeType);
    if (!id)
        return std::nullopt;
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.push_back(data + QStringLiteral("/applications"));
    return desktopEntryName(*id, folders);
}

std::optional<QString> AppModelCanvasOperations::desktopEntryName(const QString &desktopID,
                                                                  const QStringList &applicationFolders)
{
    if (!desktopID.endsWith(QStringLiteral(".desktop")) || desktopID.contains(u'/'))
        return std::nullopt;
    for (const QString &folder : applicationFolders) {
        QFile file(folder + u'/' + desktopID);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        bool inEntry = false;
        std::optional<QString> plain, korean;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'[')) {
                inEntry = line == QStringLiteral("[Desktop Entry]");
                continue;
            }
            if (!inEntry)
                continue;
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            if (key == QStringLiteral("Name"))
                plain = value;
            else if (key == QStringLiteral("Name[ko]") || (key == QStringLiteral("Name[ko_KR]") && !korean))
                korean = value;
        }
        if (korean && !korean->isEmpty())
            return korean;
        if (plain && !plain->isEmpty())
            return plain;
    }
    return std::nullopt;
}

} // namespace vossel
