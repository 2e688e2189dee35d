#include "vossel/CanvasInteractions/CanvasFileDrop.h"

#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

namespace vossel::CanvasFileDrop {

namespace {

bool isImageMime(const QString &name)
{
    return QImageReader::supportedMimeTypes().contains(name.toLatin1());
}

} // namespace

std::vector<CanvasDropItem> items(const QMimeData &data)
{
    std::vector<CanvasDropItem> out;
    if (data.hasUrls()) {
        for (const QUrl &url : data.urls())
            if (url.isLocalFile())
                out.push_back({url.toLocalFile(), {}, {}});
        return out;
    }
    for (const QString &format : data.formats())
        if (isImageMime(format)) {
            out.push_back({{}, data.data(format), format});
            break;
        }
    return out;
}

bool accepts(const QMimeData &data)
{
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
    }
    return !items(data).empty();
}

bool isImageFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    const QMimeDatabase types;
    const QMimeType type = info.exists() ? types.mimeTypeForFile(info) : types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && (type.name().startsWith(QLatin1String("image/")) || type.inherits(QStringLiteral("image/png")));
}

QPointF dropOrigin(QPointF point, qsizetype count, QSizeF canvasSize)
{
    const qsizetype before = std::max<qsizetype>(count - 1, 0);
    const QSizeF footprint(240 + 36 * std::min<qsizetype>(before, 2), 720 + 36 * (before / 3));
    return clampedCardOrigin(point, footprint, canvasSize);
}

std::variant<Plan, QString> plan(const std::vector<CanvasDropItem> &items, QPointF origin, QSizeF canvasSize)
{
    if (items.size() > std::size_t(mostItems))
        return tooManyText;
    Plan result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CanvasDropItem &item = items[i];
        const QPointF cascaded =
            clampedCardOrigin(origin + QPointF(cascadeStep * double(i), cascadeStep * double(i)), fileCardSize,
                              canvasSize);
        if (!item.path.isEmpty() && QFileInfo(item.path).suffix().toLower() == QLatin1String("pdf"))
            result.pdfs.push_back({item.path, cascaded});
        else if (!item.path.isEmpty() && !isImageFile(item.path))
            result.files.push_back({item.path, cascaded});
        else
            result.images.push_back(item);
    }
    return result;
}

} // namespace vossel::CanvasFileDrop
