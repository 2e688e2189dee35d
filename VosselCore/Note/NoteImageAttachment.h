#pragma once

#include "VosselCore/Base/Json.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>

namespace vossel {

// The metadata of one image attached to a memo; its bytes live in the image asset store.
struct NoteImageAttachment
{
    QUuid id{};
    QString filename{};
    QString typeIdentifier{};
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    std::int64_t byteCount = 0;

    Json toJson() const;
    // All six keys are required; the limits are not applied (see NoteImageLimits).
    static NoteImageAttachment fromJson(const QJsonObject &o);

    friend bool operator==(const NoteImageAttachment &, const NoteImageAttachment &) = default;
};

// An image's metadata together with its encoded bytes, as it travels to the asset store.
struct NoteImagePayload
{
    NoteImageAttachment attachment{};
    QByteArray data{};
};

} // namespace vossel
