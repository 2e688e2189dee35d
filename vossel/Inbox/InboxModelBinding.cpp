#include "vossel/Inbox/InboxModelBinding.h"

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CanvasBoardIDs.h"
#include "vossel/CanvasInteractions/CanvasFileDrop.h"
#include "vossel/CanvasInteractions/CanvasInteractionBridge.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxColumn.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>
#include <xcb/xcb.h>

namespace vossel {

namespace {

QList<QRectF> inboxFrames(AppModel &model, const QUuid &canvasID)
{
    QList<QRectF> frames;
    for (const Note &note : model.notes()) {
        if (note.canvasID != canvasID || !note.canvasPosition)
            continue;
        frames.append(QRectF(NoteCanvasMetrics::sanitizedPosition(*note.canvasPosition),
                             NoteCanvasMetrics::cardSize(note)));
    }
    return frames;
}

QPointF newCardOrigin(AppModel &model, const QUuid &canvasID, QSizeF size)
{
    return inboxColumnSlot(size, inboxFrames(model, canvasID), InboxColumn::gap);
}

std::optional<YouTubeVideo> videoLink(const QMimeData *data)
{
    if (data->hasText()) {
        if (auto video = YouTubeVideo::parse(data->text()))
            return video;
    }
    if (data->hasUrls() && !data->urls().isEmpty()) {
        if (auto video = YouTubeVideo::parse(data->urls().first().toString()))
            return video;
    }
    // A link surrounded by spaces or newlines is still one link.
    if (data->hasText()) {
        bool isLink = false;
        if (auto body = InboxIntake::memoBody(data->text(), &isLink); body && isLink)
            return YouTubeVideo::parse(*body);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> InboxIntake::memoBody(const QString &text, bool *isLink)
{
    if (isLink)
        *isLink = false;
    if (text::trimmed(text).isEmpty())
        return std::nullopt;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString word = text::trimmed(normalised);
    if (!word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('\n')) && !word.contains(QLatin1Char('\t'))) {
        const QUrl url(word, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
            && !url.host().isEmpty()) {
            if (isLink)
                *isLink = true;
            return url.toString(QUrl::FullyEncoded);
        }
    }
    return normalised;
}

std::optional<QUuid> InboxIntake::ensureInboxCanvas(AppModel &model)
{
    if (!model.store)
        return std::nullopt;
    if (model.inboxCanvasID)
        return model.inboxCanvasID;
    const auto id = model.createCanvas(QStringLiteral("Inbox"));
    if (!id)
        return std::nullopt;
    model.inboxCanvasID = *id;
    CanvasBoardIDs::setInboxCanvasID(*id);
    model.preferences->setString(AppModelSideData::inboxCanvasIDKey, uuidText(*id));
    return id;
}

std::vector<QPointF> InboxIntake::fileSlots(const QList<QUrl> &urls, const QList<QRectF> &occupied,
                                            const std::function<bool(const QString &path)> &isImage)
{
    std::vector<QPointF> landings;
    QList<QRectF> taken = occupied;
    for (const QUrl &url : urls.mid(0, 10)) {
        const QSizeF size = isImage && isImage(url.toLocalFile()) ? InboxColumn::imageCardSize : InboxColumn::newMemoSize;
        const QPointF origin = inboxColumnSlot(size, taken, InboxColumn::gap);
        taken.append(QRectF(origin, size));
        landings.push_back(origin);
    }
    return landings;
}

bool InboxIntake::paste(AppModel &model, const QMimeData *data)
{
    if (!data || !model.store)
        return false;
    const auto canvasID = ensureInboxCanvas(model);
    if (!canvasID)
        return false;
    if (auto video = videoLink(data)) {
        const QPointF origin = newCardOrigin(model, *canvasID, InboxColumn::videoCardSize);
        return model
            .createVideoMemo(*video, QString(), QUuid::createUuid(), NoteCanvasPosition{origin.x(), origin.y()}, *canvasID)
            .has_value();
    }
    // Files that are not images are not pasted into the inbox.
    if (data->hasUrls()) {
        const auto urls = data->urls();
        if (std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); }))
            return false;
    }
    if (!data->hasText())
        return false;
    const auto body = memoBody(data->text());
    if (!body)
        return false;
    Note note;
    note.id = QUuid::createUuid();
    note.createdAt = note.updatedAt = Date::now();
    note.canvasID = *canvasID;
    note.body = *body;
    const QPointF origin = newCardOrigin(model, *canvasID, NoteCanvasMetrics::cardSize(note));
    note.canvasPosition = NoteCanvasPosition{origin.x(), origin.y()};
    try {
        model.store->save(note);
    } catch (const std::exception &error) {
        model.reportActionError(QStringLiteral("새 메모를 저장하지 못했어요. "), error);
        return false;
    }
    model.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
    return true;
}

