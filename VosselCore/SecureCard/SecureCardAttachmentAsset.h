#pragma once

#include "VosselCore/Base/Json.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <vector>

namespace vossel {

// One stored sealed file of a secure card.
struct SecureCardAttachmentAsset
{
    QUuid id{};
    std::int64_t byteCount = 0; // sealed length: plaintext + 28
    QString sha256{};             // of the sealed bytes, 64 lowercase hexadecimal characters

    // Throws SecureCardError attachmentTooLargeOrInvalid unless the asset is well formed.
    void validate() const;
    // A card's list: at most 12, distinct ids, each well formed, total plaintext within limit.
    static void validate(const std::vector<SecureCardAttachmentAsset> &assets);

    Json toJson() const;
    // All three keys are required; no value is tested.
    static SecureCardAttachmentAsset fromJson(const QJsonObject &o);

    friend bool operator==(const SecureCardAttachmentAsset &, const SecureCardAttachmentAsset &) = default;
};

namespace SecureCardAttachmentLimits {
inline constexpr std::int64_t maximumAttachments = 12;
inline constexpr std::int64_t maximumBytes = 52428800;       // plaintext of one file
inline constexpr std::int64_t maximumTotalBytes = 104857600; // plaintext of one card
} // namespace SecureCardAttachmentLimits

namespace SecureCardAttachmentCryptography {
inline constexpr std::int64_t maximumAttachmentCount = 12;
inline constexpr std::int64_t maximumPlaintextBytes = 52428800;
inline constexpr std::int64_t maximumTotalPlaintextBytes = 104857600;
inline constexpr std::int64_t maximumSealedBytes = 52428828; // plaintext limit + nonce + tag
} // namespace SecureCardAttachmentCryptography

} // namespace vossel
