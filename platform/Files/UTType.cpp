#include "platform/Files/UTType.h"

#include <QHash>
#include <QMimeDatabase>
#include <vector>

namespace vossel {

struct UTTypeEntry
{
    const char *identifier;
    QStringList extensions; // the first is the preferred one
    QStringList mimeTypes;
    QStringList parents;
};

struct UTTypeTable
{
    std::vector<UTTypeEntry> entries;
    QHash<QString, size_t> byIdentifier;
    QHash<QString, size_t> byExtension;
    QHash<QString, size_t> byMime;

    static const UTTypeTable &shared()
    {
        static const UTTypeTable table;
        return table;
    }

    UTTypeTable()
    {
        const QString data = QStringLiteral("public.data");
        const QString content = QStringLiteral("public.content");
        auto add = [&](const char *id, QStringList ext, QStringList mime, QStringList parents) {
            entries.push_back({id, std::move(ext), std::move(mime), std::move(parents)});
        };
        add("public.data", {}, {}, {});
        add("public.content", {}, {}, {});
        add("public.text", {}, {}, {data, content});
        add("public.plain-text", {"txt", "text"}, {"text/plain"}, {"public.text"});
        add("public.html", {"html", "htm"}, {"text/html"}, {"public.text"});
        add("public.rtf", {"rtf"}, {"application/rtf", "text/rtf"}, {"public.text"});
        add("com.apple.rtfd", {"rtfd"}, {}, {content});
        add("public.json", {"json"}, {"application/json"}, {"public.text"});
        add("public.xml", {"xml"}, {"application/xml", "text/xml"}, {"public.text"});
        add("public.source-code", {}, {}, {"public.plain-text"});
        add("public.c-source", {"c"}, {"text/x-csrc"}, {"public.source-code"});
        add("public.c-header", {"h"}, {"text/x-chdr"}, {"public.source-code"});
        add("public.c-plus-plus-source", {"cpp", "cc", "cxx"}, {"text/x-c++src"}, {"public.source-code"});
        add("public.objective-c-source", {"m"}, {"text/x-objcsrc"}, {"public.source-code"});
        add("public.swift-source", {"swift"}, {}, {"public.source-code"});
        add("com.sun.java-source", {"java"}, {"text/x-java"}, {"public.source-code"});
        add("public.script", {}, {}, {"public.source-code"});
        add("public.shell-script", {"sh", "bash", "zsh", "command"}, {"application/x-shellscript"}, {"public.script"});
        add("public.python-script", {"py"}, {"text/x-python", "text/x-python3"}, {"public.script"});
        add("public.perl-script", {"pl", "pm"}, {"application/x-perl"}, {"public.script"});
        add("public.ruby-script", {"rb"}, {"application/x-ruby"}, {"public.script"});
        add("com.netscape.javascript-source", {"js", "mjs"}, {"application/javascript", "text/javascript"}, {"public.script"});
        add("com.adobe.pdf", {"pdf"}, {"application/pdf"}, {data, content});
        add("public.image", {}, {}, {data, content});
        add("public.jpeg", {"jpg", "jpeg"}, {"image/jpeg"}, {"public.image"});
        add("public.png", {"png"}, {"image/png"}, {"public.image"});
        add("public.heic", {"heic"}, {"image/heic"}, {"public.image"});
        add("public.tiff", {"tiff", "tif"}, {"image/tiff"}, {"public.image"});
        add("com.compuserve.gif", {"gif"}, {"image/gif"}, {"public.image"});
        add("com.microsoft.bmp", {"bmp"}, {"image/bmp"}, {"public.image"});
        add("public.audiovisual-content", {}, {}, {data, content});
        add("public.movie", {}, {}, {"public.audiovisual-content"});
        add("com.apple.quicktime-movie", {"mov"}, {"video/quicktime"}, {"public.movie"});
        add("public.mpeg-4", {"mp4"}, {"video/mp4"}, {"public.movie"});
        add("com.apple.m4v-video", {"m4v"}, {"video/x-m4v"}, {"public.movie"});
        add("public.audio", {}, {}, {"public.audiovisual-content"});
        add("public.mpeg-4-audio", {"m4a"}, {"audio/mp4", "audio/x-m4a"}, {"public.audio"});
        add("com.microsoft.waveform-audio", {"wav"}, {"audio/x-wav", "audio/wav"}, {"public.audio"});
        add("public.aiff-audio", {"aiff", "aif"}, {"audio/x-aiff", "audio/aiff"}, {"public.audio"});
        add("com.apple.coreaudio-format", {"caf"}, {"audio/x-caf"}, {"public.audio"});
        add("public.mp3", {"mp3"}, {"audio/mpeg"}, {"public.audio"});
        add("org.openxmlformats.wordprocessingml.document", {"docx"},
            {"application/vnd.openxmlformats-officedocument.wordprocessingml.document"}, {data, content});
        add("com.microsoft.word.doc", {"doc"}, {"application/msword"}, {data, content});
        add("org.oasis-open.opendocument.text", {"odt"}, {"application/vnd.oasis.opendocument.text"}, {data, content});
        for (size_t i = 0; i < entries.size(); ++i) {
            byIdentifier.insert(QString::fromLatin1(entries[i].identifier), i);
            for (const auto &e : entries[i].extensions)
                byExtension.insert(e, i);
            for (const auto &m : entries[i].mimeTypes)
                byMime.insert(m, i);
        }
    }

