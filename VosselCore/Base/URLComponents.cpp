#include "VosselCore/Base/URLComponents.h"

#include <QByteArray>
#include <limits>
#include <memory>
#include <mutex>
#include <unicode/idna.h>
#include <unicode/unistr.h>

namespace vossel {

namespace {

// Character classes of RFC 3986.
enum class CharSet {
    scheme,           // ALPHA DIGIT "+" "-" "."
    userinfo,         // unreserved sub-delims ":" (also the inside of an IP literal)
    user,             // userinfo without ":", which would start the password
    host,             // unreserved sub-delims (reg-name)
    zoneID,           // unreserved
    path,             // pchar "/"
    pathFirstSegment, // path without ":"
    query,            // pchar "/" "?" (also the fragment)
    queryItem,        // query without "&" and "="
    digits,
};

constexpr bool isAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
constexpr bool isUnreserved(char16_t c)
{
    return isAlpha(c) || isDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~';
}
constexpr bool isSubDelim(char16_t c)
{
    switch (c) {
    case u'!': case u'$': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u';': case u'=':
        return true;
    default:
        return false;
    }
}

constexpr bool isAllowed(char16_t c, CharSet set)
{
    switch (set) {
    case CharSet::scheme:
        return isAlpha(c) || isDigit(c) || c == u'+' || c == u'-' || c == u'.';
    case CharSet::userinfo:
        return isUnreserved(c) || isSubDelim(c) || c == u':';
    case CharSet::user:
        return isUnreserved(c) || isSubDelim(c);
    case CharSet::host:
        return isUnreserved(c) || isSubDelim(c);
    case CharSet::zoneID:
        return isUnreserved(c);
    case CharSet::path:
        return isUnreserved(c) || isSubDelim(c) || c == u':' || c == u'@' || c == u'/';
    case CharSet::pathFirstSegment:
        return c != u':' && isAllowed(c, CharSet::path);
    case CharSet::query:
        return isAllowed(c, CharSet::path) || c == u'?';
    case CharSet::queryItem:
        return c != u'&' && c != u'=' && isAllowed(c, CharSet::query);
    case CharSet::digits:
        return isDigit(c);
    }
    return false;
}

CharSet charSet(URLComponents::Component component)
{
    using C = URLComponents::Component;
    switch (component) {
    case C::scheme: return CharSet::scheme;
    case C::user: return CharSet::user;
    case C::password: return CharSet::userinfo;
    case C::host: return CharSet::host;
    case C::port: return CharSet::digits;
    case C::path: return CharSet::path;
    case C::query:
    case C::fragment: return CharSet::query;
    case C::queryItem: return CharSet::queryItem;
    }
    return CharSet::query;
}

// Every unit is ASCII and allowed, and each "%" starts an escape of two hex digits.
bool validate(QStringView text, CharSet set, bool escapesAllowed = true)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'%' && escapesAllowed) {
            if (i + 2 >= text.size())
                return false;
            if (!isHexDigit(text[i + 1].unicode()) || !isHexDigit(text[i + 2].unicode()))
                return false;
            i += 2;
            continue;
        }
        if (c >= 0x80 || !isAllowed(c, set))
            return false;
    }
    return true;
}

bool validateScheme(QStringView scheme)
{
    return !scheme.isEmpty() && isAlpha(scheme.front().unicode())
        && validate(scheme, CharSet::scheme, false);
}

bool looksLikeIPLiteral(QStringView host)
{
    return host.size() >= 2 && host.front() == u'[' && host.back() == u']';
}

// "[" address "]" with the address in the userinfo set (no escapes), optionally followed
// by a zone id introduced by the escaped delimiter "%25".
bool validateIPLiteral(QStringView host)
{
    const QStringView inner = host.mid(1, host.size() - 2);
    const qsizetype percent = inner.indexOf(u'%');
    if (percent < 0)
        return validate(inner, CharSet::userinfo, false);
    if (!inner.mid(percent).startsWith(u"%25"))
        return false;
    return validate(inner.left(percent), CharSet::userinfo, false)
        && validate(inner.mid(percent + 3), CharSet::zoneID);
}

