#include "VosselCore/Note/YouTubeVideo.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>

namespace vossel {

namespace {

// The site's hosts by role.
constexpr char16_t mainHost[] = u"youtube.com";
constexpr char16_t watchHost[] = u"www.youtube.com";
constexpr char16_t mobileHost[] = u"m.youtube.com";
constexpr char16_t shortHost[] = u"youtu.be";
constexpr char16_t shortWatchHost[] = u"www.youtu.be";

// Longest start text, in UTF-8 bytes; longest digit run of one "h"/"m"/"s" group.
constexpr qsizetype maximumStartTextBytes = 18;
constexpr int maximumGroupDigits = 5;

bool isASCIIDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isIDCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'-';
}

// A start text in seconds: "90", or groups such as "1h2m3s" in that order, at most a day.
std::optional<int> readStartText(QStringView text)
{
    if (text.isEmpty() || text::utf8Length(text) > maximumStartTextBytes)
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), isASCIIDigit)) {
        // At most 18 digits: fits in 64 bits.
        const long long seconds = text.toString().toLongLong();
        if (seconds > YouTubeVideo::maximumStartSeconds)
            return std::nullopt;
        return int(seconds);
    }
    static constexpr std::array<std::pair<char16_t, int>, 3> units = {{{u'h', 3600}, {u'm', 60}, {u's', 1}}};
    size_t nextUnit = 0; // units must come in order, each at most once
    long long total = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype digitsEnd = i;
        while (digitsEnd < text.size() && isASCIIDigit(text[digitsEnd]))
            ++digitsEnd;
        const qsizetype digits = digitsEnd - i;
        if (digits == 0 || digits > maximumGroupDigits || digitsEnd == text.size())
            return std::nullopt;
        const char16_t unit = text[digitsEnd].unicode();
        size_t u = nextUnit;
        while (u < units.size() && units[u].first != unit)
            ++u;
        if (u == units.size())
            return std::nullopt;
        total += text.mid(i, digits).toString().toLongLong() * units[u].second;
        if (total > YouTubeVideo::maximumStartSeconds)
            return std::nullopt;
        nextUnit = u + 1;
        i = digitsEnd + 1;
    }
    return int(total);
}

const IcuRegex &linkPattern()
{
    // Built once on first use; a function-local static is initialised safely across threads.
    static const IcuRegex pattern = IcuRegex::constant(
        QStringLiteral(R"(https?://[^\s<>"'`]+)"
                       R"(|(?<![\w@./:\-])(?:www\.|m\.)?youtube\.com/[^\s<>"'`]+)"
                       R"(|(?<![\w@./:\-])(?:www\.)?youtu\.be/[^\s<>"'`]+)"),
        IcuRegex::caseInsensitive);
    return pattern;
}

// UTF-16 length of the text's first `count` characters, found without segmenting the rest.
qsizetype prefixLength(QStringView text, qsizetype count)
{
    if (text.size() <= count)
        return text.size(); // a character is at least one unit
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return text.size();
    const icu::UnicodeString s = text::alias(text);
    it->setText(s);
    int32_t boundary = it->first();
    for (qsizetype n = 0; n < count && boundary != icu::BreakIterator::DONE; ++n)
        boundary = it->next();
    return boundary == icu::BreakIterator::DONE ? text.size() : qsizetype(boundary);
}

bool isTrimmedPunctuation(QChar c) { return QStringView(u".,;:!?)]}").contains(c); }

struct Found
{
    YouTubeVideo video;
    qsizetype start;  // UTF-16 offset of the link in the text
    qsizetype length; // UTF-16 length of the link, trailing punctuation left out
};

std::optional<Found> scan(QStringView text)
{
    const QStringView scanned = text.left(prefixLength(text, YouTubeVideo::maximumScannedCharacters));
    for (const IcuRegex::Match &m : linkPattern().matches(scanned)) {
        qsizetype start = m.range().location;
        qsizetype end = start + m.range().length;
        while (start < end && isTrimmedPunctuation(scanned[start]))
            ++start;
        while (end > start && isTrimmedPunctuation(scanned[end - 1]))
            --end;
        if (std::optional<YouTubeVideo> video = YouTubeVideo::parse(scanned.mid(start, end - start)))
            // The link begins where the match begins (nothing is trimmed at the front of a
            // match, which starts with a letter).
            return Found{std::move(*video), m.range().location, end - m.range().location};
    }
    return std::nullopt;
}

struct Split
{
    QString link;
    QString rest;
    qsizetype removedStart;
    qsizetype removedLength;
};

std::optional<Split> split(QStringView text)
{
    const std::optional<Found> found = scan(text);
    if (!found)
        return std::nullopt;
    const QStringView before = text.left(found->start);
    QStringView after = text.mid(found->start + found->length);
    qsizetype removed = found->length;
    if (before.isEmpty() && after.startsWith(u'\n')) {
        after = after.mid(1);
        removed += 1;
    }
    return Split{text.mid(found->start, found->length).toString(), before.toString() + after.toString(),
                 before.size(), removed};
}

} // namespace

