#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

class QMimeData;

namespace vossel {

// One item dropped on the canvas: a local file, or image bytes of the image input's types.
struct CanvasDropItem
{
    QString path;      // a local file; empty for image bytes
    QByteArray data;   // image bytes
    QString mimeType;  // of the bytes
    friend bool operator==(const CanvasDropItem &, const CanvasDropItem &) = default;
};

// What a drop of files on the canvas makes, where.
namespace CanvasFileDrop {

inline constexpr int mostItems = 12;
inline constexpr double cascadeStep = 16;
inline const QSizeF fileCardSize{240, 78};
inline const QString tooManyText = QStringLiteral("이미지는 한 메모에 최대 12개까지 넣을 수 있어요.");
inline const QString failureLead = QStringLiteral("첨부 파일을 넣지 못했어요. ");

// Local files (text/uri-list) and image bytes; other URLs are refused.
std::vector<CanvasDropItem> items(const QMimeData &data);
bool accepts(const QMimeData &data);

// Whether a local path is an image file: not a folder, and its type (from the content, else
// from the extension) is an image type.
bool isImageFile(const QString &path);

// The drop origin for n items: the point clamped so their footprint fits the canvas.
QPointF dropOrigin(QPointF point, qsizetype count, QSizeF canvasSize);

struct PDFCard
{
    QString path;
    QPointF origin;
};
struct FileCard
{
    QString path;
    QPointF origin;
};
struct Plan
{
    std::vector<PDFCard> pdfs;
    std::vector<FileCard> files;
    std::vector<CanvasDropItem> images; // imported as one image memo at the drop origin
};
// The cards of a drop at `origin` (PDFs and files cascade 16 points per item index); more
// than 12 items is the too-many error, as a text.
std::variant<Plan, QString> plan(const std::vector<CanvasDropItem> &items, QPointF origin, QSizeF canvasSize);

} // namespace CanvasFileDrop
} // namespace vossel