bool validateHost(QStringView host, bool knownIPLiteral)
{
    if (knownIPLiteral || looksLikeIPLiteral(host))
        return validateIPLiteral(host);
    return validate(host, CharSet::host);
}

std::optional<std::int64_t> parsePort(QStringView digits)
{
    std::int64_t value = 0;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        if (!isDigit(c))
            return std::nullopt;
        const int d = c - u'0';
        if (value > (std::numeric_limits<std::int64_t>::max() - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUTF8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1; cp = b & 0x1F; minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2; cp = b & 0x0F; minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3; cp = b & 0x07; minimum = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString encodeBytes(const QByteArray &utf8, CharSet set)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80 && isAllowed(char16_t(b), set)) {
            out.append(QChar(char16_t(b)));
        } else {
            out.append(QChar(u'%'));
            out.append(QChar(char16_t(hex[b >> 4])));
            out.append(QChar(char16_t(hex[b & 0x0F])));
        }
    }
    return out;
}

QString encode(QStringView text, CharSet set)
{
    return encodeBytes(text.toUtf8(), set);
}

// The platform writes a path's first segment without ":" when the path does not start
// with "/", so that it cannot be read as a scheme.
QString encodePath(QStringView path)
{
    if (path.isEmpty())
        return {};
    const qsizetype slash = path.indexOf(u'/');
    if (slash < 0)
        return encode(path, CharSet::pathFirstSegment);
    if (slash == 0)
        return encode(path, CharSet::path);
    return encode(path.left(slash), CharSet::pathFirstSegment) + encode(path.mid(slash), CharSet::path);
}

// An IP literal keeps its address; only a zone id after "%" is escaped.
std::optional<QString> encodeIPLiteralHost(QStringView host)
{
    const qsizetype percent = host.indexOf(u'%');
    if (percent < 0) {
        if (!validateIPLiteral(host))
            return std::nullopt;
        return host.toString();
    }
    const QStringView zone = host.mid(percent, host.size() - 1 - percent);
    return host.left(percent).toString() + encode(zone, CharSet::zoneID) + QStringLiteral("]");
}

const icu::IDNA *uts46()
{
    static std::unique_ptr<icu::IDNA> instance;
    static std::once_flag once;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        instance.reset(icu::IDNA::createUTS46Instance(
            UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII
                | UIDNA_NONTRANSITIONAL_TO_UNICODE,
            status));
        if (U_FAILURE(status))
            instance.reset();
    });
    return instance.get();
}

std::optional<QString> idnaEncodeHost(QStringView host)
{
    const icu::IDNA *idna = uts46();
    if (!idna)
        return std::nullopt;
    const icu::UnicodeString source(false, reinterpret_cast<const UChar *>(host.utf16()),
                                    int32_t(host.size()));
    icu::UnicodeString dest;
    icu::IDNAInfo info;
    UErrorCode status = U_ZERO_ERROR;
    idna->nameToASCII(source, dest, info, status);
    if (U_FAILURE(status) || info.hasErrors())
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(dest.getBuffer()), dest.length());
}

struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QStringView in(QStringView text) const { return text.mid(begin, end - begin); }
};

struct ParsedRanges
{
    std::optional<Span> scheme, user, password, host, port, query, fragment;
    Span path;
    bool isIPLiteral = false;
};

