#include "VosselCore/Note/NoteCanvasPosition.h"

#include <cmath>

namespace vossel {

namespace {
bool inCanvas(double v)
{
    return std::isfinite(v) && v >= 0 && v <= 100000;
}
} // namespace

bool NoteCanvasPosition::isValid() const
{
    return inCanvas(x) && inCanvas(y);
}

Json NoteCanvasPosition::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("x"), Json(x));
    o.set(QStringLiteral("y"), Json(y));
    return o;
}

NoteCanvasPosition NoteCanvasPosition::fromJson(const QJsonObject &o)
{
    return NoteCanvasPosition{json::number(o, QStringLiteral("x")), json::number(o, QStringLiteral("y"))};
}

} // namespace vossel
