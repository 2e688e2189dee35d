#include "VosselCore/Sync/CanvasSharePackage.h"

#include "VosselCore/Base/BinaryPropertyList.h"
#include "VosselCore/Base/URLComponents.h"
#include "VosselCore/Base/VosselURLScheme.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"

#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace vossel {

QString CanvasShareError::text(Case c)
{
    switch (c) {
    case Case::tooLarge:
        return CoreStrings::localized(QStringLiteral("파일이 너무 커요."));
    case Case::unreadable:
        return CoreStrings::localized(QStringLiteral("vossel 캔버스 파일을 읽지 못했어요."));
    case Case::notACanvas:
        return CoreStrings::localized(QStringLiteral("vossel 캔버스 파일이 아니에요."));
    case Case::newerVersion:
        return CoreStrings::localized(QStringLiteral("더 새 vossel에서 만든 파일이에요. 앱을 업데이트해 주세요."));
    case Case::empty:
        return CoreStrings::localized(QStringLiteral("캔버스에 가져올 내용이 없어요."));
    }
    return {};
}

CanvasSharePackage::CanvasSharePackage(QString name, Date exportedAt, std::vector<Card> cards, std::vector<Book> books,
                                       std::vector<Shelf> shelves, std::vector<Link> links)
    : name(std::move(name)), exportedAt(exportedAt), cards(std::move(cards)), books(std::move(books)),
      shelves(std::move(shelves)), links(std::move(links))
{
}

namespace {

using Value = PropertyListValue;
using Dict = PropertyListValue::Dictionary;
using Ref = BinaryPropertyListReader::Ref;

void put(Dict &d, const char *key, Value v)
{
    d.push_back({QString::fromLatin1(key), std::move(v)});
}

template<typename T>
void putOptional(Dict &d, const char *key, const std::optional<T> &v)
{
    if (v)
        put(d, key, Value{*v});
}

Value encodeCard(const CanvasSharePackage::Card &c)
{
    Dict d;
    put(d, "ref", Value{c.ref});
    put(d, "title", Value{c.title});
    put(d, "body", Value{c.body});
    put(d, "color", Value{c.color});
    Value::Array tags;
    for (const auto &t : c.tags)
        tags.push_back(Value{t});
    put(d, "tags", Value{std::move(tags)});
    putOptional(d, "x", c.x);
    putOptional(d, "y", c.y);
    putOptional(d, "width", c.width);
    putOptional(d, "height", c.height);
    Value::Array images;
    for (const auto &image : c.images) {
        Dict i;
        put(i, "filename", Value{image.filename});
        put(i, "data", Value{image.data});
        images.push_back(Value{std::move(i)});
    }
    put(d, "images", Value{std::move(images)});
    put(d, "isLocked", Value{c.isLocked});
    return Value{std::move(d)};
}

Value encodeBook(const CanvasSharePackage::Book &b)
{
    Dict d;
    put(d, "card", Value{b.card});
    put(d, "author", Value{b.author});
    putOptional(d, "catalogTitle", b.catalogTitle);
    putOptional(d, "pages", b.pages);
    putOptional(d, "isbn", b.isbn);
    putOptional(d, "sourceURL", b.sourceURL);
    putOptional(d, "summary", b.summary);
    putOptional(d, "cover", b.cover);
    return Value{std::move(d)};
}

Value encodeShelf(const CanvasSharePackage::Shelf &s)
{
    Dict d;
    put(d, "name", Value{s.name});
    put(d, "x", Value{s.x});
    put(d, "y", Value{s.y});
    put(d, "isPinned", Value{s.isPinned});
    Value::Array cards;
    for (auto ref : s.cards)
        cards.push_back(Value{ref});
    put(d, "cards", Value{std::move(cards)});
    return Value{std::move(d)};
}

// Reads the package's records strictly: every key that is not optional must be there with
// its type. Each object is read once however often the file names it, and only what the
// limits can keep is gathered; the rest is checked and let go.
class PackageReader
{
public:
    explicit PackageReader(const BinaryPropertyListReader &r) : r(r) {}

    [[noreturn]] static void fail() { throw CanvasShareError(CanvasShareError::Case::unreadable); }

    using Fields = std::map<QString, Ref>;

    Fields dictionary(Ref ref) const
    {
        auto d = r.dictionary(ref);
        if (!d)
            fail();
        return std::move(*d);
    }
    static Ref required(const Fields &d, const char *key)
    {
        const auto it = d.find(QString::fromLatin1(key));
        if (it == d.end())
            fail();
        return it->second;
    }
    static std::optional<Ref> optional(const Fields &d, const char *key)
    {
        const auto it = d.find(QString::fromLatin1(key));
        return it == d.end() ? std::nullopt : std::optional(it->second);
    }
    template<typename T>
    static T need(const std::optional<T> &v)
    {
        if (!v)
            fail();
        return *v;
    }