bool parseAuthority(QStringView text, Span authority, ParsedRanges &out)
{
    qsizetype hostBegin = authority.begin;
    qsizetype hostEnd = authority.end;
    const QStringView auth = authority.in(text);

    // The last "@" ends the user information, as other RFC 3986 parsers read it.
    const qsizetype at = auth.lastIndexOf(u'@');
    if (at >= 0) {
        const qsizetype colon = auth.left(at).indexOf(u':');
        if (colon >= 0) {
            out.user = Span{authority.begin, authority.begin + colon};
            out.password = Span{authority.begin + colon + 1, authority.begin + at};
        } else {
            out.user = Span{authority.begin, authority.begin + at};
        }
        hostBegin = authority.begin + at + 1;
    }

    const QStringView hostAndPort = text.mid(hostBegin, authority.end - hostBegin);
    const qsizetype bracket = hostAndPort.indexOf(u']');
    if (!hostAndPort.isEmpty() && hostAndPort.front() == u'[' && bracket >= 0) {
        out.isIPLiteral = true;
        hostEnd = hostBegin + bracket + 1;
        if (hostEnd != authority.end) {
            if (text[hostEnd] != u':')
                return false; // something other than a port after the literal
            out.port = Span{hostEnd + 1, authority.end};
        }
    } else if (const qsizetype colon = hostAndPort.indexOf(u':'); colon >= 0) {
        hostEnd = hostBegin + colon;
        // An empty port is no port.
        if (hostEnd + 1 != authority.end)
            out.port = Span{hostEnd + 1, authority.end};
    }
    out.host = Span{hostBegin, hostEnd};
    return true;
}

// Splits a reference at its delimiters; checks only the scheme and the port.
std::optional<ParsedRanges> splitReference(QStringView text)
{
    ParsedRanges out;
    const qsizetype n = text.size();
    qsizetype i = 0;

    // Scheme: text before the first ":", unless a "/", "?", "#", "[", "]" or "@" comes
    // first (then the reference is relative).
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = text[k];
        if (c == u':') {
            if (k != 0) {
                out.scheme = Span{0, k};
                i = k + 1;
            }
            break;
        }
        if (c == u'/' || c == u'?' || c == u'#' || c == u'[' || c == u']' || c == u'@')
            break;
    }
    if (out.scheme && !validateScheme(out.scheme->in(text)))
        return std::nullopt;

    if (i + 1 < n && text[i] == u'/' && text[i + 1] == u'/') {
        i += 2;
        const qsizetype authorityBegin = i;
        while (i < n && text[i] != u'/' && text[i] != u'?' && text[i] != u'#')
            ++i;
        const Span authority{authorityBegin, i};
        if (authority.begin == authority.end) {
            out.host = authority; // present and empty
        } else {
            if (!parseAuthority(text, authority, out))
                return std::nullopt;
            if (out.port && !validate(out.port->in(text), CharSet::digits, false))
                return std::nullopt;
        }
    }

    const qsizetype pathBegin = i;
    while (i < n && text[i] != u'?' && text[i] != u'#')
        ++i;
    out.path = Span{pathBegin, i};
    if (i < n && text[i] == u'?') {
        const qsizetype queryBegin = i + 1;
        const qsizetype pound = text.indexOf(u'#', queryBegin);
        if (pound >= 0) {
            out.query = Span{queryBegin, pound};
            out.fragment = Span{pound + 1, n};
        } else {
            out.query = Span{queryBegin, n};
        }
    } else if (i < n && text[i] == u'#') {
        out.fragment = Span{i + 1, n};
    }
    return out;
}

std::optional<QString> optionalText(QStringView text, const std::optional<Span> &span)
{
    if (!span)
        return std::nullopt;
    return span->in(text).toString();
}

std::optional<QString> decodeOptional(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return URLComponents::percentDecode(*text);
}

std::vector<URLQueryItem> splitQuery(const QString &query)
{
    std::vector<URLQueryItem> items;
    for (QStringView piece : QStringView(query).split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            items.push_back({piece.toString(), std::nullopt});
        else
            items.push_back({piece.left(equals).toString(), piece.mid(equals + 1).toString()});
    }
    return items;
}

} // namespace

