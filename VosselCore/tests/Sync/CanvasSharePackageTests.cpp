#include "VosselCore/Base/BinaryPropertyList.h"
#include "VosselCore/Sync/CanvasSharePackage.h"

#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vossel;

namespace {

using Package = CanvasSharePackage;
using Value = PropertyListValue;

Package::Card card(std::int64_t ref)
{
    Package::Card c;
    c.ref = ref;
    c.title = QStringLiteral("카드 %1").arg(ref);
    c.body = QStringLiteral("본문");
    c.color = QStringLiteral("sage");
    return c;
}

Package sample()
{
    Package::Card first = card(1);
    first.tags = {QStringLiteral("여행"), QStringLiteral("plan")};
    first.x = 24;
    first.y = 300.5;
    first.width = 480;
    first.images = {{QStringLiteral("a.png"), QByteArray("\x89PNG\r\n", 6)}, {QStringLiteral("사진.jpg"), "jpeg"}};
    first.isLocked = true;
    Package::Card second = card(2);
    second.body = QString(300, u'가');
    Package::Book book{2, QStringLiteral("저자"), QStringLiteral("책"), 320, std::nullopt,
                       QStringLiteral("https://example.org/b"), std::nullopt, QByteArray("cover")};
    Package::Shelf shelf{QStringLiteral("책장"), -40, 80.25, true, {2}};
    return Package(QStringLiteral("공유 캔버스"), Date{1'767'225'600.5}, {first, second, card(3)}, {book}, {shelf},
                   {{1, 2}, {3, 1}});
}

// A whole file written by hand, so that tests can break it one key at a time.
Value::Dictionary fileOf(const Package &p)
{
    Value::Dictionary d;
    d.push_back({QStringLiteral("format"), Value{p.format}});
    d.push_back({QStringLiteral("version"), Value{p.version}});
    d.push_back({QStringLiteral("name"), Value{p.name}});
    d.push_back({QStringLiteral("exportedAt"), Value{Value::DateValue{p.exportedAt.secondsSince2001()}}});
    Value::Array cards;
    for (const auto &c : p.cards) {
        Value::Dictionary k;
        k.push_back({QStringLiteral("ref"), Value{c.ref}});
        k.push_back({QStringLiteral("title"), Value{c.title}});
        k.push_back({QStringLiteral("body"), Value{c.body}});
        k.push_back({QStringLiteral("color"), Value{c.color}});
        k.push_back({QStringLiteral("tags"), Value{Value::Array{}}});
        k.push_back({QStringLiteral("images"), Value{Value::Array{}}});
        k.push_back({QStringLiteral("isLocked"), Value{c.isLocked}});
        cards.push_back(Value{std::move(k)});
    }
    d.push_back({QStringLiteral("cards"), Value{std::move(cards)}});
    for (const char *key : {"books", "shelves", "links"})
        d.push_back({QString::fromLatin1(key), Value{Value::Array{}}});
    return d;
}

void setKey(Value::Dictionary &d, const QString &key, std::optional<Value> v)
{
    std::erase_if(d, [&](const auto &e) { return e.key == key; });
    if (v)
        d.push_back({key, std::move(*v)});
}

std::optional<CanvasShareErrorCase> decodeError(const QByteArray &bytes)
{
    try {
        Package::decode(bytes);
    } catch (const CanvasShareError &e) {
        return e.code();
    }
    return std::nullopt;
}

} // namespace

TEST(CanvasSharePackage, EncodedPackagesReadBackEqual)
{
    const Package p = sample();
    const QByteArray bytes = p.encoded();
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    EXPECT_EQ(Package::decode(bytes), p);
    EXPECT_EQ(p.bookCount(), 1);
}

TEST(CanvasSharePackage, ReadingFailsAtTheFirstBrokenStep)
{
    const Package p = sample();
    struct Case
    {
        const char *name;
        std::function<void(Value::Dictionary &)> change;
        std::optional<CanvasShareErrorCase> expected;
    };
    using E = CanvasShareErrorCase;
    const auto cardKey = [](const char *key, std::optional<Value> v) {
        return [=](Value::Dictionary &d) {
            for (auto &[k, value] : d) {
                if (k == QStringLiteral("cards")) {
                    auto &first = std::get<Value::Array>(value.value)[0];
                    setKey(std::get<Value::Dictionary>(first.value), QString::fromLatin1(key), v);
                }
            }
        };
    };
    const std::vector<Case> cases = {
        {"another format", [](auto &d) { setKey(d, QStringLiteral("format"), Value{QStringLiteral("x.canvas")}); },
         E::notACanvas},
        {"format of another type", [](auto &d) { setKey(d, QStringLiteral("format"), Value{std::int64_t{1}}); },
         E::notACanvas},
        {"no version", [](auto &d) { setKey(d, QStringLiteral("version"), std::nullopt); }, E::notACanvas},
        {"a newer version", [](auto &d) { setKey(d, QStringLiteral("version"), Value{std::int64_t{2}}); },
         E::newerVersion},
        {"version 0 is read", [](auto &d) { setKey(d, QStringLiteral("version"), Value{std::int64_t{0}}); },
         std::nullopt},
        {"a card without isLocked", cardKey("isLocked", std::nullopt), E::unreadable},
        {"a ref that is text", cardKey("ref", Value{QStringLiteral("1")}), E::unreadable},
        {"a card without x", cardKey("x", std::nullopt), std::nullopt},
        {"an x of text", cardKey("x", Value{QStringLiteral("3")}), E::unreadable},
        {"no links", [](auto &d) { setKey(d, QStringLiteral("links"), std::nullopt); }, E::unreadable},
        {"no cards at all", [](auto &d) { setKey(d, QStringLiteral("cards"), Value{Value::Array{}}); }, E::empty},
        {"unknown keys are ignored", [](auto &d) { setKey(d, QStringLiteral("extra"), Value{true}); }, std::nullopt},
    };
    for (const auto &c : cases) {
        Value::Dictionary file = fileOf(p);
        c.change(file);
        EXPECT_EQ(decodeError(encodeBinaryPropertyList(Value{file})), c.expected) << c.name;
    }
    EXPECT_EQ(decodeError("not a property list"), E::notACanvas);
    EXPECT_EQ(decodeError(QByteArray()), E::notACanvas);
    EXPECT_EQ(decodeError(QByteArray(Package::maximumFileBytes + 1, 'b')), E::tooLarge);
}

TEST(CanvasSharePackage, CardsAreCutToTheLimits)
{
    Package p = sample();
    Package::Card c = card(9);
    c.x = -5;
    c.y = 250'000;
    c.width = 5'000'000;
    c.height = NAN;
    for (int i = 0; i < 31; ++i)
        c.tags.push_back(i == 0 ? QString(150, u'태') : QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 15; ++i)
        c.images.push_back({QStringLiteral("%1.png").arg(i), i == 1 ? QByteArray() : QByteArray(1, char('a' + i))});
    c.title = QString(1200, u'a');
    Package::Card infinite = card(10);
    infinite.x = INFINITY;
    p.cards = {c, infinite, card(9)};

    const Package cut = Package::decode(p.encoded());
    ASSERT_EQ(cut.cards.size(), 2u) << "a repeated ref reads as the first card";
    const auto &k = cut.cards[0];
    EXPECT_EQ(k.x, 0);
    EXPECT_EQ(k.y, 100'000);
    EXPECT_EQ(k.width, 5'000'000);
    EXPECT_EQ(k.height, std::nullopt);
    EXPECT_EQ(k.tags.size(), 30u);
    EXPECT_EQ(k.tags[0], QString(100, u'태'));
    ASSERT_EQ(k.images.size(), 11u);
    EXPECT_EQ(k.images[0].filename, QStringLiteral("0.png"));
    EXPECT_EQ(k.images[1].filename, QStringLiteral("2.png"));
    EXPECT_EQ(k.title.size(), 1000);
    EXPECT_EQ(cut.cards[1].x, std::nullopt);
}

TEST(CanvasSharePackage, BooksShelvesAndLinksKeepOnlyWhatIsConsistent)
{
    Package p = sample();
    p.cards.clear();
    for (int ref = 1; ref <= 70; ++ref)
        p.cards.push_back(card(ref));
    p.books = {{3, QStringLiteral("first")}, {3, QStringLiteral("second")}, {99, QStringLiteral("nobody")}};
    Package::Shelf far{QStringLiteral("먼 책장"), 1'000'001, 0, false, {65, 66}};
    Package::Shelf a{QString(50, u'책'), -999'999, 0, false, {}};
    for (std::int64_t ref = 1; ref <= 70; ++ref)
        a.cards.push_back(ref);
    Package::Shelf b{QStringLiteral("B"), 10, 10, false, {65, 1, 99}};
    p.shelves = {far, a, b};
    p.links = {{1, 2}, {2, 1}, {3, 3}, {4, 99}, {5, 4}};
    p.name = QStringLiteral(" \n\t ");

    const Package cut = Package::decode(p.encoded());
    ASSERT_EQ(cut.books.size(), 1u);
    EXPECT_EQ(cut.books[0].author, QStringLiteral("first"));
    ASSERT_EQ(cut.shelves.size(), 2u) << "the far shelf is dropped";
    EXPECT_EQ(cut.shelves[0].x, -999'999);
    EXPECT_EQ(cut.shelves[0].cards.size(), 60u);
    EXPECT_EQ(cut.shelves[0].name.size(), 40);
    EXPECT_TRUE(cut.shelves[1].cards.empty()) << "65 was cut off shelf A but still counts as placed";
    EXPECT_EQ(cut.links, (std::vector<Package::Link>{{1, 2}, {5, 4}}));
    EXPECT_EQ(cut.name, QString());
    EXPECT_EQ(cut.bookCount(), 60);
}

TEST(BinaryPropertyList, RefusesBrokenStructureWithoutReadingPastTheBytes)
{
    const QByteArray good = sample().encoded();
    // Every cut of the file is either refused or read without a fault.
    for (qsizetype n = 0; n < good.size(); n += 7) {
        const QByteArray cut = good.left(n);
        EXPECT_NE(decodeError(cut), std::nullopt) << n;
    }
}

TEST(CanvasSharePackage, ShareLinksAndDownloadsFollowTheirRules)
{
    const QString host = CanvasSharePackage::downloadHost;
    const QString good = QStringLiteral("https://") + host + QStringLiteral("/vossel/a/b.VOSSEL");
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(good));
    struct Case
    {
        QString url;
        bool allowed;
    };
    const std::vector<Case> downloads = {
        {good, true},
        {good + QStringLiteral("?v=2"), true},
        {QStringLiteral("http://") + host + QStringLiteral("/vossel/a/b.vossel"), false},
        {QStringLiteral("https://") + host + QStringLiteral(":443/vossel/b.vossel"), false},
        {QStringLiteral("https://") + host + QStringLiteral("/Vossel/b.vossel"), false},
        {QStringLiteral("https://") + host + QStringLiteral("/vossel/../b.vossel"), false},
        {QStringLiteral("https://") + host + QStringLiteral("/vossel/b.zip"), false},
        {QStringLiteral("https://x.") + host + QStringLiteral("/vossel/b.vossel"), false},
        {QStringLiteral("https://u@") + host + QStringLiteral("/vossel/b.vossel"), false},
        {good + QStringLiteral("#f"), false},
    };
    for (const auto &d : downloads)
        EXPECT_EQ(CanvasSharePackage::isAllowedDownload(d.url), d.allowed) << qPrintable(d.url);

    const std::vector<std::pair<QString, bool>> links = {
        {QStringLiteral("vossel://canvas?url=") + encoded, true},
        {QStringLiteral("vossel://CANVAS/?url=") + encoded, true},
        {QStringLiteral("wembi://canvas?url=") + encoded, true},
        {QStringLiteral("vossel://canvas/x?url=") + encoded, false},
        {QStringLiteral("vossel://canvas?url=") + encoded + QStringLiteral("&x=1"), false},
        {QStringLiteral("vossel://canvas?URL=") + encoded, false},
        {QStringLiteral("vossel://canvas?url=") + encoded + QStringLiteral("#f"), false},
        {QStringLiteral("other://canvas?url=") + encoded, false},
    };
    for (const auto &[link, accepted] : links)
        EXPECT_EQ(CanvasSharePackage::downloadURL(link).has_value(), accepted) << qPrintable(link);
    EXPECT_EQ(CanvasSharePackage::downloadURL(links[0].first), good);
    QString padded = QStringLiteral("vossel://canvas?url=") + encoded;
    padded += QStringLiteral("?") + QString(2049 - padded.size() - 1, u'a');
    EXPECT_EQ(padded.toUtf8().size(), 2049);
    EXPECT_FALSE(CanvasSharePackage::downloadURL(padded));
}
