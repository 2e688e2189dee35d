#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace vossel {

// One item of a URL query: "name=value", or "name" alone. A value is absent for "t" and
// empty for "t=", and the two are kept apart.
struct URLQueryItem
{
    QString name;
    std::optional<QString> value;

    friend bool operator==(const URLQueryItem &, const URLQueryItem &) = default;
};

// A URL reference split into its RFC 3986 components, and built back from them.
//
// Parsing never rewrites what it accepts: the scheme and host keep their letter case and
// every percent escape stays as written (QUrl lower-cases and re-encodes, which breaks
// exact comparisons). What it refuses: a scheme that does not start with a letter or holds
// other characters than letters, digits, "+", "-" and "."; a port that is not all digits or
// does not fit in 64 bits; a "%" not followed by two hexadecimal digits; and, unless
// percentEncode is asked for, any character a component may not hold (white space,
// non-ASCII, "[" or "]" outside an IP literal, "#" in a fragment, "\" …).
//
// The accessors without "percentEncoded" in their names give the components decoded; a
// component whose escapes do not decode to valid UTF-8 then reads as absent (the path as
// empty), as the platform's components type does.
class URLComponents
{
public:
    // The character sets of the components, each as RFC 3986 allows it unescaped.
    enum class Component { scheme, user, password, host, port, path, query, queryItem, fragment };

    enum class InvalidCharacters {
        refuse,        // a component holding a character it may not hold fails the parse
        percentEncode, // such a component is percent-encoded whole (a host is IDNA-encoded)
    };

    URLComponents() = default;

    static std::optional<URLComponents> parse(QStringView string,
                                              InvalidCharacters invalid = InvalidCharacters::refuse);

    // --- decoded components ---
    const std::optional<QString> &scheme() const { return m_scheme; }
    std::optional<QString> user() const;
    std::optional<QString> password() const;
    std::optional<QString> host() const;
    // The port as a number; absent when none is written (an empty port after ":" is none).
    std::optional<std::int64_t> port() const { return m_port; }
    QString path() const;
    std::optional<QString> query() const;
    std::optional<QString> fragment() const;
    // Absent without a query; empty for an empty query; else the query split at every "&"
    // and each piece at its first "=" (empty pieces give items with an empty name).
    std::optional<std::vector<URLQueryItem>> queryItems() const;

    // --- components as written ---
    std::optional<QString> percentEncodedUser() const;
    std::optional<QString> percentEncodedPassword() const { return m_password; }
    std::optional<QString> percentEncodedHost() const;
    const QString &percentEncodedPath() const { return m_path; }
    const std::optional<QString> &percentEncodedQuery() const { return m_query; }
    const std::optional<QString> &percentEncodedFragment() const { return m_fragment; }
    std::optional<std::vector<URLQueryItem>> percentEncodedQueryItems() const;

    // --- building ---
    // A scheme that breaks the scheme syntax is refused (false) and nothing changes.
    bool setScheme(const std::optional<QString> &scheme);
    // The decoded setters escape every character the component may not hold, "%" included.
    void setUser(const std::optional<QString> &user);
    void setPassword(const std::optional<QString> &password);
    void setHost(const std::optional<QString> &host);
    // A negative port is refused (false).
    bool setPort(std::optional<std::int64_t> port);
    void setPath(const QString &path);
    void setQuery(const std::optional<QString> &query);
    void setFragment(const std::optional<QString> &fragment);
    // Names and values are escaped for a query, "&" and "=" included, so each comes back
    // unchanged from queryItems(). An empty list gives an empty query, none removes it.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>> &items);

    // The percent-encoded setters refuse (false, nothing changed) text the component may
    // not hold or a "%" that is not an escape.
    bool setPercentEncodedUser(const std::optional<QString> &user);
    bool setPercentEncodedPassword(const std::optional<QString> &password);
    bool setPercentEncodedHost(const std::optional<QString> &host);
    bool setPercentEncodedPath(const QString &path);
    bool setPercentEncodedQuery(const std::optional<QString> &query);
    bool setPercentEncodedFragment(const std::optional<QString> &fragment);
    bool setPercentEncodedQueryItems(const std::optional<std::vector<URLQueryItem>> &items);

    // The URL text: the parsed string exactly while nothing was changed, else built from
    // the components. Absent when the components cannot form a URL: with an authority the
    // path must be empty or start with "/"; without one it must not start with "//".
    std::optional<QString> string() const;

    // --- percent-encoding helpers ---
    // Removes every escape; absent when a "%" is not followed by two hexadecimal digits or
    // the decoded bytes are not valid UTF-8.
    static std::optional<QString> percentDecode(QStringView text);
    // Escapes (upper-case hex, UTF-8 bytes) every character that the component may not
    // hold unescaped; "%" is always escaped.
    static QString percentEncode(QStringView text, Component component);
    // Whether the text is valid for the component, escapes allowed.
    static bool isValid(QStringView text, Component component);

    friend bool operator==(const URLComponents &a, const URLComponents &b);

private:
    std::optional<QString> m_original; // the parsed text, until a component changes
    std::optional<QString> m_scheme;
    std::optional<QString> m_user;     // all below percent-encoded
    std::optional<QString> m_password;
    std::optional<QString> m_host;
    std::optional<std::int64_t> m_port;
    QString m_path;
    std::optional<QString> m_query;
    std::optional<QString> m_fragment;
};

// A URL value, as the platform's URL holds one: its text, which parses as URL components.
// parse() percent-encodes characters that may not stand in a URL, so that a link with
// non-ASCII letters in its path is still a URL (with those letters escaped).
class URL
{
public:
    // No value for empty text or text that does not parse even after encoding.
    static std::optional<URL> parse(QStringView text);
    // No value when the components cannot form a URL text.
    static std::optional<URL> fromComponents(const URLComponents &components);

    const QString &absoluteString() const { return m_string; }
    URLComponents components() const;

    friend bool operator==(const URL &, const URL &) = default;

private:
    explicit URL(QString string) : m_string(std::move(string)) {}
    QString m_string;
};

} // namespace vossel
