#pragma once

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Note/NoteChecklistDocument.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vossel {

// One video of the video site: its 11-character id and the second playback starts at.
// It exists only in a valid state: the parser and the scans built on it are the only
// ways to make one.
class YouTubeVideo
{
public:
    // Longest link the parser looks at, in UTF-8 bytes.
    static constexpr qsizetype maximumLinkBytes = 4096;
    // Scans look at no more than this many characters (grapheme clusters) of a text.
    static constexpr qsizetype maximumScannedCharacters = 32768;
    // Latest start accepted, in seconds (one day).
    static constexpr int maximumStartSeconds = 86400;

    // Reads one link of the site (watch, short-link, shorts, embed and live links, with a
    // start time in "t", "start" or a "t=" fragment); no value for anything else.
    static std::optional<YouTubeVideo> parse(QStringView urlString);

    const QString &id() const { return m_id; }
    int startSeconds() const { return m_startSeconds; }

    // The canonical watch link: https, the watch host, "/watch?v=ID", and "&t=Ns" when
    // the start is after 0.
    URL watchURL() const;

    // The first accepted video link in the text's first characters.
    static std::optional<YouTubeVideo> first(QStringView text);

    struct TextSplit
    {
        QString link; // as written in the text
        QString rest; // the text without it (and without a line feed right after a leading link)
        friend bool operator==(const TextSplit &, const TextSplit &) = default;
    };
    struct DocumentSplit
    {
        QString link;
        NoteChecklistDocument rest;
        friend bool operator==(const DocumentSplit &, const DocumentSplit &) = default;
    };
    static std::optional<TextSplit> splitLink(QStringView text);
    // The link alone for an empty text, else the link, a line feed and the text.
    static QString joinLink(const QString &link, const QString &rest);
    // The same on a document's body, with the items moved to match (items inside the
    // link are dropped).
    static std::optional<DocumentSplit> splitLink(const NoteChecklistDocument &document);
    static NoteChecklistDocument joinLink(const QString &link, const NoteChecklistDocument &rest);

    friend bool operator==(const YouTubeVideo &, const YouTubeVideo &) = default;

private:
    YouTubeVideo(QString id, int startSeconds) : m_id(std::move(id)), m_startSeconds(startSeconds) {}

    QString m_id;
    int m_startSeconds = 0;
};

} // namespace vossel
