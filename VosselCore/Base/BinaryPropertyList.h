#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vossel {

// The binary property-list format ("bplist00"), as far as exchanged files use it: booleans,
// integers, reals, dates, data, strings, arrays and dictionaries with string keys.

struct PropertyListEntry;

// A value to write. Dictionaries keep their keys in the order given.
struct PropertyListValue
{
    struct DateValue
    {
        double secondsSince2001 = 0;
    };
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::vector<PropertyListEntry>;
    std::variant<bool, std::int64_t, double, DateValue, QByteArray, QString, Array, Dictionary> value;
};

// One key of a dictionary with its value.
struct PropertyListEntry
{
    QString key;
    PropertyListValue value;
};

// Encodes one value as a binary property list. Never fails for a value of these kinds.
QByteArray encodeBinaryPropertyList(const PropertyListValue &root);

// Reads a binary property list in place, one object at a time: nothing is decoded until
// it is asked for, so a reader walks only what it expects, and references that loop back
// cannot make it recurse. Every accessor answers none for a reference out of range or an
// object of another kind; nothing throws and nothing reads past the bytes.
class BinaryPropertyListReader
{
public:
    using Ref = std::uint64_t;

    // None unless the bytes start with "bplist00" and the trailer and offset table are
    // sound.
    static std::optional<BinaryPropertyListReader> open(const QByteArray &bytes);

    Ref root() const { return m_root; }

    std::optional<bool> boolean(Ref ref) const;
    std::optional<std::int64_t> integer(Ref ref) const;
    // A real, or an integer read as a real.
    std::optional<double> real(Ref ref) const;
    std::optional<double> dateSince2001(Ref ref) const;
    std::optional<QByteArray> data(Ref ref) const;
    std::optional<QString> string(Ref ref) const;
    std::optional<std::vector<Ref>> array(Ref ref) const;
    // Visits the elements of an array in order without gathering them; false when the
    // object is no array or `visit` answered false.
    bool forEachElement(Ref ref, const std::function<bool(Ref element)> &visit) const;
    // Key to value reference; none when a key is not a string.
    std::optional<std::map<QString, Ref>> dictionary(Ref ref) const;

private:
    explicit BinaryPropertyListReader(const QByteArray &bytes) : m_bytes(bytes) {}

    struct Header
    {
        std::uint8_t marker = 0;
        std::uint64_t count = 0;  // the count nibble, or the length that follows it
        std::uint64_t start = 0;  // where the payload begins
    };
    std::optional<Header> header(Ref ref) const;
    std::optional<std::uint64_t> offsetOf(Ref ref) const;
    std::optional<std::uint64_t> unsignedAt(std::uint64_t at, std::uint64_t size) const;
    std::optional<std::vector<Ref>> refs(std::uint64_t at, std::uint64_t count) const;

    QByteArray m_bytes;
    std::uint64_t m_offsetSize = 0;
    std::uint64_t m_refSize = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_tableOffset = 0;
    Ref m_root = 0;
};

} // namespace vossel