    QString string(Ref ref)
    {
        if (const auto it = m_strings.find(ref); it != m_strings.end())
            return it->second;
        return m_strings.emplace(ref, need(r.string(ref))).first->second;
    }
    QByteArray data(Ref ref)
    {
        if (const auto it = m_data.find(ref); it != m_data.end())
            return it->second;
        return m_data.emplace(ref, need(r.data(ref))).first->second;
    }
    std::int64_t integer(Ref ref) const { return need(r.integer(ref)); }
    double real(Ref ref) const { return need(r.real(ref)); }
    bool boolean(Ref ref) const { return need(r.boolean(ref)); }

    template<typename F>
    void forEach(Ref array, F &&visit) const
    {
        if (!r.forEachElement(array, [&](Ref e) {
                visit(e);
                return true;
            }))
            fail();
    }

    const CanvasSharePackage::Card &card(Ref ref)
    {
        if (const auto it = m_cards.find(ref); it != m_cards.end())
            return it->second;
        const Fields d = dictionary(ref);
        CanvasSharePackage::Card c;
        c.ref = integer(required(d, "ref"));
        c.title = string(required(d, "title"));
        c.body = string(required(d, "body"));
        c.color = string(required(d, "color"));
        forEach(required(d, "tags"), [&](Ref t) { c.tags.push_back(string(t)); });
        c.x = optionalReal(d, "x");
        c.y = optionalReal(d, "y");
        c.width = optionalReal(d, "width");
        c.height = optionalReal(d, "height");
        forEach(required(d, "images"), [&](Ref i) { c.images.push_back(image(i)); });
        c.isLocked = boolean(required(d, "isLocked"));
        return m_cards.emplace(ref, std::move(c)).first->second;
    }

    const CanvasSharePackage::Image &image(Ref ref)
    {
        if (const auto it = m_images.find(ref); it != m_images.end())
            return it->second;
        const Fields d = dictionary(ref);
        CanvasSharePackage::Image i{string(required(d, "filename")), data(required(d, "data"))};
        return m_images.emplace(ref, std::move(i)).first->second;
    }

    const CanvasSharePackage::Book &book(Ref ref)
    {
        if (const auto it = m_books.find(ref); it != m_books.end())
            return it->second;
        const Fields d = dictionary(ref);
        CanvasSharePackage::Book b;
        b.card = integer(required(d, "card"));
        b.author = string(required(d, "author"));
        b.catalogTitle = optionalString(d, "catalogTitle");
        if (const auto p = optional(d, "pages"))
            b.pages = integer(*p);
        b.isbn = optionalString(d, "isbn");
        b.sourceURL = optionalString(d, "sourceURL");
        b.summary = optionalString(d, "summary");
        if (const auto c = optional(d, "cover"))
            b.cover = data(*c);
        return m_books.emplace(ref, std::move(b)).first->second;
    }

    const CanvasSharePackage::Shelf &shelf(Ref ref)
    {
        if (const auto it = m_shelves.find(ref); it != m_shelves.end())
            return it->second;
        const Fields d = dictionary(ref);
        CanvasSharePackage::Shelf s;
        s.name = string(required(d, "name"));
        s.x = real(required(d, "x"));
        s.y = real(required(d, "y"));
        s.isPinned = boolean(required(d, "isPinned"));
        forEach(required(d, "cards"), [&](Ref c) { s.cards.push_back(integer(c)); });
        return m_shelves.emplace(ref, std::move(s)).first->second;
    }

    const CanvasSharePackage::Link &link(Ref ref)
    {
        if (const auto it = m_links.find(ref); it != m_links.end())
            return it->second;
        const Fields d = dictionary(ref);
        CanvasSharePackage::Link l{integer(required(d, "a")), integer(required(d, "b"))};
        return m_links.emplace(ref, l).first->second;
    }

private:
    std::optional<double> optionalReal(const Fields &d, const char *key) const
    {
        const auto ref = optional(d, key);
        return ref ? std::optional(real(*ref)) : std::nullopt;
    }
    std::optional<QString> optionalString(const Fields &d, const char *key)
    {
        const auto ref = optional(d, key);
        return ref ? std::optional(string(*ref)) : std::nullopt;
    }

