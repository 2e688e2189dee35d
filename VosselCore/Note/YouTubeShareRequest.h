#pragma once

#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Note/YouTubeVideo.h"

#include <QString>
#include <QStringView>
#include <QUuid>
#include <optional>

namespace vossel {

// A video shared from another program: the share program opens the request's URL and
// the application reads it back with the same type. The URL form is the wire format
// between the two: vossel://share/youtube?id=…&url=…[&title=…].
class YouTubeShareRequest
{
public:
    // Largest share URL the parser looks at, in UTF-8 bytes of its text.
    static constexpr qsizetype maximumURLBytes = 8192;
    // The title keeps at most this many UTF-8 bytes of its input, then at most this many
    // characters (grapheme clusters).
    static constexpr qsizetype maximumTitleInputBytes = 1600;
    static constexpr qsizetype maximumTitleCharacters = 200;

    // Stores the id and video as given and the title normalised.
    YouTubeShareRequest(const QUuid &id, YouTubeVideo video, const QString &title);

    const QUuid &id() const { return m_id; }
    const YouTubeVideo &video() const { return m_video; }
    const QString &title() const { return m_title; }

    // The share URL; the "title" item only when the title is not empty.
    URL url() const;

    // Reads a share URL (any of the application's schemes, in any letter case); no value
    // for anything else.
    static std::optional<YouTubeShareRequest> parse(const URL &url);
    // The same for the URL's text, which must parse as URL components as it stands.
    static std::optional<YouTubeShareRequest> parse(QStringView urlText);

    // Controls and format characters become spaces, runs of white space one space, the
    // ends are trimmed; cut to the limits above (a character cut at the byte limit shows
    // as U+FFFD).
    static QString normalizedTitle(const QString &title);

    friend bool operator==(const YouTubeShareRequest &, const YouTubeShareRequest &) = default;

private:
    QUuid m_id;
    YouTubeVideo m_video;
    QString m_title;
};

} // namespace vossel