std::optional<URLComponents> URLComponents::parse(QStringView string, InvalidCharacters invalid)
{
    const std::optional<ParsedRanges> ranges = splitReference(string);
    if (!ranges)
        return std::nullopt;
    const ParsedRanges &r = *ranges;

    std::optional<QString> user = optionalText(string, r.user);
    std::optional<QString> password = optionalText(string, r.password);
    std::optional<QString> host = optionalText(string, r.host);
    QString path = r.path.in(string).toString();
    std::optional<QString> query = optionalText(string, r.query);
    std::optional<QString> fragment = optionalText(string, r.fragment);

    bool rebuilt = false;
    const auto fix = [&](std::optional<QString> &part, CharSet set) {
        if (!part || validate(*part, set))
            return true;
        if (invalid == InvalidCharacters::refuse)
            return false;
        part = encode(*part, set);
        rebuilt = true;
        return true;
    };
    if (!fix(user, CharSet::user) || !fix(password, CharSet::userinfo)
        || !fix(query, CharSet::query) || !fix(fragment, CharSet::query))
        return std::nullopt;
    if (!validate(path, CharSet::path)) {
        if (invalid == InvalidCharacters::refuse)
            return std::nullopt;
        path = encodePath(path);
        rebuilt = true;
    }
    if (host && !validateHost(*host, r.isIPLiteral)) {
        if (invalid == InvalidCharacters::refuse)
            return std::nullopt;
        const std::optional<QString> encoded = r.isIPLiteral ? encodeIPLiteralHost(*host)
                                                             : idnaEncodeHost(*host);
        if (!encoded || !validateHost(*encoded, r.isIPLiteral))
            return std::nullopt;
        host = encoded;
        rebuilt = true;
    }

    URLComponents out;
    std::optional<std::int64_t> port;
    if (r.port && r.port->begin != r.port->end) {
        port = parsePort(r.port->in(string));
        if (!port)
            return std::nullopt; // more digits than a port can hold
    }

    if (rebuilt) {
        // Write the encoded text and read it again, as the strict parser sees it.
        QString text;
        if (r.scheme)
            text += r.scheme->in(string).toString() + u':';
        if (r.user || r.password || r.host || r.port)
            text += u"//";
        if (user) {
            text += *user;
            if (password)
                text += u':' + *password;
            text += u'@';
        }
        if (host)
            text += *host;
        if (r.port)
            text += u':' + r.port->in(string).toString();
        text += path;
        if (query)
            text += u'?' + *query;
        if (fragment)
            text += u'#' + *fragment;
        return parse(text, InvalidCharacters::refuse);
    }

    out.m_original = string.toString();
    out.m_scheme = optionalText(string, r.scheme);
    out.m_user = user;
    out.m_password = password;
    out.m_host = host;
    out.m_port = port;
    out.m_path = path;
    out.m_query = query;
    out.m_fragment = fragment;
    return out;
}

std::optional<QString> URLComponents::user() const { return decodeOptional(percentEncodedUser()); }
std::optional<QString> URLComponents::password() const { return decodeOptional(m_password); }
std::optional<QString> URLComponents::host() const { return decodeOptional(percentEncodedHost()); }
QString URLComponents::path() const { return percentDecode(m_path).value_or(QString()); }
std::optional<QString> URLComponents::query() const { return decodeOptional(m_query); }
std::optional<QString> URLComponents::fragment() const { return decodeOptional(m_fragment); }

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const
{
    std::optional<std::vector<URLQueryItem>> items = percentEncodedQueryItems();
    if (!items)
        return std::nullopt;
    for (URLQueryItem &item : *items) {
        item.name = percentDecode(item.name).value_or(QString());
        item.value = decodeOptional(item.value);
    }
    return items;
}

std::optional<QString> URLComponents::percentEncodedUser() const
{
    if (m_user)
        return m_user;
    if (m_password)
        return QString();
    return std::nullopt;
}

std::optional<QString> URLComponents::percentEncodedHost() const
{
    if (m_host)
        return m_host;
    if (m_port || percentEncodedUser())
        return QString();
    return std::nullopt;
}

