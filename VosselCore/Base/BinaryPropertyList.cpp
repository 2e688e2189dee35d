#include "VosselCore/Base/BinaryPropertyList.h"

#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace vossel {

namespace {

constexpr char magic[] = "bplist00";
constexpr std::uint64_t magicSize = 8;
constexpr std::uint64_t trailerSize = 32;

void appendBigEndian(QByteArray &out, std::uint64_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

int bytesFor(std::uint64_t value)
{
    if (value <= 0xff)
        return 1;
    if (value <= 0xffff)
        return 2;
    if (value <= 0xffffffffu)
        return 4;
    return 8;
}

void appendInteger(QByteArray &out, std::int64_t value)
{
    if (value < 0) {
        out.append(char(0x13));
        appendBigEndian(out, static_cast<std::uint64_t>(value), 8);
        return;
    }
    const int size = bytesFor(static_cast<std::uint64_t>(value));
    out.append(static_cast<char>(0x10 | std::countr_zero(static_cast<unsigned>(size))));
    appendBigEndian(out, static_cast<std::uint64_t>(value), size);
}

void appendMarker(QByteArray &out, std::uint8_t kind, std::uint64_t count)
{
    if (count < 15) {
        out.append(static_cast<char>(kind << 4 | count));
        return;
    }
    out.append(static_cast<char>(kind << 4 | 0xf));
    appendInteger(out, static_cast<std::int64_t>(count));
}

void appendDouble(QByteArray &out, std::uint8_t marker, double value)
{
    out.append(static_cast<char>(marker));
    appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

std::uint64_t countObjects(const PropertyListValue &v)
{
    if (const auto *array = std::get_if<PropertyListValue::Array>(&v.value)) {
        std::uint64_t n = 1;
        for (const auto &e : *array)
            n += countObjects(e);
        return n;
    }
    if (const auto *dict = std::get_if<PropertyListValue::Dictionary>(&v.value)) {
        std::uint64_t n = 1;
        for (const auto &[key, e] : *dict)
            n += 1 + countObjects(e);
        return n;
    }
    return 1;
}

// Lays the objects out depth first; every container is written after its children got
// their numbers.
class Writer
{
public:
    explicit Writer(std::uint64_t count) : m_refSize(bytesFor(count)) { m_objects.reserve(count); }

    std::uint64_t add(const PropertyListValue &v)
    {
        const std::uint64_t index = m_objects.size();
        m_objects.emplace_back();
        QByteArray out;
        std::visit(
            [&](const auto &x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.append(x ? char(0x09) : char(0x08));
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    appendInteger(out, x);
                } else if constexpr (std::is_same_v<T, double>) {
                    appendDouble(out, 0x23, x);
                } else if constexpr (std::is_same_v<T, PropertyListValue::DateValue>) {
                    appendDouble(out, 0x33, x.secondsSince2001);
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    appendMarker(out, 0x4, static_cast<std::uint64_t>(x.size()));
                    out.append(x);
                } else if constexpr (std::is_same_v<T, QString>) {
                    out = stringObject(x);
                } else if constexpr (std::is_same_v<T, PropertyListValue::Array>) {
                    std::vector<std::uint64_t> children;
                    for (const auto &e : x)
                        children.push_back(add(e));
                    appendMarker(out, 0xa, children.size());
                    for (auto c : children)
                        appendBigEndian(out, c, m_refSize);
                } else {
                    std::vector<std::uint64_t> keys;
                    std::vector<std::uint64_t> values;
                    for (const auto &[key, e] : x) {
                        keys.push_back(add(PropertyListValue{key}));
                        values.push_back(add(e));
                    }
                    appendMarker(out, 0xd, keys.size());
                    for (auto c : keys)
                        appendBigEndian(out, c, m_refSize);
                    for (auto c : values)
                        appendBigEndian(out, c, m_refSize);
                }
            },
            v.value);
        m_objects[index] = std::move(out);
        return index;
    }

    QByteArray finish() const
    {
        QByteArray out(magic, magicSize);
        std::vector<std::uint64_t> offsets;
        offsets.reserve(m_objects.size());
        for (const auto &o : m_objects) {
            offsets.push_back(static_cast<std::uint64_t>(out.size()));
            out.append(o);
        }
        const std::uint64_t tableOffset = static_cast<std::uint64_t>(out.size());
        const int offsetSize = bytesFor(tableOffset);
        for (auto o : offsets)
            appendBigEndian(out, o, offsetSize);
        out.append(QByteArray(6, '\0'));
        out.append(static_cast<char>(offsetSize));
        out.append(static_cast<char>(m_refSize));
        appendBigEndian(out, m_objects.size(), 8);
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    static QByteArray stringObject(const QString &s)
    {
        QByteArray out;
        const bool ascii = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            appendMarker(out, 0x5, static_cast<std::uint64_t>(s.size()));
            out.append(s.toLatin1());
        } else {
            appendMarker(out, 0x6, static_cast<std::uint64_t>(s.size()));
            for (QChar c : s)
                appendBigEndian(out, c.unicode(), 2);
        }
        return out;
    }

    int m_refSize;
    std::vector<QByteArray> m_objects;
};

} // namespace

QByteArray encodeBinaryPropertyList(const PropertyListValue &root)
{
    Writer writer(countObjects(root));
    writer.add(root);
    return writer.finish();
}

std::optional<BinaryPropertyListReader> BinaryPropertyListReader::open(const QByteArray &bytes)
{
    const auto size = static_cast<std::uint64_t>(bytes.size());
    if (size < magicSize + trailerSize || std::memcmp(bytes.constData(), magic, magicSize) != 0)
        return std::nullopt;
    BinaryPropertyListReader reader(bytes);
    const std::uint64_t trailer = size - trailerSize;
    reader.m_offsetSize = static_cast<std::uint8_t>(bytes[qsizetype(trailer + 6)]);
    reader.m_refSize = static_cast<std::uint8_t>(bytes[qsizetype(trailer + 7)]);
    const auto count = reader.unsignedAt(trailer + 8, 8);
    const auto top = reader.unsignedAt(trailer + 16, 8);
    const auto table = reader.unsignedAt(trailer + 24, 8);
    if (!count || !top || !table)
        return std::nullopt;
    const auto validSize = [](std::uint64_t s) { return s == 1 || s == 2 || s == 4 || s == 8; };
    if (!validSize(reader.m_offsetSize) || !validSize(reader.m_refSize) || *count == 0 || *top >= *count
        || *table < magicSize || *table > trailer || *count > (trailer - *table) / reader.m_offsetSize)
        return std::nullopt;
    reader.m_objectCount = *count;
    reader.m_tableOffset = *table;
    reader.m_root = *top;
    return reader;
}

std::optional<std::uint64_t> BinaryPropertyListReader::unsignedAt(std::uint64_t at, std::uint64_t size) const
{
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    if (size == 0 || size > 8 || at > total || size > total - at)
        return std::nullopt;
    std::uint64_t value = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + at;
    for (std::uint64_t i = 0; i < size; ++i)
        value = value << 8 | p[i];
    return value;
}

std::optional<std::uint64_t> BinaryPropertyListReader::offsetOf(Ref ref) const
{
    if (ref >= m_objectCount)
        return std::nullopt;
    const auto offset = unsignedAt(m_tableOffset + ref * m_offsetSize, m_offsetSize);
    if (!offset || *offset < magicSize || *offset >= m_tableOffset)
        return std::nullopt;
    return offset;
}

std::optional<BinaryPropertyListReader::Header> BinaryPropertyListReader::header(Ref ref) const
{
    const auto offset = offsetOf(ref);
    if (!offset)
        return std::nullopt;
    const auto marker = static_cast<std::uint8_t>(m_bytes[qsizetype(*offset)]);
    Header h{marker, static_cast<std::uint64_t>(marker & 0xf), *offset + 1};
    const std::uint8_t kind = marker >> 4;
    const bool counted = kind == 0x4 || kind == 0x5 || kind == 0x6 || kind == 0xa || kind == 0xd;
    if (counted && h.count == 0xf) {
        const auto intMarker = unsignedAt(h.start, 1);
        if (!intMarker || (*intMarker & 0xf0) != 0x10 || (*intMarker & 0xf) > 3)
            return std::nullopt;
        const std::uint64_t size = 1ull << (*intMarker & 0xf);
        const auto length = unsignedAt(h.start + 1, size);
        if (!length)
            return std::nullopt;
        h.count = *length;
        h.start += 1 + size;
    }
    return h;
}

std::optional<bool> BinaryPropertyListReader::boolean(Ref ref) const
{
    const auto h = header(ref);
    if (!h || (h->marker != 0x08 && h->marker != 0x09))
        return std::nullopt;
    return h->marker == 0x09;
}

std::optional<std::int64_t> BinaryPropertyListReader::integer(Ref ref) const
{
    const auto h = header(ref);
    if (!h || (h->marker >> 4) != 0x1 || h->count > 3)
        return std::nullopt;
    const auto value = unsignedAt(h->start, 1ull << h->count);
    if (!value)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

std::optional<double> BinaryPropertyListReader::real(Ref ref) const
{
    const auto h = header(ref);
    if (!h)
        return std::nullopt;
    if (h->marker == 0x22) {
        const auto bits = unsignedAt(h->start, 4);
        return bits ? std::optional(double(std::bit_cast<float>(static_cast<std::uint32_t>(*bits)))) : std::nullopt;
    }
    if (h->marker == 0x23) {
        const auto bits = unsignedAt(h->start, 8);
        return bits ? std::optional(std::bit_cast<double>(*bits)) : std::nullopt;
    }
    if (const auto i = integer(ref))
        return double(*i);
    return std::nullopt;
}

std::optional<double> BinaryPropertyListReader::dateSince2001(Ref ref) const
{
    const auto h = header(ref);
    if (!h || h->marker != 0x33)
        return std::nullopt;
    const auto bits = unsignedAt(h->start, 8);
    return bits ? std::optional(std::bit_cast<double>(*bits)) : std::nullopt;
}

std::optional<QByteArray> BinaryPropertyListReader::data(Ref ref) const
{
    const auto h = header(ref);
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    if (!h || (h->marker >> 4) != 0x4 || h->start > total || h->count > total - h->start)
        return std::nullopt;
    return m_bytes.mid(qsizetype(h->start), qsizetype(h->count));
}

std::optional<QString> BinaryPropertyListReader::string(Ref ref) const
{
    const auto h = header(ref);
    if (!h)
        return std::nullopt;
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    if (h->start > total)
        return std::nullopt;
    const std::uint64_t room = total - h->start;
    const char *p = m_bytes.constData() + h->start;
    if ((h->marker >> 4) == 0x5) {
        if (h->count > room)
            return std::nullopt;
        return QString::fromLatin1(p, qsizetype(h->count));
    }
    if ((h->marker >> 4) == 0x6) {
        if (h->count > room / 2)
            return std::nullopt;
        QString s(qsizetype(h->count), Qt::Uninitialized);
        for (std::uint64_t i = 0; i < h->count; ++i)
            s[qsizetype(i)] = QChar(qFromBigEndian<quint16>(p + 2 * i));
        return s;
    }
    return std::nullopt;
}

std::optional<std::vector<BinaryPropertyListReader::Ref>> BinaryPropertyListReader::refs(std::uint64_t at,
                                                                                          std::uint64_t count) const
{
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    if (at > total || count > (total - at) / m_refSize)
        return std::nullopt;
    std::vector<Ref> result;
    result.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        result.push_back(*unsignedAt(at + i * m_refSize, m_refSize));
    return result;
}

std::optional<std::vector<BinaryPropertyListReader::Ref>> BinaryPropertyListReader::array(Ref ref) const
{
    const auto h = header(ref);
    if (!h || (h->marker >> 4) != 0xa)
        return std::nullopt;
    return refs(h->start, h->count);
}

bool BinaryPropertyListReader::forEachElement(Ref ref, const std::function<bool(Ref)> &visit) const
{
    const auto h = header(ref);
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    if (!h || (h->marker >> 4) != 0xa || h->start > total || h->count > (total - h->start) / m_refSize)
        return false;
    for (std::uint64_t i = 0; i < h->count; ++i) {
        if (!visit(*unsignedAt(h->start + i * m_refSize, m_refSize)))
            return false;
    }
    return true;
}

std::optional<std::map<QString, BinaryPropertyListReader::Ref>> BinaryPropertyListReader::dictionary(Ref ref) const
{
    const auto h = header(ref);
    if (!h || (h->marker >> 4) != 0xd || h->count > std::numeric_limits<std::uint64_t>::max() / 2)
        return std::nullopt;
    const auto all = refs(h->start, h->count * 2);
    if (!all)
        return std::nullopt;
    // A key object named many times is read once.
    std::unordered_map<Ref, QString> keys;
    std::map<QString, Ref> result;
    for (std::uint64_t i = 0; i < h->count; ++i) {
        const Ref keyRef = (*all)[i];
        auto known = keys.find(keyRef);
        if (known == keys.end()) {
            const auto key = string(keyRef);
            if (!key)
                return std::nullopt;
            known = keys.emplace(keyRef, *key).first;
        }
        result.emplace(known->second, (*all)[h->count + i]);
    }
    return result;
}

} // namespace vossel
