#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/VosselError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vossel {

enum class CanvasShareErrorCase {
    tooLarge,
    unreadable,
    notACanvas,
    newerVersion,
    empty,
};

// Why a canvas file could not be read or a canvas could not be shared.
class CanvasShareError : public CaseError<CanvasShareError, CanvasShareErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

// One canvas as a file: its name, the export time, its memo cards with their images, the
// book data of book cards, the bookshelves and the links between cards. Cards are numbered
// by `ref` inside the file; books, shelves and links point at those numbers.
//
// The file is a binary property list whose root dictionary holds the package's fields
// under their own names. Everything read from outside is cut down to the limits below.
struct CanvasSharePackage
{
    using ShareError = CanvasShareError;

    static inline const QString formatName = QStringLiteral("vossel.canvas");
    static constexpr std::int64_t currentVersion = 1;
    static inline const QString fileExtension = QStringLiteral("vossel");
    static inline const QString typeIdentifier = QStringLiteral("com.vossel.canvas");
    static constexpr qint64 maximumFileBytes = 314'572'800;
    static constexpr qsizetype maximumCards = 2000;
    static constexpr qsizetype maximumShelves = 50;
    static constexpr qsizetype maximumLinks = 10'000;
    static constexpr qsizetype maximumTitle = 1000;
    static constexpr qsizetype maximumBody = 200'000;
    static constexpr qsizetype maximumTags = 30;
    static constexpr qsizetype maximumTagLength = 100;
    static constexpr qsizetype maximumNameLength = 120;
    static constexpr qsizetype maximumImages = 12;
    static constexpr qsizetype maximumImageBytes = 20 * 1024 * 1024;
    static constexpr qsizetype maximumImageFilename = 160;
    static constexpr qsizetype maximumShelfCards = 60;
    static constexpr qsizetype maximumShelfName = 40;
    static constexpr double maximumShelfCoordinate = 1'000'000;
    static constexpr double maximumCoordinate = 100'000;

    struct Image
    {
        QString filename{};
        QByteArray data{};
        friend bool operator==(const Image &, const Image &) = default;
    };

    struct Card
    {
        std::int64_t ref = 0;
        QString title{};
        QString body{};
        QString color{};
        std::vector<QString> tags{};
        std::optional<double> x{};
        std::optional<double> y{};
        std::optional<double> width{};
        std::optional<double> height{};
        std::vector<Image> images{};
        bool isLocked = false;
        friend bool operator==(const Card &, const Card &) = default;
    };

    struct Book
    {
        std::int64_t card = 0;
        QString author{};
        std::optional<QString> catalogTitle{};
        std::optional<std::int64_t> pages{};
        std::optional<QString> isbn{};
        std::optional<QString> sourceURL{};
        std::optional<QString> summary{};
        std::optional<QByteArray> cover{};
        friend bool operator==(const Book &, const Book &) = default;
    };

    struct Shelf
    {
        QString name{};
        double x = 0;
        double y = 0;
        bool isPinned = false;
        std::vector<std::int64_t> cards{};
        friend bool operator==(const Shelf &, const Shelf &) = default;
    };

    struct Link
    {
        std::int64_t a = 0;
        std::int64_t b = 0;
        friend bool operator==(const Link &, const Link &) = default;
    };

    QString format = formatName;
    std::int64_t version = currentVersion;
    QString name;
    Date exportedAt;
    std::vector<Card> cards;
    std::vector<Book> books;
    std::vector<Shelf> shelves;
    std::vector<Link> links;

    CanvasSharePackage() = default;
    CanvasSharePackage(QString name, Date exportedAt, std::vector<Card> cards, std::vector<Book> books,
                       std::vector<Shelf> shelves, std::vector<Link> links);

    // The file bytes, the package unchanged (no limit applied).
    QByteArray encoded() const;
    // Reads a file and cuts it to the limits; throws CanvasShareError.
    static CanvasSharePackage decode(const QByteArray &bytes);
    // A copy cut to the limits; never fails.
    CanvasSharePackage withinLimits() const;
    // Books an import places on shelves: the refs of all shelves together.
    qsizetype bookCount() const;

    // The only host, and the path prefix, a package may be downloaded from.
    static inline const QString downloadHost = QStringLiteral("share.vossel.app");
    static inline const QString downloadPathPrefix = QStringLiteral("/vossel/");
    // The download a share link ("scheme://canvas?url=…") carries, when it is allowed.
    static std::optional<QString> downloadURL(const QString &link);
    // Whether a package may be downloaded from the URL: the secure web scheme, the share
    // host exactly, no user, password, port or fragment, a path below the prefix without
    // "..", ending in the package extension.
    static bool isAllowedDownload(const QString &url);

    friend bool operator==(const CanvasSharePackage &, const CanvasSharePackage &) = default;
};

} // namespace vossel
