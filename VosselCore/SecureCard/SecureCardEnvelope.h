#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Note/NoteTagPolicy.h"
#include "VosselCore/SecureCard/SecureCardAttachmentAsset.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <vector>

namespace vossel {



// The sealed content of a secure card, as the memo carries it.
struct SecureCardEnvelope
{
    std::int64_t version = 0;
    QUuid keyID{};
    QByteArray sealedData; // AES-GCM combined: nonce(12) ‖ ciphertext ‖ tag(16)
    std::optional<std::vector<SecureCardAttachmentAsset>> attachmentAssets{}; // version 3 only

    // Throws SecureCardError: unsupportedVersion, invalidEnvelope, or the asset list's error.
    void validate() const;

    // The tags a secure card shows in the clear and their policy; throws
    // SecureCardError invalidMetadata.
    static void validatePublicTags(const std::vector<QString> &tags,
                                   const std::optional<NoteTagPolicy> &policy);

    Json toJson() const;
    // Required "version", "keyID", "sealedData"; optional "attachmentAssets". The decoded
    // envelope is validated, so a JSON form never yields an invalid envelope.
    static SecureCardEnvelope fromJson(const QJsonObject &o);

    friend bool operator==(const SecureCardEnvelope &, const SecureCardEnvelope &) = default;
};

} // namespace vossel