    UTType make(size_t i) const
    {
        const auto &e = entries[i];
        return UTType(QString::fromLatin1(e.identifier), e.extensions.isEmpty() ? QString() : e.extensions.first());
    }

    bool conforms(const QString &identifier, const QString &target) const
    {
        if (identifier == target)
            return true;
        const auto found = byIdentifier.find(identifier);
        if (found == byIdentifier.end())
            return target == QStringLiteral("public.data"); // types of our own making
        for (const auto &parent : entries[*found].parents)
            if (conforms(parent, target))
                return true;
        return false;
    }
};

bool UTType::conforms(const UTType &other) const
{
    return UTTypeTable::shared().conforms(m_identifier, other.m_identifier);
}

std::optional<UTType> UTType::fromIdentifier(const QString &identifier)
{
    const auto &table = UTTypeTable::shared();
    const auto found = table.byIdentifier.find(identifier);
    if (found != table.byIdentifier.end())
        return table.make(*found);
    return fromMimeType(identifier);
}

std::optional<UTType> UTType::fromMimeType(const QString &mimeType)
{
    const auto &table = UTTypeTable::shared();
    const auto found = table.byMime.find(mimeType);
    if (found != table.byMime.end())
        return table.make(*found);
    return std::nullopt;
}

std::optional<UTType> UTType::fromExtension(const QString &extension, const UTType &supertype)
{
    const QString ext = extension.toLower();
    if (ext.isEmpty())
        return std::nullopt;
    const auto &table = UTTypeTable::shared();
    std::optional<UTType> type;
    if (const auto found = table.byExtension.find(ext); found != table.byExtension.end()) {
        type = table.make(*found);
    } else {
        // The desktop's MIME database knows many more names; map what it finds onto ours.
        static const QMimeDatabase database;
        const QMimeType mime = database.mimeTypeForFile(QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault()) {
            type = fromMimeType(mime.name());
            for (const QString &parent : mime.allAncestors())
                if (!type)
                    type = fromMimeType(parent);
        }
        if (!type)
            type = UTType(QStringLiteral("dyn.") + ext, ext);
    }
    if (!type->conforms(supertype))
        return std::nullopt;
    return type;
}

#define VOSSEL_UTTYPE(name, id)                                                                                       \
    UTType UTType::name() { return *fromIdentifier(QStringLiteral(id)); }
VOSSEL_UTTYPE(data, "public.data")
VOSSEL_UTTYPE(content, "public.content")
VOSSEL_UTTYPE(text, "public.text")
VOSSEL_UTTYPE(plainText, "public.plain-text")
VOSSEL_UTTYPE(html, "public.html")
VOSSEL_UTTYPE(rtf, "public.rtf")
VOSSEL_UTTYPE(rtfd, "com.apple.rtfd")
VOSSEL_UTTYPE(sourceCode, "public.source-code")
VOSSEL_UTTYPE(script, "public.script")
VOSSEL_UTTYPE(pdf, "com.adobe.pdf")
VOSSEL_UTTYPE(image, "public.image")
VOSSEL_UTTYPE(jpeg, "public.jpeg")
VOSSEL_UTTYPE(png, "public.png")
VOSSEL_UTTYPE(heic, "public.heic")
VOSSEL_UTTYPE(tiff, "public.tiff")
VOSSEL_UTTYPE(gif, "com.compuserve.gif")
VOSSEL_UTTYPE(bmp, "com.microsoft.bmp")
VOSSEL_UTTYPE(audiovisualContent, "public.audiovisual-content")
VOSSEL_UTTYPE(movie, "public.movie")
VOSSEL_UTTYPE(quickTimeMovie, "com.apple.quicktime-movie")
VOSSEL_UTTYPE(mpeg4Movie, "public.mpeg-4")
VOSSEL_UTTYPE(mpeg4Protected, "com.apple.m4v-video")
VOSSEL_UTTYPE(audio, "public.audio")
VOSSEL_UTTYPE(mpeg4Audio, "public.mpeg-4-audio")
VOSSEL_UTTYPE(wav, "com.microsoft.waveform-audio")
VOSSEL_UTTYPE(aiff, "public.aiff-audio")
#undef VOSSEL_UTTYPE

} // namespace vossel
