#pragma once

#include <QList>
#include <QMimeData>
#include <QPointF>
#include <QRectF>
#include <QUrl>
#include <functional>
#include <vector>
#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

class AppModel;
class InboxCanvasController;

// Binds the inbox controller's hooks to the application model: the inbox canvas, its
// memos and the paste intake that turns text and video links into inbox cards.
void bindInboxToModel(InboxCanvasController &inbox, AppModel &model);

namespace InboxIntake {
// The memo body for pasted text: line ends made "\n"; a single http(s) link becomes its
// absolute string. None for missing or blank text.
std::optional<QString> memoBody(const QString &text, bool *isLink = nullptr);
// The inbox canvas, made (named "Inbox") when missing.
std::optional<QUuid> ensureInboxCanvas(AppModel &model);
// Where each copied file lands in the column (the first 10 only), one below the other:
// 240 × 720 reserved for an image, 240 × 116 for any other file.
std::vector<QPointF> fileSlots(const QList<QUrl> &urls, const QList<QRectF> &occupied,
                               const std::function<bool(const QString &path)> &isImage);
// The paste intake: one card per paste (a video card for a video link, else a text memo).
bool paste(AppModel &model, const QMimeData *data);
} // namespace InboxIntake

// The window class of the active window under X11 (the source of a copy), when known.
std::optional<QString> activeWindowClass();

} // namespace vossel
