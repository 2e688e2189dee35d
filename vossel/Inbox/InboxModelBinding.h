#pragma once

#include <QMimeData>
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
// The paste intake: one card per paste (a video card for a video link, else a text memo).
bool paste(AppModel &model, const QMimeData *data);
} // namespace InboxIntake

// The window class of the active window under X11 (the source of a copy), when known.
std::optional<QString> activeWindowClass();

} // namespace vossel
