#include "VosselCore/Sync/CanvasFile.h"

#include <QHash>
#include <QSet>
#include <QMimeDatabase>
#include <QMimeType>
#include <mutex>

namespace vossel {

namespace {

// Uniform type identifiers that conform to the movie type. Linux has no type registry of
// its own, so the identifiers a file card may carry are listed here; MIME type names,
// which a card made on this platform may carry instead, are asked of the MIME database.
const QSet<QString> &movieTypes()
{
    static const QSet<QString> types{
        QStringLiteral("public.movie"), QStringLiteral("public.video"),
        QStringLiteral("public.audiovisual-content"),
        QStringLiteral("com.apple.quicktime-movie"), QStringLiteral("public.mpeg-4"),
        QStringLiteral("com.apple.m4v-video"), QStringLiteral("public.mpeg"),
        QStringLiteral("public.mpeg-2-video"), QStringLiteral("public.mpeg-2-transport-stream"),
        QStringLiteral("public.avchd-mpeg-2-transport-stream"), QStringLiteral("public.avi"),
        QStringLiteral("public.3gpp"), QStringLiteral("public.3gpp2"), QStringLiteral("public.dv-movie"),
        QStringLiteral("org.webmproject.webm"), QStringLiteral("org.matroska.mkv"),
        QStringLiteral("com.microsoft.windows-media-wmv"), QStringLiteral("com.microsoft.windows-media-asf"),
        QStringLiteral("com.microsoft.advanced-systems-format"), QStringLiteral("com.real.realmedia"),
        QStringLiteral("public.flc-animation"), QStringLiteral("com.adobe.flash.video"),
    };
    return types;
}

// Uniform type identifiers that conform to the audio type.
const QSet<QString> &audioTypes()
{
    static const QSet<QString> types{
        QStringLiteral("public.audio"), QStringLiteral("public.mp3"), QStringLiteral("public.mp2"),
        QStringLiteral("public.mpeg-4-audio"), QStringLiteral("com.apple.m4a-audio"),
        QStringLiteral("com.apple.protected-mpeg-4-audio"), QStringLiteral("public.aac-audio"),
        QStringLiteral("public.aiff-audio"), QStringLiteral("public.aifc-audio"),
        QStringLiteral("com.apple.coreaudio-format"), QStringLiteral("com.microsoft.waveform-audio"),
        QStringLiteral("com.microsoft.windows-media-wma"), QStringLiteral("public.ac3-audio"),
        QStringLiteral("public.enhanced-ac3-audio"), QStringLiteral("public.midi-audio"),
        QStringLiteral("public.ulaw-audio"), QStringLiteral("org.xiph.flac"),
        QStringLiteral("org.xiph.ogg-audio"), QStringLiteral("org.xiph.opus"),
        QStringLiteral("com.digidesign.sd2-audio"), QStringLiteral("com.real.realaudio"),
        QStringLiteral("public.au-audio"), QStringLiteral("public.3gpp-audio"),
    };
    return types;
}

CanvasFile::PlayableKind kindOfMimeType(const QString &name)
{
    if (!name.contains(QLatin1Char('/')))
        return CanvasFile::PlayableKind::none;
    const QMimeType type = QMimeDatabase().mimeTypeForName(name);
    if (!type.isValid())
        return CanvasFile::PlayableKind::none;
    QStringList names = type.allAncestors();
    names.prepend(type.name());
    for (const QString &n : std::as_const(names))
        if (n.startsWith(QLatin1String("video/")))
            return CanvasFile::PlayableKind::video;
    for (const QString &n : std::as_const(names))
        if (n.startsWith(QLatin1String("audio/")))
            return CanvasFile::PlayableKind::audio;
    return CanvasFile::PlayableKind::none;
}

} // namespace

CanvasFile::PlayableKind CanvasFile::playableKind(const QString &typeIdentifier)
{
    static std::mutex mutex;
    static QHash<QString, PlayableKind> cache;
    std::lock_guard lock(mutex);
    if (const auto it = cache.constFind(typeIdentifier); it != cache.cend())
        return *it;
    PlayableKind kind = PlayableKind::none;
    if (movieTypes().contains(typeIdentifier))
        kind = PlayableKind::video;
    else if (audioTypes().contains(typeIdentifier))
        kind = PlayableKind::audio;
    else
        kind = kindOfMimeType(typeIdentifier);
    cache.insert(typeIdentifier, kind);
    return kind;
}

Json CanvasFile::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("filename"), Json(filename));
    o.set(QStringLiteral("typeIdentifier"), Json(typeIdentifier));
    o.set(QStringLiteral("byteCount"), Json(byteCount));
    o.setOptional(QStringLiteral("linkPath"), linkPath);
    if (linkBookmark)
        o.set(QStringLiteral("linkBookmark"), json::bytes(*linkBookmark));
    return o;
}

CanvasFile CanvasFile::fromJson(const QJsonObject &o)
{
    CanvasFile file;
    file.noteID = json::uuid(o, QStringLiteral("noteID"));
    file.filename = json::string(o, QStringLiteral("filename"));
    file.typeIdentifier = json::string(o, QStringLiteral("typeIdentifier"));
    file.byteCount = json::integer(o, QStringLiteral("byteCount"));
    file.linkPath = json::optionalString(o, QStringLiteral("linkPath"));
    file.linkBookmark = json::optionalBytes(o, QStringLiteral("linkBookmark"));
    return file;
}

} // namespace vossel
