#pragma once

#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <cstdint>

namespace vossel {

// The PDF that a PDF card stands for.
struct CanvasPDF
{
    QUuid noteID{};
    QString filename{};
    std::int64_t byteCount = 0;

    Json toJson() const;
    // "noteID", "filename" and "byteCount" are all required.
    static CanvasPDF fromJson(const QJsonObject &o);

    friend bool operator==(const CanvasPDF &, const CanvasPDF &) = default;
};

} // namespace vossel
