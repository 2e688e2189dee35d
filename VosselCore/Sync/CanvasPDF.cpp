#include "VosselCore/Sync/CanvasPDF.h"

namespace vossel {

Json CanvasPDF::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("filename"), Json(filename));
    o.set(QStringLiteral("byteCount"), Json(byteCount));
    return o;
}

CanvasPDF CanvasPDF::fromJson(const QJsonObject &o)
{
    CanvasPDF pdf;
    pdf.noteID = json::uuid(o, QStringLiteral("noteID"));
    pdf.filename = json::string(o, QStringLiteral("filename"));
    pdf.byteCount = json::integer(o, QStringLiteral("byteCount"));
    return pdf;
}

} // namespace vossel
