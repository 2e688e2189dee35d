#include "VosselCore/Note/NoteColor.h"

namespace vossel {

std::optional<NoteColorRGB> backgroundRGB(NoteColor color)
{
    switch (color) {
    case NoteColor::paper: return std::nullopt;
    case NoteColor::butter: return NoteColorRGB{0.98, 0.91, 0.67};
    case NoteColor::sage: return NoteColorRGB{0.82, 0.91, 0.76};
    case NoteColor::sky: return NoteColorRGB{0.79, 0.90, 0.95};
    case NoteColor::rose: return NoteColorRGB{0.98, 0.82, 0.79};
    case NoteColor::lavender: return NoteColorRGB{0.87, 0.82, 0.96};
    case NoteColor::peach: return NoteColorRGB{0.99, 0.86, 0.71};
    case NoteColor::mint: return NoteColorRGB{0.77, 0.93, 0.85};
    }
    return std::nullopt;
}

namespace json {

Json noteColor(NoteColor color)
{
    return Json(rawValue(color));
}

NoteColor noteColorValue(const QJsonValue &value, const QString &context)
{
    const QString raw = stringValue(value, context);
    if (const auto color = parseRawValue<NoteColor>(raw))
        return *color;
    throw JsonError(JsonError::Case::dataCorrupted, context);
}

NoteColor noteColor(const QJsonObject &o, const QString &key)
{
    if (!has(o, key))
        throw JsonError(JsonError::Case::keyNotFound, key);
    return noteColorValue(o.value(key), key);
}

std::optional<NoteColor> optionalNoteColor(const QJsonObject &o, const QString &key)
{
    if (!has(o, key))
        return std::nullopt;
    return noteColorValue(o.value(key), key);
}

} // namespace json
} // namespace vossel
