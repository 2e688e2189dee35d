#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QHash>
#include <QJsonValue>
#include <functional>
#include <optional>

namespace vossel {

// A card's colour; the raw value (the case name) is the stored and transmitted form.
enum class NoteColor { paper, butter, sage, sky, rose, lavender, peach, mint };

template<>
inline constexpr auto rawValueTable<NoteColor> = std::to_array<RawCase<NoteColor>>({
    {NoteColor::paper, u"paper"},
    {NoteColor::butter, u"butter"},
    {NoteColor::sage, u"sage"},
    {NoteColor::sky, u"sky"},
    {NoteColor::rose, u"rose"},
    {NoteColor::lavender, u"lavender"},
    {NoteColor::peach, u"peach"},
    {NoteColor::mint, u"mint"},
});

struct NoteColorRGB
{
    double red = 0;
    double green = 0;
    double blue = 0;
    friend constexpr bool operator==(const NoteColorRGB &, const NoteColorRGB &) = default;
};

// The card's background; `paper` is the plain card and has none of its own.
std::optional<NoteColorRGB> backgroundRGB(NoteColor color);

namespace json {
// A colour is its raw value as a JSON string.
Json noteColor(NoteColor color);
// Throws JsonError: typeMismatch for a non-string, dataCorrupted for an unknown raw value.
NoteColor noteColorValue(const QJsonValue &value, const QString &context);
NoteColor noteColor(const QJsonObject &o, const QString &key);
std::optional<NoteColor> optionalNoteColor(const QJsonObject &o, const QString &key);
} // namespace json

} // namespace vossel

template<>
struct std::hash<vossel::NoteColor>
{
    size_t operator()(vossel::NoteColor c) const noexcept { return std::hash<int>()(int(c)); }
};
