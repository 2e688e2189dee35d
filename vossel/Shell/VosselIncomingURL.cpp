#include "vossel/Shell/VosselIncomingURL.h"

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/VosselURLScheme.h"
#include "VosselCore/Note/YouTubeShareRequest.h"

#include <QFileInfo>
#include <QUrl>
#include <set>

namespace vossel::VosselIncomingURL {

namespace {
using Case = Result::Case;

std::optional<Result> canvasFile(const QString &text, ShellModelHooks &model)
{
    const QUrl url(text);
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().toLower() != canvasPackageExtension)
        return std::nullopt;
    ShellModelHooks::run(model.importSharedCanvasFile, path);
    return Result{Case::sharedCanvas, {}};
}

std::optional<Result> sharedVideo(const QString &text, ShellModelHooks &model)
{
    const auto request = YouTubeShareRequest::parse(text);
    if (!request)
        return std::nullopt;
    std::optional<QUuid> id;
    if (ShellModelHooks::call(model.note, std::optional<Note>(), request->id())) {
        id = request->id(); // a second delivery of the same request makes no second memo
    } else {
        const auto position = model.nextVideoPosition ? std::optional<QPointF>(model.nextVideoPosition()) : std::nullopt;
        id = ShellModelHooks::call(model.createVideoMemo, std::optional<QUuid>(), request->video(), request->title(),
                                   request->id(), position);
    }
    if (!id)
        return Result{Case::failedShare, {}};
    const auto note = ShellModelHooks::call(model.note, std::optional<Note>(), *id);
    ShellModelHooks::run(model.showLibrary,
                         note && note->isArchived() ? LibraryDestination::archive : LibraryDestination::canvas);
    ShellModelHooks::run(model.setSearch, QString());
    ShellModelHooks::run(model.clearSelectedTag);
    ShellModelHooks::run(model.selectNote, std::optional<QUuid>(*id));
    return Result{Case::sharedNote, id};
}

Result noteLink(const QString &text, ShellModelHooks &model)
{
    const Result rejected{Case::rejected, {}};
    if (text.toUtf8().size() > maximumNoteLinkBytes)
        return rejected;
    const auto components = URLComponents::parse(text);
    if (!components || !VosselURLScheme::accepts(components->scheme()))
        return rejected;
    const auto host = components->host();
    if (!host || host->toLower() != u"note")
        return rejected;
    if (components->user() || components->password() || components->port())
        return rejected;
    if (!acceptsNoteQuery(components->queryItems()))
        return rejected;
    if (components->fragment())
        return rejected;
    const QString path = components->path();
    if (!path.startsWith(u'/'))
        return rejected;
    const QStringList segments = path.mid(1).split(u'/');
    if (segments.size() != 1 || segments[0].isEmpty())
        return rejected;
    const auto id = parseUUID(segments[0]);
    if (!id || !ShellModelHooks::call(model.note, std::optional<Note>(), *id))
        return rejected;
    return Result{Case::calendarNote, id};
}
} // namespace

bool acceptsNoteQuery(const std::optional<std::vector<URLQueryItem>> &items)
{
    if (!items)
        return true;
    if (items->size() > 2)
        return false;
    std::set<QString> names;
    for (const URLQueryItem &item : *items) {
        if (item.name != u"event" && item.name != u"installation")
            return false;
        if (!names.insert(item.name).second)
            return false;
        if (item.value && item.value->toUtf8().size() > maximumNoteQueryValueBytes)
            return false;
    }
    return true;
}

Result handle(const QString &urlText, ShellModelHooks &model)
{
    if (const auto result = canvasFile(urlText, model))
        return *result;
    if (ShellModelHooks::call(model.canvasShareDownloadURL, false, urlText)) {
        ShellModelHooks::run(model.importSharedCanvasLink, urlText);
        return Result{Case::sharedCanvas, {}};
    }
    if (const auto result = sharedVideo(urlText, model))
        return *result;
    return noteLink(urlText, model);
}

} // namespace vossel::VosselIncomingURL
