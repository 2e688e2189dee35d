#include "VosselCore/Ink/CanvasInk.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace vossel {

double widthFactor(CanvasInkTool tool)
{
    switch (tool) {
    case CanvasInkTool::pen: return 1.0;
    case CanvasInkTool::pencil: return 0.75;
    case CanvasInkTool::highlighter: return 3.5;
    case CanvasInkTool::eraser: return 5.5;
    }
    return 1.0;
}

double alphaFactor(CanvasInkTool tool)
{
    switch (tool) {
    case CanvasInkTool::pen: return 1.0;
    case CanvasInkTool::pencil: return 0.66;
    case CanvasInkTool::highlighter: return 0.34;
    case CanvasInkTool::eraser: return 0.45;
    }
    return 1.0;
}

QString title(CanvasInkColor color)
{
    switch (color) {
    case CanvasInkColor::accent: return CoreStrings::localized(QStringLiteral("초록"));
    case CanvasInkColor::charcoal: return CoreStrings::localized(QStringLiteral("검정"));
    case CanvasInkColor::red: return CoreStrings::localized(QStringLiteral("빨강"));
    case CanvasInkColor::orange: return CoreStrings::localized(QStringLiteral("주황"));
    case CanvasInkColor::blue: return CoreStrings::localized(QStringLiteral("파랑"));
    case CanvasInkColor::purple: return CoreStrings::localized(QStringLiteral("보라"));
    }
    return {};
}

std::optional<CanvasInkRGB> fixedRGB(CanvasInkColor color)
{
    switch (color) {
    case CanvasInkColor::accent: return std::nullopt;
    case CanvasInkColor::charcoal: return CanvasInkRGB{0.15, 0.15, 0.15};
    case CanvasInkColor::red: return CanvasInkRGB{0.83, 0.27, 0.25};
    case CanvasInkColor::orange: return CanvasInkRGB{0.91, 0.53, 0.21};
    case CanvasInkColor::blue: return CanvasInkRGB{0.24, 0.47, 0.76};
    case CanvasInkColor::purple: return CanvasInkRGB{0.55, 0.39, 0.72};
    }
    return std::nullopt;
}

namespace {

bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

bool CanvasInkStroke::isValid() const
{
    if (points.empty() || points.size() > size_t(maximumPoints))
        return false;
    for (const auto &p : points)
        if (!within(p.x, 0, maximumCoordinate) || !within(p.y, 0, maximumCoordinate))
            return false;
    if (!within(style.width, CanvasInkStyle::minimumWidth, CanvasInkStyle::maximumWidth))
        return false;
    if (style.rgba) {
        if (style.rgba->size() != 4)
            return false;
        for (double c : *style.rgba)
            if (!within(c, 0, 1))
                return false;
    }
    return true;
}

namespace canvasInkCoding {

namespace {

Json encodeStyle(const CanvasInkStyle &style)
{
    Json o = Json::object();
    o.set(QStringLiteral("tool"), rawValue(style.tool));
    o.set(QStringLiteral("color"), rawValue(style.color));
    o.set(QStringLiteral("width"), style.width);
    if (style.rgba) {
        Json a = Json::array();
        for (double c : *style.rgba)
            a.append(c);
        o.set(QStringLiteral("rgba"), a);
    }
    return o;
}

Json encodeStroke(const CanvasInkStroke &stroke)
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(stroke.id));
    o.setOptional(QStringLiteral("order"), stroke.order);
    if (stroke.groupID)
        o.set(QStringLiteral("groupID"), json::uuid(*stroke.groupID));
    Json points = Json::array();
    for (const auto &p : stroke.points) {
        Json point = Json::object();
        point.set(QStringLiteral("x"), p.x);
        point.set(QStringLiteral("y"), p.y);
        points.append(std::move(point));
    }
    o.set(QStringLiteral("points"), std::move(points));
    o.set(QStringLiteral("style"), encodeStyle(stroke.style));
    return o;
}

template<typename E>
E rawMember(const QJsonObject &o, const QString &key)
{
    const QString text = json::string(o, key);
    if (auto value = parseRawValue<E>(text))
        return *value;
    throw JsonError(JsonError::Case::dataCorrupted, key);
}

CanvasInkStyle decodeStyle(const QJsonObject &o)
{
    CanvasInkStyle style;
    style.tool = rawMember<CanvasInkTool>(o, QStringLiteral("tool"));
    style.color = rawMember<CanvasInkColor>(o, QStringLiteral("color"));
    style.width = json::number(o, QStringLiteral("width"));
    if (auto rgba = json::optionalArray(o, QStringLiteral("rgba"))) {
        std::vector<double> components;
        for (const auto &c : *rgba)
            components.push_back(json::numberValue(c, QStringLiteral("rgba")));
        style.rgba = std::move(components);
    }
    return style;
}

CanvasInkStroke decodeStroke(const QJsonObject &o)
{
    CanvasInkStroke stroke;
    stroke.id = json::uuid(o, QStringLiteral("id"));
    stroke.order = json::optionalNumber(o, QStringLiteral("order"));
    stroke.groupID = json::optionalUUID(o, QStringLiteral("groupID"));
    for (const auto &value : json::array(o, QStringLiteral("points"))) {
        const QJsonObject point = json::objectValue(value, QStringLiteral("points"));
        stroke.points.push_back({json::number(point, QStringLiteral("x")), json::number(point, QStringLiteral("y"))});
    }
    if (auto style = json::optionalObject(o, QStringLiteral("style")))
        stroke.style = decodeStyle(*style);
    return stroke;
}

} // namespace

QByteArray encode(const CanvasInkMap &map)
{
    Json top = Json::array();
    for (const auto &[canvasID, strokes] : map) {
        top.append(json::uuid(canvasID));
        Json list = Json::array();
        for (const auto &stroke : strokes)
            list.append(encodeStroke(stroke));
        top.append(std::move(list));
    }
    return top.serialize();
}

CanvasInkMap decode(const QByteArray &data)
{
    const QJsonArray top = json::parseArray(data);
    if (top.size() % 2 != 0)
        throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("canvas map"));
    CanvasInkMap map;
    for (qsizetype i = 0; i < top.size(); i += 2) {
        const QUuid canvasID = json::uuidValue(top.at(i), QStringLiteral("canvas id"));
        if (!top.at(i + 1).isArray())
            throw JsonError(JsonError::Case::typeMismatch, QStringLiteral("strokes"));
        std::vector<CanvasInkStroke> strokes;
        const QJsonArray list = top.at(i + 1).toArray();
        strokes.reserve(size_t(list.size()));
        for (const auto &value : list)
            strokes.push_back(decodeStroke(json::objectValue(value, QStringLiteral("stroke"))));
        for (size_t index = 0; index < strokes.size(); ++index)
            if (!strokes[index].order)
                strokes[index].order = double(index);
        // A key written twice would silently lose a canvas's ink: refuse the file instead.
        if (!map.emplace(canvasID, std::move(strokes)).second)
            throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("duplicate canvas"));
    }
    return map;
}

bool withinLimits(const CanvasInkMap &map)
{
    for (const auto &[canvasID, strokes] : map) {
        if (strokes.size() > size_t(canvasInkMaximumStrokes))
            return false;
        for (const auto &stroke : strokes)
            if (!stroke.isValid())
                return false;
    }
    return true;
}

} // namespace canvasInkCoding
} // namespace vossel