std::optional<std::vector<URLQueryItem>> URLComponents::percentEncodedQueryItems() const
{
    if (!m_query)
        return std::nullopt;
    if (m_query->isEmpty())
        return std::vector<URLQueryItem>{};
    return splitQuery(*m_query);
}

bool URLComponents::setScheme(const std::optional<QString> &scheme)
{
    if (scheme && !validateScheme(*scheme))
        return false;
    m_original.reset();
    m_scheme = scheme;
    return true;
}

void URLComponents::setUser(const std::optional<QString> &user)
{
    m_original.reset();
    m_user = user ? std::optional(encode(*user, CharSet::user)) : std::nullopt;
}

void URLComponents::setPassword(const std::optional<QString> &password)
{
    m_original.reset();
    m_password = password ? std::optional(encode(*password, CharSet::userinfo)) : std::nullopt;
}

void URLComponents::setHost(const std::optional<QString> &host)
{
    m_original.reset();
    m_host = host ? std::optional(encode(*host, CharSet::host)) : std::nullopt;
}

bool URLComponents::setPort(std::optional<std::int64_t> port)
{
    if (port && *port < 0)
        return false;
    m_original.reset();
    m_port = port;
    return true;
}

void URLComponents::setPath(const QString &path)
{
    m_original.reset();
    m_path = encodePath(path);
}

void URLComponents::setQuery(const std::optional<QString> &query)
{
    m_original.reset();
    m_query = query ? std::optional(encode(*query, CharSet::query)) : std::nullopt;
}

void URLComponents::setFragment(const std::optional<QString> &fragment)
{
    m_original.reset();
    m_fragment = fragment ? std::optional(encode(*fragment, CharSet::query)) : std::nullopt;
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>> &items)
{
    m_original.reset();
    if (!items) {
        m_query.reset();
        return;
    }
    QString query;
    for (size_t i = 0; i < items->size(); ++i) {
        const URLQueryItem &item = (*items)[i];
        if (i > 0)
            query += u'&';
        query += encode(item.name, CharSet::queryItem);
        if (item.value)
            query += u'=' + encode(*item.value, CharSet::queryItem);
    }
    m_query = query;
}

bool URLComponents::setPercentEncodedUser(const std::optional<QString> &user)
{
    if (user && !validate(*user, CharSet::user))
        return false;
    m_original.reset();
    m_user = user;
    return true;
}

bool URLComponents::setPercentEncodedPassword(const std::optional<QString> &password)
{
    if (password && !validate(*password, CharSet::userinfo))
        return false;
    m_original.reset();
    m_password = password;
    return true;
}

bool URLComponents::setPercentEncodedHost(const std::optional<QString> &host)
{
    if (host && !validateHost(*host, false))
        return false;
    m_original.reset();
    m_host = host;
    return true;
}

bool URLComponents::setPercentEncodedPath(const QString &path)
{
    if (!validate(path, CharSet::path))
        return false;
    m_original.reset();
    m_path = path;
    return true;
}

bool URLComponents::setPercentEncodedQuery(const std::optional<QString> &query)
{
    if (query && !validate(*query, CharSet::query))
        return false;
    m_original.reset();
    m_query = query;
    return true;
}

bool URLComponents::setPercentEncodedFragment(const std::optional<QString> &fragment)
{
    if (fragment && !validate(*fragment, CharSet::query))
        return false;
    m_original.reset();
    m_fragment = fragment;
    return true;
}

bool URLComponents::setPercentEncodedQueryItems(const std::optional<std::vector<URLQueryItem>> &items)
{
    if (!items) {
        m_original.reset();
        m_query.reset();
        return true;
    }
    QString query;
    for (size_t i = 0; i < items->size(); ++i) {
        const URLQueryItem &item = (*items)[i];
        // A value may hold "=" (only the first one splits) but never "&".
        if (!validate(item.name, CharSet::queryItem)
            || (item.value && (!validate(*item.value, CharSet::query) || item.value->contains(u'&'))))
            return false;
        if (i > 0)
            query += u'&';
        query += item.name;
        if (item.value)
            query += u'=' + *item.value;
    }
    m_original.reset();
    m_query = query;
    return true;
}