    const BinaryPropertyListReader &r;
    std::unordered_map<Ref, QString> m_strings;
    std::unordered_map<Ref, QByteArray> m_data;
    std::unordered_map<Ref, CanvasSharePackage::Card> m_cards;
    std::unordered_map<Ref, CanvasSharePackage::Image> m_images;
    std::unordered_map<Ref, CanvasSharePackage::Book> m_books;
    std::unordered_map<Ref, CanvasSharePackage::Shelf> m_shelves;
    std::unordered_map<Ref, CanvasSharePackage::Link> m_links;
};

// The first `count` characters, without measuring texts that are short in any case.
QString prefixCharacters(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    return text::prefixGraphemes(text, count);
}

std::optional<double> clampedPosition(const std::optional<double> &v)
{
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return std::clamp(*v, 0.0, CanvasSharePackage::maximumCoordinate);
}

std::optional<double> finiteOnly(const std::optional<double> &v)
{
    return v && std::isfinite(*v) ? v : std::nullopt;
}

} // namespace

QByteArray CanvasSharePackage::encoded() const
{
    Dict root;
    put(root, "format", Value{format});
    put(root, "version", Value{version});
    put(root, "name", Value{name});
    put(root, "exportedAt", Value{PropertyListValue::DateValue{exportedAt.secondsSince2001()}});
    Value::Array cardValues, bookValues, shelfValues, linkValues;
    for (const auto &c : cards)
        cardValues.push_back(encodeCard(c));
    for (const auto &b : books)
        bookValues.push_back(encodeBook(b));
    for (const auto &s : shelves)
        shelfValues.push_back(encodeShelf(s));
    for (const auto &l : links) {
        Dict d;
        put(d, "a", Value{l.a});
        put(d, "b", Value{l.b});
        linkValues.push_back(Value{std::move(d)});
    }
    put(root, "cards", Value{std::move(cardValues)});
    put(root, "books", Value{std::move(bookValues)});
    put(root, "shelves", Value{std::move(shelfValues)});
    put(root, "links", Value{std::move(linkValues)});
    return encodeBinaryPropertyList(Value{std::move(root)});
}

CanvasSharePackage CanvasSharePackage::decode(const QByteArray &bytes)
{
    if (bytes.size() > maximumFileBytes)
        throw CanvasShareError(CanvasShareError::Case::tooLarge);
    const auto reader = BinaryPropertyListReader::open(bytes);
    const auto rootFields = reader ? reader->dictionary(reader->root()) : std::nullopt;
    const auto field = [&](const char *key) -> std::optional<Ref> {
        const auto it = rootFields->find(QString::fromLatin1(key));
        return it == rootFields->end() ? std::nullopt : std::optional(it->second);
    };
    const auto formatRef = rootFields ? field("format") : std::nullopt;
    const auto versionRef = rootFields ? field("version") : std::nullopt;
    const auto format = formatRef ? reader->string(*formatRef) : std::nullopt;
    const auto version = versionRef ? reader->integer(*versionRef) : std::nullopt;
    if (!format || !version || *format != formatName)
        throw CanvasShareError(CanvasShareError::Case::notACanvas);
    if (*version > currentVersion)
        throw CanvasShareError(CanvasShareError::Case::newerVersion);

    PackageReader read(*reader);
    CanvasSharePackage p;
    p.format = *format;
    p.version = *version;
    p.name = read.string(PackageReader::required(*rootFields, "name"));
    p.exportedAt = Date::fromSecondsSince2001(
        PackageReader::need(reader->dateSince2001(PackageReader::required(*rootFields, "exportedAt"))));

    // What the limits would drop is read and checked, but not kept.
    std::set<std::int64_t> examinedRefs;
    qsizetype cardIndex = 0;
    read.forEach(PackageReader::required(*rootFields, "cards"), [&](Ref ref) {
        const Card &c = read.card(ref);
        if (cardIndex++ < maximumCards) {
            p.cards.push_back(c);
            examinedRefs.insert(c.ref);
        }
    });
    std::set<std::int64_t> booked;
    read.forEach(PackageReader::required(*rootFields, "books"), [&](Ref ref) {
        const Book &b = read.book(ref);
        if (examinedRefs.contains(b.card) && booked.insert(b.card).second)
            p.books.push_back(b);
    });
    qsizetype shelfIndex = 0;
    read.forEach(PackageReader::required(*rootFields, "shelves"), [&](Ref ref) {
        const Shelf &s = read.shelf(ref);
        if (shelfIndex++ < maximumShelves)
            p.shelves.push_back(s);
    });
    qsizetype linkIndex = 0;
    read.forEach(PackageReader::required(*rootFields, "links"), [&](Ref ref) {
        const Link &l = read.link(ref);
        if (linkIndex++ < maximumLinks)
            p.links.push_back(l);
    });

    CanvasSharePackage cut = p.withinLimits();
    if (cut.cards.empty())
        throw CanvasShareError(CanvasShareError::Case::empty);
    return cut;
}

