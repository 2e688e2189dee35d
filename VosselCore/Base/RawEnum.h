#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace vossel {

// An enumeration with string raw values declares its table once:
//
//   enum class NoteColor { yellow, blue };
//   template<> inline constexpr auto rawValueTable<NoteColor> = std::to_array<RawCase<NoteColor>>({
//       {NoteColor::yellow, u"yellow"}, {NoteColor::blue, u"blue"}});
//
// and then converts with rawValue(e) and parseRawValue<NoteColor>(text); allCases<E>()
// lists the cases in declaration order.
template<typename E>
struct RawCase
{
    E value;
    std::u16string_view raw;
};

template<typename E>
inline constexpr std::array<RawCase<E>, 0> rawValueTable{};

template<typename E>
QString rawValue(E value)
{
    for (const auto &c : rawValueTable<E>)
        if (c.value == value)
            return QString::fromUtf16(c.raw.data(), qsizetype(c.raw.size()));
    return {};
}

template<typename E>
std::optional<E> parseRawValue(QStringView text)
{
    for (const auto &c : rawValueTable<E>)
        if (text == QStringView(c.raw.data(), qsizetype(c.raw.size())))
            return c.value;
    return std::nullopt;
}

template<typename E>
constexpr auto allCases()
{
    std::array<E, rawValueTable<E>.size()> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = rawValueTable<E>[i].value;
    return out;
}

} // namespace vossel