void bindInboxToModel(InboxCanvasController &inbox, AppModel &model)
{
    QPointer<AppModel> m = &model;
    inbox.storeIsOpen = [m] { return m && m->store != nullptr; };
    inbox.ensureInboxCanvas = [m]() -> std::optional<QUuid> {
        return m ? InboxIntake::ensureInboxCanvas(*m) : std::nullopt;
    };
    inbox.inboxNotes = [m] {
        std::vector<InboxMemoStamp> stamps;
        if (!m || !m->inboxCanvasID)
            return stamps;
        for (const Note &note : m->notes()) {
            if (note.canvasID == m->inboxCanvasID)
                stamps.push_back({note.id, note.createdAt.secondsSince1970});
        }
        return stamps;
    };
    inbox.pasteIntake = [m](const QMimeData *data) { return m && InboxIntake::paste(*m, data); };
    inbox.frontApplication = [] { return activeWindowClass(); };
    inbox.arrangeColumn = [m]() -> std::optional<double> {
        if (!m || !m->store || !m->inboxCanvasID)
            return std::nullopt;
        const std::set<QUuid> locked = m->lockedCardIDs();
        std::vector<InboxColumnCard> cards;
        for (const Note &note : m->notes()) {
            if (note.canvasID != m->inboxCanvasID)
                continue;
            std::optional<QPointF> stored;
            if (note.canvasPosition)
                stored = QPointF(note.canvasPosition->x, note.canvasPosition->y);
            cards.push_back({note.id, note.createdAt.secondsSince1970, NoteCanvasMetrics::cardSize(note), stored,
                             locked.count(note.id) > 0});
        }
        const InboxColumnArrangement arrangement = arrangeInboxColumn(std::move(cards));
        if (!arrangement.positionChanges.empty()) {
            std::map<QUuid, NoteCanvasPosition> positions;
            for (const auto &[id, origin] : arrangement.positionChanges)
                positions[id] = NoteCanvasPosition{origin.x(), origin.y()};
            m->moveNotes(positions);
        }
        return arrangement.bottom;
    };
    // Copied files become file cards on the inbox canvas (copied into the store, not linked).
    inbox.placeCopiedFiles = [m](const QList<QUrl> &urls) {
        if (!m)
            return false;
        const auto canvasID = InboxIntake::ensureInboxCanvas(*m);
        if (!canvasID)
            return false;
        const auto landings = InboxIntake::fileSlots(urls, inboxFrames(*m, *canvasID), &CanvasFileDrop::isImageFile);
        for (std::size_t i = 0; i < landings.size(); ++i) {
            const QPointF origin(std::clamp(landings[i].x(), 0.0, 100000.0 - 240),
                                 std::clamp(landings[i].y(), 0.0, 100000.0 - 78));
            m->addCanvasFile(*canvasID, urls[int(i)].toLocalFile(), origin.x(), origin.y(), false);
        }
        return true;
    };
    inbox.selectInInbox = [m](std::optional<QUuid> id) {
        if (m)
            m->inboxSelection.select(id);
    };
    // The inbox canvas answers the request by starting a new memo.
    inbox.requestNewMemo = [m] {
        if (m)
            m->canvasNewMemoRequest = QUuid::createUuid();
    };
    inbox.makeCanvasWidget = [m]() -> QWidget * {
        if (!m)
            return nullptr;
        const auto canvasID = InboxIntake::ensureInboxCanvas(*m);
        if (!canvasID)
            return nullptr;
        // The application's own memo canvas, showing the inbox canvas.
        auto *scroll = new CanvasNativeScrollView;
        scroll->setObjectName(QStringLiteral("inbox-canvas-scroll"));
        auto *canvas = new NoteCanvasView(*m, scroll);
        canvas->canvasID = *canvasID;
        QObject::connect(canvas, &NoteCanvasView::changed, scroll, [scroll, canvas] { scroll->setInputs(canvas->inputs()); });
        new CanvasInteractionBridge(*canvas, *scroll);
        scroll->setInputs(canvas->inputs());
        return scroll;
    };
}

std::optional<QString> activeWindowClass()
{
    auto *x11 = qGuiApp && QGuiApplication::platformName() == QStringLiteral("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    auto atom = [connection](const char *name) -> xcb_atom_t {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    const xcb_atom_t activeAtom = atom("_NET_ACTIVE_WINDOW");
    if (activeAtom == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *active = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!active)
        return std::nullopt;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (xcb_get_property_value_length(active) >= int(sizeof(xcb_window_t)))
        window = *static_cast<xcb_window_t *>(xcb_get_property_value(active));
    free(active);
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *wmClass = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!wmClass)
        return std::nullopt;
    // WM_CLASS holds the instance and the class, each ending in a NUL; the class names the program.
    const QByteArray bytes(static_cast<const char *>(xcb_get_property_value(wmClass)),
                           xcb_get_property_value_length(wmClass));
    free(wmClass);
    const QList<QByteArray> parts = bytes.split('\0');
    if (parts.size() >= 2 && !parts[1].isEmpty())
        return QString::fromUtf8(parts[1]);
    if (!parts.isEmpty() && !parts[0].isEmpty())
        return QString::fromUtf8(parts[0]);
    return std::nullopt;
}

} // namespace vossel
