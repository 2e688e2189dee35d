#include "VosselCore/Note/YouTubeShareRequest.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Base/VosselURLScheme.h"

#include <QStringList>
#include <algorithm>

namespace vossel {

namespace {

const QString idName = QStringLiteral("id");
const QString urlName = QStringLiteral("url");
const QString titleName = QStringLiteral("title");

} // namespace

YouTubeShareRequest::YouTubeShareRequest(const QUuid &id, YouTubeVideo video, const QString &title)
    : m_id(id), m_video(std::move(video)), m_title(normalizedTitle(title))
{
}

QString YouTubeShareRequest::normalizedTitle(const QString &title)
{
    // The first bytes of the UTF-8 form; a character cut at the limit becomes one U+FFFD.
    QString cut;
    qsizetype bytes = 0;
    for (char32_t c : text::scalars(title)) {
        const qsizetype length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + length > maximumTitleInputBytes) {
            if (bytes < maximumTitleInputBytes)
                cut += QChar(QChar::ReplacementCharacter);
            break;
        }
        bytes += length;
        cut += QString::fromUcs4(&c, 1);
    }

    QString spaced;
    spaced.reserve(cut.size());
    for (char32_t c : text::scalars(cut)) {
        if (text::isControlScalar(c))
            spaced += u' ';
        else
            spaced += QString::fromUcs4(&c, 1);
    }

    // A character whose first scalar is white space separates words (a combining mark on
    // a space goes with it). Joining can put a space before a word that starts with a
    // combining mark, which the next pass would take as white space: collapse (and cut)
    // again until the title no longer changes, so that it normalises to itself.
    const auto collapsed = [](const QString &text) {
        QStringList words;
        QString word;
        for (QStringView character : text::graphemes(text)) {
            const std::vector<char32_t> first = text::scalars(character.left(2));
            if (!first.empty() && text::hasWhiteSpaceProperty(first.front())) {
                if (!word.isEmpty())
                    words.append(std::exchange(word, QString()));
            } else {
                word += character;
            }
        }
        if (!word.isEmpty())
            words.append(word);
        return text::prefixGraphemes(words.join(u' '), maximumTitleCharacters);
    };
    QString result = collapsed(spaced);
    // Every pass that changes the text shortens it, so this ends; the bound is a guard.
    for (int pass = 0; pass < 64; ++pass) {
        QString next = collapsed(result);
        if (next == result)
            break;
        result = std::move(next);
    }
    return result;
}

URL YouTubeShareRequest::url() const
{
    URLComponents c;
    c.setScheme(QString::fromUtf16(VosselURLScheme::current));
    c.setHost(QStringLiteral("share"));
    c.setPath(QStringLiteral("/youtube"));
    std::vector<URLQueryItem> items = {{idName, uuidText(m_id)}, {urlName, m_video.watchURL().absoluteString()}};
    if (!m_title.isEmpty())
        items.push_back({titleName, m_title});
    c.setQueryItems(items);
    // Every component is valid by construction, so the text always forms.
    return *URL::fromComponents(c);
}

std::optional<YouTubeShareRequest> YouTubeShareRequest::parse(const URL &url)
{
    return parse(QStringView(url.absoluteString()));
}

std::optional<YouTubeShareRequest> YouTubeShareRequest::parse(QStringView urlText)
{
    if (text::utf8Length(urlText) > maximumURLBytes)
        return std::nullopt;
    const std::optional<URLComponents> c = URLComponents::parse(urlText);
    if (!c || !VosselURLScheme::accepts(c->scheme()))
        return std::nullopt;
    const std::optional<QString> host = c->host();
    if (!host || text::foldCase(*host) != u"share")
        return std::nullopt;
    if (c->path() != u"/youtube")
        return std::nullopt;
    if (c->percentEncodedUser() || c->percentEncodedPassword() || c->port() || c->percentEncodedFragment())
        return std::nullopt;

    const std::optional<std::vector<URLQueryItem>> items = c->queryItems();
    if (!items || items->size() < 2 || items->size() > 3)
        return std::nullopt;
    std::optional<QString> id, link, title;
    for (const URLQueryItem &item : *items) {
        if (!item.value)
            return std::nullopt;
        std::optional<QString> *slot = item.name == idName ? &id
            : item.name == urlName                       ? &link
            : item.name == titleName                     ? &title
                                                         : nullptr;
        if (!slot || slot->has_value())
            return std::nullopt; // an unknown or repeated name
        *slot = item.value;
    }
    if (!id || !link)
        return std::nullopt;
    const std::optional<QUuid> uuid = parseUUID(*id);
    if (!uuid)
        return std::nullopt;
    std::optional<YouTubeVideo> video = YouTubeVideo::parse(*link);
    if (!video)
        return std::nullopt;
    return YouTubeShareRequest(*uuid, std::move(*video), title.value_or(QString()));
}

} // namespace vossel