CanvasSharePackage CanvasSharePackage::withinLimits() const
{
    CanvasSharePackage p;
    p.version = version;
    p.exportedAt = exportedAt;

    std::set<std::int64_t> known;
    const qsizetype examined = std::min<qsizetype>(qsizetype(cards.size()), maximumCards);
    for (qsizetype i = 0; i < examined; ++i) {
        const Card &c = cards[std::size_t(i)];
        if (!known.insert(c.ref).second)
            continue;
        Card k = c;
        k.title = prefixCharacters(c.title, maximumTitle);
        k.body = prefixCharacters(c.body, maximumBody);
        if (qsizetype(k.tags.size()) > maximumTags)
            k.tags.resize(std::size_t(maximumTags));
        for (auto &t : k.tags)
            t = prefixCharacters(t, maximumTagLength);
        k.x = clampedPosition(c.x);
        k.y = clampedPosition(c.y);
        k.width = finiteOnly(c.width);
        k.height = finiteOnly(c.height);
        k.images.clear();
        const qsizetype looked = std::min<qsizetype>(qsizetype(c.images.size()), maximumImages);
        for (qsizetype j = 0; j < looked; ++j) {
            const Image &image = c.images[std::size_t(j)];
            if (image.data.isEmpty() || image.data.size() > maximumImageBytes)
                continue;
            k.images.push_back({prefixCharacters(image.filename, maximumImageFilename), image.data});
        }
        p.cards.push_back(std::move(k));
    }

    std::set<std::int64_t> booked;
    for (const auto &b : books) {
        if (known.contains(b.card) && booked.insert(b.card).second)
            p.books.push_back(b);
    }

    std::set<std::int64_t> placed;
    const qsizetype shelvesLooked = std::min<qsizetype>(qsizetype(shelves.size()), maximumShelves);
    for (qsizetype i = 0; i < shelvesLooked; ++i) {
        const Shelf &s = shelves[std::size_t(i)];
        const auto near = [](double v) { return std::isfinite(v) && std::abs(v) <= maximumShelfCoordinate; };
        if (!near(s.x) || !near(s.y))
            continue;
        Shelf k = s;
        k.cards.clear();
        for (auto ref : s.cards) {
            if (known.contains(ref) && placed.insert(ref).second)
                k.cards.push_back(ref);
        }
        if (qsizetype(k.cards.size()) > maximumShelfCards)
            k.cards.resize(std::size_t(maximumShelfCards));
        k.name = prefixCharacters(s.name, maximumShelfName);
        p.shelves.push_back(std::move(k));
    }

    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    const qsizetype linksLooked = std::min<qsizetype>(qsizetype(links.size()), maximumLinks);
    for (qsizetype i = 0; i < linksLooked; ++i) {
        const Link &l = links[std::size_t(i)];
        if (l.a == l.b || !known.contains(l.a) || !known.contains(l.b))
            continue;
        if (pairs.insert({std::min(l.a, l.b), std::max(l.a, l.b)}).second)
            p.links.push_back(l);
    }

    p.name = prefixCharacters(text::trimmedWhiteSpaceProperty(name), maximumNameLength);
    p.format = formatName;
    return p;
}

qsizetype CanvasSharePackage::bookCount() const
{
    qsizetype n = 0;
    for (const auto &s : shelves)
        n += qsizetype(s.cards.size());
    return n;
}

namespace {

bool hasNoCredentialsPortOrFragment(const URLComponents &c)
{
    return !c.percentEncodedUser() && !c.percentEncodedPassword() && !c.port() && !c.percentEncodedFragment();
}

} // namespace

std::optional<QString> CanvasSharePackage::downloadURL(const QString &link)
{
    if (link.toUtf8().size() > 2048)
        return std::nullopt;
    const auto c = URLComponents::parse(link);
    if (!c || !VosselURLScheme::accepts(c->scheme()) || c->host().value_or(QString()).toLower() != QStringLiteral("canvas")
        || !hasNoCredentialsPortOrFragment(*c))
        return std::nullopt;
    const QString path = c->path();
    if (!path.isEmpty() && path != QStringLiteral("/"))
        return std::nullopt;
    const auto items = c->queryItems();
    if (!items || items->size() != 1 || items->front().name != QStringLiteral("url") || !items->front().value)
        return std::nullopt;
    const QString target = *items->front().value;
    if (!isAllowedDownload(target))
        return std::nullopt;
    return target;
}

bool CanvasSharePackage::isAllowedDownload(const QString &url)
{
    const auto c = URLComponents::parse(url);
    if (!c || c->scheme().value_or(QString()).toLower() != QStringLiteral("https")
        || c->host().value_or(QString()).toLower() != downloadHost.toLower() || !hasNoCredentialsPortOrFragment(*c))
        return false;
    const QString path = c->path();
    if (!path.startsWith(downloadPathPrefix) || path.contains(QStringLiteral("..")))
        return false;
    const QString last = path.section(u'/', -1);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot > 0 && last.mid(dot + 1).toLower() == fileExtension;
}

} // namespace vossel
