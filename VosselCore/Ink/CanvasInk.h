#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <QUuid>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// A point of a stroke, in canvas points at zoom 1 (origin top left, y down).
struct CanvasInkPoint
{
    double x = 0;
    double y = 0;
    friend bool operator==(const CanvasInkPoint &, const CanvasInkPoint &) = default;
};

enum class CanvasInkTool { pen, pencil, highlighter, eraser };
template<>
inline constexpr auto rawValueTable<CanvasInkTool> = std::to_array<RawCase<CanvasInkTool>>({
    {CanvasInkTool::pen, u"pen"},
    {CanvasInkTool::pencil, u"pencil"},
    {CanvasInkTool::highlighter, u"highlighter"},
    {CanvasInkTool::eraser, u"eraser"},
});

// Drawn line width = nominal width × widthFactor; the eraser reaches half of that.
double widthFactor(CanvasInkTool tool);
double alphaFactor(CanvasInkTool tool);

enum class CanvasInkColor { accent, charcoal, red, orange, blue, purple };
template<>
inline constexpr auto rawValueTable<CanvasInkColor> = std::to_array<RawCase<CanvasInkColor>>({
    {CanvasInkColor::accent, u"accent"},
    {CanvasInkColor::charcoal, u"charcoal"},
    {CanvasInkColor::red, u"red"},
    {CanvasInkColor::orange, u"orange"},
    {CanvasInkColor::blue, u"blue"},
    {CanvasInkColor::purple, u"purple"},
});

QString title(CanvasInkColor color);

// An opaque colour as red, green, blue in 0…1. The accent colour belongs to the skin, so
// it has no fixed value here (nullopt); the drawing layer asks the theme for it.
struct CanvasInkRGB
{
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const CanvasInkRGB &, const CanvasInkRGB &) = default;
};
std::optional<CanvasInkRGB> fixedRGB(CanvasInkColor color);

struct CanvasInkStyle
{
    CanvasInkTool tool = CanvasInkTool::pen;
    CanvasInkColor color = CanvasInkColor::accent;
    double width = 2.8;
    // An explicit colour that wins over `color`; our palette never sets it, but a stroke
    // read with one keeps it.
    std::optional<std::vector<double>> rgba;

    static constexpr double minimumWidth = 1;
    static constexpr double maximumWidth = 12;

    friend bool operator==(const CanvasInkStyle &, const CanvasInkStyle &) = default;
};

struct CanvasInkStroke
{
    QUuid id;
    std::optional<QUuid> groupID;
    std::optional<double> order;
    std::vector<CanvasInkPoint> points;
    CanvasInkStyle style;

    static constexpr int maximumPoints = 4096;
    static constexpr double maximumCoordinate = 100000;

    // Undo removes every stroke sharing the last stroke's key, so eraser pieces go together.
    QUuid groupKey() const { return groupID.value_or(id); }
    bool isValid() const;

    friend bool operator==(const CanvasInkStroke &, const CanvasInkStroke &) = default;
};

inline constexpr int canvasInkMaximumStrokes = 2000;

using CanvasInkMap = std::map<QUuid, std::vector<CanvasInkStroke>>;

// The ink file's form: an array alternating a canvas id and that canvas's stroke array.
namespace canvasInkCoding {
QByteArray encode(const CanvasInkMap &map);
// Throws JsonError on any malformed member; strokes without "order" get their index.
CanvasInkMap decode(const QByteArray &data);
// At most 2000 strokes per canvas and every stroke valid.
bool withinLimits(const CanvasInkMap &map);
} // namespace canvasInkCoding

} // namespace vossel