std::optional<QString> URLComponents::string() const
{
    if (m_original)
        return m_original;

    const std::optional<QString> user = percentEncodedUser();
    const std::optional<QString> host = percentEncodedHost();
    const bool hasAuthority = host || m_port || user || m_password;

    QString out;
    if (m_scheme)
        out += *m_scheme + u':';
    if (hasAuthority) {
        if (!m_path.isEmpty() && !m_path.startsWith(u'/'))
            return std::nullopt;
        out += u"//";
    } else if (m_path.startsWith(u"//")) {
        return std::nullopt; // would read as an authority
    }
    if (user)
        out += *user;
    if (m_password)
        out += u':' + *m_password;
    if (user || m_password)
        out += u'@';
    if (host)
        out += *host;
    if (m_port)
        out += u':' + QString::number(*m_port);
    if (out.isEmpty() && !m_path.startsWith(u':')) {
        // A relative path's first segment must not read as a scheme.
        const qsizetype slash = m_path.indexOf(u'/');
        const qsizetype firstEnd = slash < 0 ? m_path.size() : slash;
        QString first = m_path.left(firstEnd);
        first.replace(u':', QStringLiteral("%3A"));
        out += first + m_path.mid(firstEnd);
    } else {
        out += m_path;
    }
    if (m_query)
        out += u'?' + *m_query;
    if (m_fragment)
        out += u'#' + *m_fragment;
    return out;
}

std::optional<QString> URLComponents::percentDecode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runBegin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        bytes += text.mid(runBegin, i - runBegin).toUtf8();
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1].unicode())
            || !isHexDigit(text[i + 2].unicode()))
            return std::nullopt;
        const auto hexValue = [](char16_t c) {
            return isDigit(c) ? c - u'0' : (c >= u'a' ? c - u'a' + 10 : c - u'A' + 10);
        };
        bytes += char(hexValue(text[i + 1].unicode()) * 16 + hexValue(text[i + 2].unicode()));
        i += 2;
        runBegin = i + 1;
    }
    bytes += text.mid(runBegin).toUtf8();
    if (!isValidUTF8(bytes))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QString URLComponents::percentEncode(QStringView text, Component component)
{
    if (component == Component::path)
        return encodePath(text);
    return encode(text, charSet(component));
}

bool URLComponents::isValid(QStringView text, Component component)
{
    switch (component) {
    case Component::scheme:
        return validateScheme(text);
    case Component::host:
        return validateHost(text, false);
    case Component::port:
        return validate(text, CharSet::digits, false);
    default:
        return validate(text, charSet(component));
    }
}

bool operator==(const URLComponents &a, const URLComponents &b)
{
    return a.m_scheme == b.m_scheme && a.m_user == b.m_user && a.m_password == b.m_password
        && a.m_host == b.m_host && a.m_port == b.m_port && a.m_path == b.m_path
        && a.m_query == b.m_query && a.m_fragment == b.m_fragment;
}

std::optional<URL> URL::parse(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<URLComponents> components =
        URLComponents::parse(text, URLComponents::InvalidCharacters::percentEncode);
    if (!components)
        return std::nullopt;
    const std::optional<QString> string = components->string();
    if (!string)
        return std::nullopt;
    return URL(*string);
}

std::optional<URL> URL::fromComponents(const URLComponents &components)
{
    std::optional<QString> string = components.string();
    if (!string || string->isEmpty() || !URLComponents::parse(*string))
        return std::nullopt;
    return URL(std::move(*string));
}

URLComponents URL::components() const
{
    // The text was accepted by the strict parser when this value was made.
    return URLComponents::parse(m_string).value_or(URLComponents());
}

} // namespace vossel