std::optional<YouTubeVideo> YouTubeVideo::parse(QStringView urlString)
{
    if (text::utf8Length(urlString) > maximumLinkBytes)
        return std::nullopt;
    QString link = text::trimmed(urlString);
    if (link.isEmpty())
        return std::nullopt;
    for (char32_t c : text::scalars(link))
        if (text::isWhiteSpaceScalar(c) || text::isControlScalar(c) || c == U'\\')
            return std::nullopt;
    if (!link.contains(QStringLiteral("://")))
        link.prepend(QStringLiteral("https://"));

    const std::optional<URLComponents> url = URLComponents::parse(link);
    if (!url || !url->scheme())
        return std::nullopt;
    const QString scheme = text::lowercased(*url->scheme());
    if (scheme != u"https" && scheme != u"http")
        return std::nullopt;
    if (url->percentEncodedUser() || url->percentEncodedPassword() || url->port())
        return std::nullopt;
    const std::optional<QString> decodedHost = url->host();
    if (!decodedHost)
        return std::nullopt;
    const QString host = text::lowercased(*decodedHost);
    const bool isShortHost = host == shortHost || host == shortWatchHost;
    if (!isShortHost && host != mainHost && host != watchHost && host != mobileHost)
        return std::nullopt;

    const std::vector<URLQueryItem> items = url->queryItems().value_or(std::vector<URLQueryItem>{});
    const auto firstItem = [&](QStringView name) -> const URLQueryItem * {
        const auto it = std::find_if(items.begin(), items.end(), [&](const URLQueryItem &i) { return i.name == name; });
        return it == items.end() ? nullptr : &*it;
    };
    for (QStringView name : {QStringView(u"v"), QStringView(u"t"), QStringView(u"start")})
        if (std::count_if(items.begin(), items.end(), [&](const URLQueryItem &i) { return i.name == name; }) > 1)
            return std::nullopt;

    const QString path = url->path();
    const QStringList pieces = path.split(u'/'); // empty pieces kept
    QString candidate;
    if (isShortHost) {
        if (pieces.size() != 2)
            return std::nullopt;
        candidate = pieces[1];
    } else if (path == u"/watch" || path == u"/watch/") {
        const URLQueryItem *v = firstItem(u"v");
        if (!v || !v->value)
            return std::nullopt;
        candidate = *v->value;
    } else {
        if (pieces.size() != 3 || (pieces[1] != u"shorts" && pieces[1] != u"embed" && pieces[1] != u"live"))
            return std::nullopt;
        candidate = pieces[2];
    }
    // Exactly 11 characters of the id alphabet, which are 11 bytes of UTF-8.
    if (candidate.size() != 11 || !std::all_of(candidate.begin(), candidate.end(), isIDCharacter))
        return std::nullopt;

    std::optional<QString> startText;
    if (const URLQueryItem *t = firstItem(u"t")) {
        if (!t->value)
            return std::nullopt;
        startText = t->value;
    } else if (const URLQueryItem *start = firstItem(u"start")) {
        if (!start->value)
            return std::nullopt;
        startText = start->value;
    } else if (const std::optional<QString> fragment = url->fragment(); fragment && fragment->startsWith(u"t=")) {
        startText = fragment->mid(2);
    }
    int startSeconds = 0;
    if (startText) {
        const std::optional<int> seconds = readStartText(*startText);
        if (!seconds)
            return std::nullopt; // an unreadable start rejects the link
        startSeconds = *seconds;
    }
    return YouTubeVideo(candidate, startSeconds);
}

URL YouTubeVideo::watchURL() const
{
    URLComponents c;
    c.setScheme(QStringLiteral("https"));
    c.setHost(QString::fromUtf16(watchHost));
    c.setPath(QStringLiteral("/watch"));
    std::vector<URLQueryItem> items = {{QStringLiteral("v"), m_id}};
    if (m_startSeconds > 0)
        items.push_back({QStringLiteral("t"), QString::number(m_startSeconds) + u's'});
    c.setQueryItems(items);
    // Always forms a URL: a valid id and a number need no escaping.
    return *URL::fromComponents(c);
}

std::optional<YouTubeVideo> YouTubeVideo::first(QStringView text)
{
    std::optional<Found> found = scan(text);
    if (!found)
        return std::nullopt;
    return std::move(found->video);
}

std::optional<YouTubeVideo::TextSplit> YouTubeVideo::splitLink(QStringView text)
{
    std::optional<Split> s = split(text);
    if (!s)
        return std::nullopt;
    return TextSplit{std::move(s->link), std::move(s->rest)};
}

QString YouTubeVideo::joinLink(const QString &link, const QString &rest)
{
    if (rest.isEmpty())
        return link;
    return link + u'\n' + rest;
}

std::optional<YouTubeVideo::DocumentSplit> YouTubeVideo::splitLink(const NoteChecklistDocument &document)
{
    std::optional<Split> s = split(document.body);
    if (!s)
        return std::nullopt;
    const qsizetype removedEnd = s->removedStart + s->removedLength;
    NoteChecklistDocument rest{std::move(s->rest), {}};
    for (NoteChecklistItem item : document.items) {
        if (item.offset >= removedEnd)
            item.offset -= s->removedLength;
        else if (item.offset >= s->removedStart)
            continue; // its box was inside the link
        rest.items.push_back(item);
    }
    return DocumentSplit{std::move(s->link), std::move(rest)};
}

NoteChecklistDocument YouTubeVideo::joinLink(const QString &link, const NoteChecklistDocument &rest)
{
    NoteChecklistDocument out{joinLink(link, rest.body), rest.items};
    const qsizetype shift = out.body.size() - rest.body.size();
    for (NoteChecklistItem &item : out.items)
        item.offset += shift;
    return out;
}

} // namespace vossel
