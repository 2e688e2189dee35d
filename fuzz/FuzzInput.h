#pragma once

// Shared helpers of the fuzz targets: how raw bytes become the texts the parsers take.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vossel::fuzz {

// The first byte chooses how the rest is read: even as UTF-8 (what files, URLs and pasted
// text bring), odd as raw UTF-16 units, so that lone surrogates and other units UTF-8
// cannot carry reach the parsers too.
inline QString text(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return {};
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    if (data[0] % 2 == 0)
        return QString::fromUtf8(rest, length);
    return QString(reinterpret_cast<const QChar *>(rest), length / 2);
}

inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken property: stop here, so that the fuzzer keeps the input.
[[noreturn]] inline void fail()
{
    std::abort();
}

inline void check(bool holds)
{
    if (!holds)
        fail();
}

} // namespace vossel::fuzz
